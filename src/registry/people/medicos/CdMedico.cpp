#include "people/medicos/CdMedico.h"

#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "people/pessoas/CamposPessoa.h"
#include "people/pessoas/CidadesEstado.h"
#include "frame/session/Permissoes.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/db/Consulta.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

using zv::db::Consulta;
namespace medicos = zv::cadastros::medicos;


namespace {

// The screen opens for everyone; its actions ask the customers' registry rights.
const QString TagMedico = QStringLiteral("11");

} // namespace

TfrmCdMedico::TfrmCdMedico(QWidget* parent)
    : TFrmCdPessoa(parent)
{
    setObjectName(QStringLiteral("frmCdMedico"));
    setWindowTitle(QStringLiteral("Cadastro de Médicos e Pacientes."));
    montaDados();
    montaLista();
    ligaRegras();
    ligaLista(TagMedico);
    // No number field; the city typed is read trimmed.
    m_cidadeAparada = true;
    defineFicha(medicos::ficha());
    DBGrid1->horizontalHeader()->setStretchLastSection(false);
    HabilitaCampos(false);
}

QSize TfrmCdMedico::sizeHint() const { return {1000, 640}; }

void TfrmCdMedico::FormCreate()
{
    TFrmCdPessoa::FormCreate();
    preencheEstados();
    CmbConsulta->setCurrentIndex(int(zv::cadastros::CampoFiltroMedico::Nome));
    mostraFiltro();
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    AtualizaConsulta();
}

bool TfrmCdMedico::medico() const { return rgTipo->ItemIndex() != 1; }

// --- Showing a row ---

void TfrmCdMedico::LimpaCampos()
{
    TFrmCdPessoa::LimpaCampos();
    m_cidades->preenche(QString());
}

void TfrmCdMedico::carregaProprios()
{
    rgTipo->setItemIndex(valorAtual(QStringLiteral("Cadastrado")).toString() == QStringLiteral("Médico") ? 0 : 1);
}

// --- Browse and edit states ---

void TfrmCdMedico::HabilitaCampos(bool habilita)
{
    // The base locks the phones (a new person's first phone is typed here: NovoRegistro unlocks it).
    TFrmCdPessoa::HabilitaCampos(habilita);
    // The state list stays usable in both states (it only changes the city list).
    CbxEstado->setEnabled(true);
    CkbAtivosD->setEnabled(habilita);
    // The role is given when the person is created: a change keeps it, so the choice is closed
    // then instead of being offered and not stored.
    rgTipo->setEnabled(habilita && Status != Alterar);
}

void TfrmCdMedico::NovoRegistro()
{
    // Active, the first phone typed here, the proposed code, today's dates.
    novaPessoa(-1);
    {
        const QSignalBlocker s(CbxEstado);
        CbxEstado->setCurrentIndex(-1);
    }
    m_cidades->preenche(QString());
}

void TfrmCdMedico::BtnMdAlterarClick()
{
    TFrmCdPessoa::BtnMdAlterarClick();
    if (Status == Alterar)
        EdtNome->setFocus();
}

void TfrmCdMedico::PgCtrolMdCadastroChange()
{
    if (releListaEmEdicao())
        return;
    QWidget* pagina = PgCtrolMdCadastro->currentWidget();
    TFrmCdPessoa::PgCtrolMdCadastroChange();
    if (pagina == TBSheetMdCadastroConsulta && !edtConsulta->isVisible() && dtData1->isVisible())
        dtData1->setFocus();
}

void TfrmCdMedico::ativaLista()
{
    QWidget* foco = edtConsulta->isVisible() ? static_cast<QWidget*>(edtConsulta) : dtData1;
    foco->setFocus();
    edtConsulta->selectAll();
}

// --- Save and delete ---

std::unique_ptr<zv::cadastros::TDadosCadastroPessoa> TfrmCdMedico::novosDados() const
{
    return std::make_unique<zv::cadastros::TDadosMedico>();
}

void TfrmCdMedico::leProprios(zv::cadastros::TDadosCadastroPessoa& dados) const
{
    auto& d = static_cast<zv::cadastros::TDadosMedico&>(dados);
    d.medico = medico();
    d.pessoa.Existir = QStringLiteral("F");
    // The masked field's text as shown, blanks included ("  /  /    " when empty).
    d.fisica.dtNascimento = MskNascimento->displayText().replace(QLatin1Char('_'), QLatin1Char(' '));
}

bool TfrmCdMedico::confereObrigatorios(const zv::cadastros::TDadosCadastroPessoa& d)
{
    return !d.novo || TFrmCdPessoa::confereObrigatorios(d);
}

zv::cadastros::TRespostaPessoa TfrmCdMedico::recusaDuplicidade(const zv::cadastros::TDadosCadastroPessoa& d)
{
    return medicos::verificaCpf(static_cast<const zv::cadastros::TDadosMedico&>(d));
}

zv::cadastros::TRespostaPessoa TfrmCdMedico::grava(zv::cadastros::TDadosCadastroPessoa& dados)
{
    auto& d = static_cast<zv::cadastros::TDadosMedico&>(dados);
    return d.novo ? medicos::inclui(d) : medicos::altera(d);
}

bool TfrmCdMedico::Exclui()
{
    const bool ehMedico = medico();
    const QString papel = medicos::papel(ehMedico);
    const int codigo = valorAtual(QStringLiteral("Código")).toInt();
    // Not confirmed: nothing happens, the person shown stays.
    if (!zv::mensagens().perguntaPadrao(QStringLiteral("Confirma a exclusão deste ") + papel + QStringLiteral("?"), zv::Mensagens::Botao::Nao))
        return false;
    const zv::cadastros::TRespostaPessoa r = medicos::exclui(codigo, ehMedico);
    zv::cadastros::mostraResposta(*this, r);
    // Deleted or refused, the list again from its first row.
    EdtNome->setFocus();
    AtualizaConsulta();
    BtnMdPrimeiroClick();
    return r.ok();
}

QString TfrmCdMedico::falhaExclusao() const
{
    return QStringLiteral("Você não pode excluir esse ") + medicos::papel(medico()) + QStringLiteral("!");
}

zv::cadastros::TCopiaPessoa TfrmCdMedico::copiaGravada(const zv::cadastros::TDadosCadastroPessoa& d) const
{
    return zv::cadastros::medicos::copia(static_cast<const zv::cadastros::TDadosMedico&>(d));
}

#include "moc_CdMedico.cpp"
