#include "people/medicos/CdMedico.h"
#include "people/pessoas/LeituraPessoa.h"
#include "domain/pessoas/DAOPessoa.h"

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

using zv::cadastros::hojeEstacao;

namespace {

const QString Tag = QStringLiteral("866");

} // namespace

TfrmCdMedico::TfrmCdMedico(QWidget* parent)
    : TFrmCdPessoa(parent)
{
    setObjectName(QStringLiteral("frmCdMedico"));
    setWindowTitle(QStringLiteral("Cadastro de Médicos e Pacientes."));
    montaDados();
    montaLista();
    ligaRegras();
    ligaLista(Tag);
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

void TfrmCdMedico::CbxTelefoneChange() { mostraTelefoneEscolhido(); }

// --- Showing a row ---

void TfrmCdMedico::LimpaCampos()
{
    TFrmCdPessoa::LimpaCampos();
    CbxTelefone->clear();
    m_cidades->preenche(QString());
}

void TfrmCdMedico::CarregaCampos()
{
    const auto t = [this](const char* campo) { return valorAtual(QString::fromUtf8(campo)).toString(); };
    const QVariant codigo = valorAtual(QStringLiteral("Código"));
    EdtCodigo->setText(codigo.toString());
    EdtNome->setText(t("nmPessoa"));
    EdtEmail->setText(t("dsEmail"));
    DtCadastro->setDate(zv::db::momentoDe(valorAtual(QStringLiteral("dtCadastro"))).date());
    EdtEndereco->setText(t("Endereço"));
    EdtComplemento->setText(t("Complemento"));
    EdtCep->setText(t("CEP"));
    EdtBairro->setText(t("Bairro"));
    MmCliente->setPlainText(t("dsMemo"));
    rgTipo->setItemIndex(t("Cadastrado") == QStringLiteral("Médico") ? 0 : 1);
    CkbAtivosD->setChecked(t("dsAtivo") == QLatin1String("S"));
    // The city of the row: the state's municipality regardless of case, or its text without a code.
    m_cidades->mostra(t("Estado"), t("Cidade"));

    // The CRM is kept as the natural person's state registration.
    const zv::cadastros::TDadosFisica f = zv::cadastros::leitura::fisica(db(), codigo);
    MskCpf->setText(f.dsCpf);
    EdtIdentidade->setText(f.dsIdentidade);
    MskNascimento->setText(f.dtNascimento);
    EdtNaturalidade->setText(f.dsNaturalidade);
    edtCRM->setText(f.dsInscricaoEstadual);
    zv::cadastros::carregaTelefones(CbxTelefone, EdtRamal, EdtTipoTel, codigo);
}

// --- Browse and edit states ---

void TfrmCdMedico::HabilitaCampos(bool habilita)
{
    TFrmCdPessoa::HabilitaCampos(habilita);
    // A new person's first phone is typed here: NovoRegistro unlocks it.
    travaTelefones(habilita);
    // The state list stays usable in both states (it only changes the city list).
    CbxEstado->setEnabled(true);
    CkbAtivosD->setEnabled(habilita);
}

void TfrmCdMedico::NovoRegistro()
{
    CkbAtivosD->setChecked(true);
    CkbAtivosD->setEnabled(false);
    liberaPrimeiroTelefone();
    {
        const QSignalBlocker s(CbxEstado);
        CbxEstado->setCurrentIndex(-1);
    }
    m_cidades->preenche(QString());
    EdtCodigo->setText(QString::number(TDAOPessoa::codigoProposto(db())));
    DtCadastro->setDate(hojeEstacao());
    MskNascimento->setText(hojeEstacao().toString(QStringLiteral("dd/MM/yyyy")));
}

void TfrmCdMedico::BtnMdNovoClick()
{
    TFrmCdPessoa::BtnMdNovoClick();
    if (Status == Novo)
        EdtNome->setFocus();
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

void TfrmCdMedico::FormActivate()
{
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroConsulta) {
        QWidget* foco = edtConsulta->isVisible() ? static_cast<QWidget*>(edtConsulta) : dtData1;
        foco->setFocus();
        edtConsulta->selectAll();
        return;
    }
    recarregaTelefones();
}

// --- Save and delete ---

zv::cadastros::TDadosMedico TfrmCdMedico::dadosMedico() const
{
    zv::cadastros::TDadosMedico d;
    d.novo = Status == Novo;
    d.cdPessoa = EdtCodigo->text().toInt();
    d.medico = medico();
    d.nmPessoa = EdtNome->text();
    d.crm = edtCRM->text();
    d.dsCpf = SoDigitos(MskCpf->text());
    d.dsIdentidade = EdtIdentidade->text();
    // The masked field's text as shown, blanks included ("  /  /    " when empty).
    d.dtNascimento = MskNascimento->displayText().replace(QLatin1Char('_'), QLatin1Char(' '));
    d.dsNaturalidade = EdtNaturalidade->text();
    d.ativo = CkbAtivosD->isChecked();
    d.dsEmail = EdtEmail->text();
    d.dtCadastro = DtCadastro->date();
    d.dsMemo = MmCliente->toPlainText();
    d.endereco = enderecoDigitado(nullptr, true); // no number on this screen
    if (d.novo)
        d.telefone = telefoneDigitado();
    return d;
}

bool TfrmCdMedico::ValidaCampos()
{
    // A change is written as it stands; only a new person must have name, birth date and state,
    // and a CPF not yet given to another person of the same role.
    if (Status != Novo)
        return true;
    if (!TFrmCdPessoa::ValidaCampos())
        return false;
    if (const auto r = medicos::verificaCpf(dadosMedico()); !r.ok()) {
        zv::cadastros::mostraResposta(*this, r);
        return false;
    }
    return true;
}

QVariant TfrmCdMedico::Salva()
{
    zv::cadastros::TDadosMedico d = dadosMedico();
    const zv::cadastros::TRespostaPessoa r = d.novo ? medicos::inclui(d) : medicos::altera(d);
    EdtCodigo->setText(QString::number(d.cdPessoa));
    zv::cadastros::mostraResposta(*this, r);
    // A failure keeps the screen editing with everything typed.
    return r.ok() ? QVariant(d.cdPessoa) : QVariant();
}

bool TfrmCdMedico::Exclui()
{
    const bool ehMedico = medico();
    const QString papel = medicos::papel(ehMedico);
    const int codigo = valorAtual(QStringLiteral("Código")).toInt();
    const bool confirma = zv::mensagens().perguntaPadrao(QStringLiteral("Confirma a exclusão deste ") + papel + QStringLiteral("?"), zv::Mensagens::Botao::Nao);
    zv::cadastros::TRespostaPessoa r;
    if (confirma) {
        r = medicos::exclui(codigo, ehMedico);
        zv::cadastros::mostraResposta(*this, r);
    }
    // Whatever the outcome, the list again from its first row.
    EdtNome->setFocus();
    AtualizaConsulta();
    BtnMdPrimeiroClick();
    return confirma && r.ok();
}

QString TfrmCdMedico::falhaExclusao() const
{
    return QStringLiteral("Você não pode excluir esse ") + medicos::papel(medico()) + QStringLiteral("!");
}
