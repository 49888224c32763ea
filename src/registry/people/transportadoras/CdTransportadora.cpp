/*
 * Sets up the carrier screen and supplies the steps in which a carrier differs from the general
 * person screen it extends. The constructor builds the pages and connects the signals, and
 * FormCreate brings the list page to its starting state and runs the first query. For a save,
 * novosDados creates the carrier's data object, and the other hooks fill, check, write and copy
 * that same object. They cast it without a check, so they depend on novosDados returning exactly
 * that type.
 */
#include "people/transportadoras/CdTransportadora.h"
#include "domain/pessoas/DAOPessoa.h"

#include "people/pessoas/CamposPessoa.h"
#include "people/pessoas/CidadesEstado.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/db/Consulta.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>


TFrmCdTransportadora::TFrmCdTransportadora(QWidget* parent)
    : TFrmCdPessoa(parent)
{
    setObjectName(QStringLiteral("FrmCdTransportadora"));
    setWindowTitle(QStringLiteral("Cadastro de Transportadoras"));
    defineExclusao(QStringLiteral("Confirma a exclusão desta transportadora?"),
                   QStringLiteral("Você não pode excluir esta transportadora!"));
    // The widgets have to exist before ligaRegrasCampos and the connections below use their
    // pointers.
    montaDados();
    defineFicha(zv::cadastros::transportadoras::ficha());
    // The required fields are among verificaPapel's checks.
    m_obrigatoriosNoPapel = true;
    montaLista();
    ligaRegrasCampos();
    ligaLista(QStringLiteral("110"));

    const auto guardado = [this](auto f) { return zv::guardado(this, f); };
    connect(RgPessoa, &TGrupoOpcoes::clicado, this, guardado([this] { RgPessoaClick(); }));
    connect(CkbAtivos, &QCheckBox::clicked, this, guardado([this] { AtualizaConsulta(); }));
    // activated and clicked fire on the user's action only, so setting the index from code, as
    // FormCreate does, does not run these handlers.
    connect(CmbConsulta, &QComboBox::activated, this, guardado([this] { CmbConsultaChange(); }), Qt::DirectConnection);
    HabilitaCampos(false);
}

QSize TFrmCdTransportadora::sizeHint() const { return {1000, 640}; }

void TFrmCdTransportadora::FormCreate()
{
    TFrmCdPessoa::FormCreate();
    m_ordemClicada.clear();
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    preencheEstados();
    // The enum value is used directly as the combo's index, so the combo's items must keep the
    // enum's order.
    CmbConsulta->setCurrentIndex(int(zv::cadastros::CampoFiltroTransportadora::Nome));
    {
        // Clearing the box would otherwise emit its change signal; the list is queried once,
        // explicitly, after the box is empty.
        const QSignalBlocker s(edtConsulta);
        edtConsulta->clear();
    }
    AtualizaConsulta();
    edtConsulta->setFocus();
}

void TFrmCdTransportadora::Help1Click()
{
    TFrmCdPessoa::Help1Click();
    AbreAjuda(23);
}

// --- Showing a row ---

void TFrmCdTransportadora::LimpaCampos()
{
    TFrmCdPessoa::LimpaCampos();
    // Runs after the base has reset the fields, so the cities belong to the state the combo shows
    // now.
    m_cidades->preenche(CbxEstado->currentText());
}

void TFrmCdTransportadora::carregaProprios()
{
    EdtRNTC->setText(valorAtual(QStringLiteral("RNTC")).toString());
    // Shows the fields of the loaded person's kind and empties the other kind's documents, so the
    // kind must already be set when this runs.
    RgPessoaDClick();
}

// --- Browse and edit states ---

void TFrmCdTransportadora::NovoRegistro()
{
    novaPessoa(-1);
    // While no kind is chosen, this hides both the individual's and the company's fields.
    RgPessoaDClick();
    EdtNome->setFocus();
}

void TFrmCdTransportadora::BtnMdAlterarClick()
{
    TFrmCdPessoa::BtnMdAlterarClick();
    // The base may not have entered the editing state; the fields and the focus are then left as
    // they are.
    if (Status != Alterar)
        return;
    DtCadastro->setEnabled(false);
    EdtNome->setFocus();
}

void TFrmCdTransportadora::BtnMdCancelarClick()
{
    TFrmCdPessoa::BtnMdCancelarClick();
    EdtNome->setFocus();
}

void TFrmCdTransportadora::PgCtrolMdCadastroChange()
{
    // When this returns true the base handler is skipped, and the search box takes the focus only
    // if it is enabled and visible.
    if (releListaEmEdicao()) {
        if (edtConsulta->isEnabled() && edtConsulta->isVisible()) {
            edtConsulta->selectAll();
            edtConsulta->setFocus();
        }
        return;
    }
    // Read before the base handler runs, so the focus follows the page the user chose even if that
    // handler switches pages.
    QWidget* pagina = PgCtrolMdCadastro->currentWidget();
    TFrmCdPessoa::PgCtrolMdCadastroChange();
    if (pagina == TBSheetMdCadastroDados)
        EdtNome->setFocus();
}

// --- Save and delete ---

namespace transportadoras = zv::cadastros::transportadoras;

std::unique_ptr<zv::cadastros::TDadosCadastroPessoa> TFrmCdTransportadora::novosDados() const
{
    return std::make_unique<zv::cadastros::TDadosTransportadora>();
}

void TFrmCdTransportadora::leProprios(zv::cadastros::TDadosCadastroPessoa& d) const
{
    auto& t = static_cast<zv::cadastros::TDadosTransportadora&>(d);
    t.dsRNTC = EdtRNTC->text();
}

zv::cadastros::TRespostaPessoa TFrmCdTransportadora::verificaPapel(zv::cadastros::TDadosCadastroPessoa& d)
{
    return transportadoras::verifica(static_cast<zv::cadastros::TDadosTransportadora&>(d));
}

zv::cadastros::TRespostaPessoa TFrmCdTransportadora::grava(zv::cadastros::TDadosCadastroPessoa& d)
{
    auto& t = static_cast<zv::cadastros::TDadosTransportadora&>(d);
    // The novo flag carried in the data, not the screen's state, decides between inserting and
    // changing.
    return t.novo ? transportadoras::inclui(t) : transportadoras::altera(t);
}

zv::cadastros::TRespostaPessoa TFrmCdTransportadora::excluiPapel(int codigo) { return transportadoras::exclui(codigo); }

void TFrmCdTransportadora::aposExclusao(bool ok)
{
    Q_UNUSED(ok);
    // Whatever the outcome: the list again, its first row on the data page, the name focused.
    AtualizaConsulta();
    BtnMdPrimeiroClick();
    EdtNome->setFocus();
}

zv::cadastros::TCopiaPessoa TFrmCdTransportadora::copiaGravada(const zv::cadastros::TDadosCadastroPessoa& d) const
{
    return zv::cadastros::transportadoras::copia(static_cast<const zv::cadastros::TDadosTransportadora&>(d));
}

#include "moc_CdTransportadora.cpp"
