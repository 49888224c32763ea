#include "medicos/CdMedico.h"

#include "telas/CdTelefone.h"
#include "forms/FuncoesGrade.h"
#include "forms/GrupoOpcoes.h"
#include "pessoas/CamposPessoa.h"
#include "pessoas/CidadesEstado.h"
#include "session/Permissoes.h"
#include "util/FiltrosTecla.h"
#include "util/FuncoesTexto.h"
#include "db/Consulta.h"
#include "db/Relogio.h"
#include "ui/Guarda.h"
#include "ui/Mensagens.h"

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

const QString Tag = QStringLiteral("866");

QDate hojeEstacao() { return zv::db::Relogio::agoraEstacao().date(); }

QString dataDe(const QVariant& v)
{
    const QDateTime m = zv::db::momentoDe(v);
    return m.isValid() ? m.date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

TfrmCdMedico::TfrmCdMedico(QWidget* parent)
    : TFrmCdParametro(parent)
{
    setObjectName(QStringLiteral("frmCdMedico"));
    setWindowTitle(QStringLiteral("Cadastro de Médicos e Pacientes."));
    montaDados();
    montaLista();
    ligaRegras();
    PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->indexOf(TBSheetMdCdRelatorio), false);
    defineCampoChave(QStringLiteral("Código"));
    definePermissao(Tag);
    DBGrid1->horizontalHeader()->setStretchLastSection(false);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    connect(ADOQryConsulta, &QAbstractItemModel::modelReset, this, [this] { ajustaColunasLista(); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            zv::guardado(this, [this](int c) { DBGrid1TitleClick(c); }));
    HabilitaCampos(false);
}

QSize TfrmCdMedico::sizeHint() const { return {1000, 640}; }

void TfrmCdMedico::FormCreate()
{
    TFrmCdParametro::FormCreate();
    {
        const QSignalBlocker s(CbxEstado);
        CbxEstado->clear();
        Consulta q(db(), QStringLiteral("SELECT dsUf AS Estado FROM Estado ORDER BY dsUf"));
        PreencheLista(q, CbxEstado);
        CbxEstado->setCurrentIndex(-1);
    }
    CmbConsulta->setCurrentIndex(int(zv::cadastros::CampoFiltroMedico::Nome));
    mostraFiltro();
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    AtualizaConsulta();
}

bool TfrmCdMedico::medico() const { return rgTipo->ItemIndex() != 1; }

void TfrmCdMedico::SBtnTelefoneClick()
{
    TFrmCdTelefone::FormQueChamamouC(EdtCodigo->text());
    TFrmCdTelefone::FormQueChamamouN(EdtNome->text());
    TFrmCdTelefone::abre(this);
}

void TfrmCdMedico::carregaTelefones(const QVariant& codigo)
{
    zv::cadastros::carregaTelefones(CbxTelefone, EdtRamal, EdtTipoTel, codigo);
}

void TfrmCdMedico::CbxTelefoneChange()
{
    if (Status == Novo)
        return; // a new person's first phone is typed, not chosen
    zv::cadastros::mostraTelefone(CbxTelefone, EdtRamal, EdtTipoTel, CbxTelefone->currentIndex());
}

// --- Showing a row ---

void TfrmCdMedico::LimpaCampos()
{
    TFrmCdParametro::LimpaCampos();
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

    Consulta q(db(), QStringLiteral("SELECT dsCpf, dsIdentidade, dtNascimento, dsNaturalidade, dsInscricaoEstadual "
                                    "FROM P_Fisica WHERE cdPessoa = :CODIGO"));
    q.param(QStringLiteral("CODIGO"), codigo);
    q.executa();
    const bool achou = q.proxima();
    MskCpf->setText(achou ? q.valor(0).toString() : QString());
    EdtIdentidade->setText(achou ? q.valor(1).toString() : QString());
    MskNascimento->setText(achou ? dataDe(q.valor(2)) : QString());
    EdtNaturalidade->setText(achou ? q.valor(3).toString() : QString());
    edtCRM->setText(achou ? q.valor(4).toString() : QString());
    carregaTelefones(codigo);
}

// --- Browse and edit states ---

void TfrmCdMedico::HabilitaCampos(bool habilita)
{
    TFrmCdParametro::HabilitaCampos(habilita);
    // The phones are kept by the phone registry: reachable while browsing only (a new person's
    // first phone is typed here, NovoRegistro unlocks it).
    CbxTelefone->setEnabled(!habilita);
    CbxTelefone->setEditable(false);
    for (QLineEdit* e : {EdtRamal, EdtTipoTel}) {
        e->setEnabled(!habilita);
        e->setReadOnly(true);
    }
    SBtnTelefone->setEnabled(!habilita);
    // The state list stays usable in both states (it only changes the city list).
    CbxEstado->setEnabled(true);
    CkbAtivosD->setEnabled(habilita);
}

void TfrmCdMedico::NovoRegistro()
{
    CkbAtivosD->setChecked(true);
    CkbAtivosD->setEnabled(false);
    CbxTelefone->clear();
    CbxTelefone->setEnabled(true);
    CbxTelefone->setEditable(true);
    CbxTelefone->lineEdit()->setMaxLength(15);
    for (QLineEdit* e : {EdtRamal, EdtTipoTel}) {
        e->setEnabled(true);
        e->setReadOnly(false);
    }
    {
        const QSignalBlocker s(CbxEstado);
        CbxEstado->setCurrentIndex(-1);
    }
    m_cidades->preenche(QString());
    EdtCodigo->setText(QString::number(zv::cadastros::pessoas::codigoProposto(db())));
    DtCadastro->setDate(hojeEstacao());
    MskNascimento->setText(hojeEstacao().toString(QStringLiteral("dd/MM/yyyy")));
}

void TfrmCdMedico::BtnMdNovoClick()
{
    TFrmCdParametro::BtnMdNovoClick();
    if (Status == Novo)
        EdtNome->setFocus();
}

void TfrmCdMedico::BtnMdAlterarClick()
{
    TFrmCdParametro::BtnMdAlterarClick();
    if (Status == Alterar)
        EdtNome->setFocus();
}

void TfrmCdMedico::PgCtrolMdCadastroChange()
{
    QWidget* pagina = PgCtrolMdCadastro->currentWidget();
    if (pagina == TBSheetMdCadastroConsulta && editando()) {
        // What is being typed stays: the list is read again without leaving the edit.
        AtualizaConsulta();
        return;
    }
    TFrmCdParametro::PgCtrolMdCadastroChange();
    if (pagina == TBSheetMdCadastroConsulta && !edtConsulta->isVisible() && dtData1->isVisible())
        dtData1->setFocus();
}

void TfrmCdMedico::TBSheetMdCadastroConsultaEnter()
{
    TFrmCdParametro::TBSheetMdCadastroConsultaEnter();
    BtnMdImprimir->setEnabled(true);
}

void TfrmCdMedico::FormActivate()
{
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroConsulta) {
        QWidget* foco = edtConsulta->isVisible() ? static_cast<QWidget*>(edtConsulta) : dtData1;
        foco->setFocus();
        edtConsulta->selectAll();
        return;
    }
    // Back from the phone registry: its phones again (while editing, what is typed stays).
    if (!editando())
        carregaTelefones(valorAtual(QStringLiteral("Código")));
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
    d.endereco.nmLogradouro = EdtEndereco->text();
    d.endereco.dsComplemento = EdtComplemento->text();
    d.endereco.dsCep = SoDigitos(EdtCep->text());
    d.endereco.dsBairro = EdtBairro->text();
    d.endereco.dsCidade = CbxCidade->currentText().trimmed();
    d.endereco.cdMunicipio = EdtCdMunicipio->text();
    d.endereco.dsUf = CbxEstado->currentText();
    if (d.novo)
        d.telefone = {CbxTelefone->currentText(), EdtRamal->text(), EdtTipoTel->text()};
    return d;
}

bool TfrmCdMedico::ValidaCampos()
{
    // A change is written as it stands; only a new person must have name, birth date and state,
    // and a CPF not yet given to another person of the same role.
    if (Status != Novo)
        return true;
    if (!TFrmCdParametro::ValidaCampos())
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
    const bool confirma = zv::mensagens().pergunta(QStringLiteral("Confirma a exclusão deste ") + papel + QStringLiteral("?"));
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

void TfrmCdMedico::MostraFalha(bool exclusao, const std::exception& erro)
{
    Q_UNUSED(erro);
    if (exclusao)
        zv::mensagens().erro(QStringLiteral("Você não pode excluir esse ") + medicos::papel(medico()) + QStringLiteral("!"));
    else if (Status == Novo)
        zv::mensagens().erro(QStringLiteral("Não foi possivel salvar os dados!"));
    else
        zv::mensagens().erro(QStringLiteral("Não foi possivel alterar os dados!"));
}
