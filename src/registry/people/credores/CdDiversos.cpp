/*
 * Adapts the shared person form to creditors: it builds the pages, sets the starting state of the
 * list and answers the base class's hooks, mostly by handing the data to the functions of the
 * credores namespace. Overridden handlers run the base class first and then add the creditor's own
 * step. The CNPJ noted when a change begins is kept in the screen and joins the data through
 * leProprios when the fields are read.
 */
#include "people/credores/CdDiversos.h"
#include "domain/pessoas/DAOPessoa.h"

#include "people/credores/GravacaoCredor.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/session/Permissoes.h"
#include "people/parametros/CamposParametros.h"
#include "people/pessoas/CamposPessoa.h"
#include "people/pessoas/CidadesEstado.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/db/Consulta.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "platform/text/CpfCnpj.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

using zv::cadastros::dataDe;
namespace credores = zv::cadastros::credores;

// The order matters: montaDados and montaLista come before the connections at the end, which need
// RgPessoa, RGAtvInatv and CmbConsulta to exist already.
TFrmCdDiversos::TFrmCdDiversos(QWidget* parent)
    : TFrmCdPessoa(parent)
{
    setObjectName(QStringLiteral("FrmCdDiversos"));
    setWindowTitle(QStringLiteral("Cadastro de Credores Diversos"));
    defineExclusao(QStringLiteral("Confirma a exclusão deste Credor?"), QStringLiteral("Você não pode excluir este credor!"));
    montaDados();
    defineFicha(credores::ficha());
    montaLista();
    ligaRegrasCampos();
    ligaLista(QStringLiteral("12"));
    DBGrid1->horizontalHeader()->setStretchLastSection(false);

    const auto guardado = [this](auto f) { return zv::guardado(this, f); };
    connect(RgPessoa, &TGrupoOpcoes::clicado, this, guardado([this] { RgPessoaClick(); }));
    connect(RGAtvInatv, &TGrupoOpcoes::clicado, this, guardado([this] { AtualizaConsulta(); }));
    // Qt emits activated only for a choice made by the user, so the setCurrentIndex in FormCreate
    // does not set off CmbConsultaChange.
    connect(CmbConsulta, &QComboBox::activated, this, guardado([this] { CmbConsultaChange(); }), Qt::DirectConnection);
    HabilitaCampos(false);
}

QSize TFrmCdDiversos::sizeHint() const { return {1000, 660}; }

void TFrmCdDiversos::FormCreate()
{
    TFrmCdPessoa::FormCreate();
    // Order, page and filter field are reset before listaTudo, since filtro() reads the sort
    // members and the combo when a statement is built.
    m_ordem = QStringLiteral("Credor");
    m_ordemClicada = false;
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    preencheEstados();
    CmbConsulta->setCurrentIndex(int(zv::cadastros::CampoFiltroCredor::Nome));
    listaTudo();
}

void TFrmCdDiversos::Help1Click()
{
    TFrmCdPessoa::Help1Click();
    AbreAjuda(19);
}

// --- Showing a row ---

void TFrmCdDiversos::LimpaCampos()
{
    TFrmCdPessoa::LimpaCampos();
    m_cidades->preenche(QString());
    LblCadastro->setText(QStringLiteral("Cadastrado por: "));
}

void TFrmCdDiversos::carregaProprios()
{
    LblCadastro->setText(QStringLiteral("Cadastrado por: ") + valorAtual(QStringLiteral("dsUsuario")).toString()
                         + QStringLiteral(" Data: ") + dataDe(valorAtual(QStringLiteral("dtAlteracao"))));
}

// --- Browse and edit states ---

void TFrmCdDiversos::NovoRegistro()
{
    preencheEstados();
    novaPessoa(1);
}

void TFrmCdDiversos::BtnMdAlterarClick()
{
    TFrmCdPessoa::BtnMdAlterarClick();
    // The base class may leave the screen out of the change state; then no field is touched and
    // the noted CNPJ stays as it was.
    if (Status != Alterar)
        return;
    // Taken now, while the field still shows the loaded value; once the user types, the earlier
    // CNPJ can no longer be read from the screen.
    m_cnpjAntes = zv::documento::caracteres(MskCgc->text());
    DtCadastro->setEnabled(false);
    CbxEstado->setEnabled(true);
    EdtNome->setFocus();
}

void TFrmCdDiversos::BtnMdCancelarClick()
{
    TFrmCdPessoa::BtnMdCancelarClick();
    // Cancelling here and saving in verificaPapel both enable the box again, so neither way out of
    // an edit leaves it locked for the next record.
    CkbAtivosD->setEnabled(true);
}

void TFrmCdDiversos::PgCtrolMdCadastroChange()
{
    if (releListaEmEdicao())
        return;
    // Read before the base handler runs, so the focus depends on the page the user picked even if
    // that handler switches pages.
    QWidget* pagina = PgCtrolMdCadastro->currentWidget();
    TFrmCdPessoa::PgCtrolMdCadastroChange();
    if (pagina == TBSheetMdCadastroDados)
        EdtNome->setFocus();
}

// --- Save and delete ---

void TFrmCdDiversos::leProprios(zv::cadastros::TDadosCadastroPessoa& d) const { d.cnpjAntes = m_cnpjAntes; }

zv::cadastros::TRespostaPessoa TFrmCdDiversos::verificaPapel(zv::cadastros::TDadosCadastroPessoa& d)
{
    // Done ahead of the checks, so the box is enabled even when they refuse the data.
    CkbAtivosD->setEnabled(true);
    return credores::verifica(d);
}

bool TFrmCdDiversos::confereObrigatorios(const zv::cadastros::TDadosCadastroPessoa& d)
{
    // Whether the corporate name is required depends on the data being saved, so the mark is
    // renewed on every attempt, before the base class checks the mandatory fields.
    MarcaObrigatorio(EdtRazao, credores::exigeRazaoSocial(d));
    return TFrmCdPessoa::confereObrigatorios(d);
}

zv::cadastros::TRespostaPessoa TFrmCdDiversos::recusaDuplicidade(const zv::cadastros::TDadosCadastroPessoa& d)
{
    return credores::recusaDuplicidade(d);
}

zv::cadastros::pessoas::TGuardaSped TFrmCdDiversos::guardaSped(const zv::cadastros::TDadosCadastroPessoa& d)
{
    return credores::verificaSped(d);
}

zv::cadastros::TRespostaPessoa TFrmCdDiversos::grava(zv::cadastros::TDadosCadastroPessoa& d)
{
    return d.novo ? credores::inclui(d) : credores::altera(d);
}

zv::cadastros::TRespostaPessoa TFrmCdDiversos::excluiPapel(int codigo) { return credores::exclui(codigo); }

void TFrmCdDiversos::aposExclusao(bool ok)
{
    // After a refused deletion the focus, the list and its current row stay as they are.
    if (!ok)
        return;
    EdtNome->setFocus();
    // The list from its first row.
    AtualizaConsulta();
    // The cell is the leftmost by position, not model column 0: if model column 3 stands first in
    // the header, logicalIndex(0) gives 3. An empty list has no row to select, hence the test.
    if (ADOQryConsulta->rowCount() > 0)
        DBGrid1->setCurrentIndex(ADOQryConsulta->index(0, DBGrid1->horizontalHeader()->logicalIndex(0)));
}

zv::cadastros::TCopiaPessoa TFrmCdDiversos::copiaGravada(const zv::cadastros::TDadosCadastroPessoa& d) const
{
    return zv::cadastros::credores::copia(static_cast<const zv::cadastros::TDadosCadastroPessoa&>(d));
}

#include "moc_CdDiversos.cpp"
