#include "transportadoras/CdTransportadora.h"

#include "pessoas/CamposPessoa.h"
#include "pessoas/CidadesEstado.h"
#include "forms/FuncoesGrade.h"
#include "forms/GrupoOpcoes.h"
#include "util/FuncoesTexto.h"
#include "db/Consulta.h"
#include "db/Relogio.h"
#include "ui/Guarda.h"
#include "ui/Mensagens.h"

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

using zv::db::Consulta;

namespace {

QDate hojeEstacao() { return zv::db::Relogio::agoraEstacao().date(); }

QString dataDe(const QVariant& v)
{
    const QDateTime m = zv::db::momentoDe(v);
    return m.isValid() ? m.date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

TFrmCdTransportadora::TFrmCdTransportadora(QWidget* parent)
    : TFrmCdParametro(parent)
{
    setObjectName(QStringLiteral("FrmCdTransportadora"));
    setWindowTitle(QStringLiteral("Cadastro de Transportadoras"));
    montaDados();
    montaLista();
    ligaRegrasCampos();
    PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->indexOf(TBSheetMdCdRelatorio), false);

    defineCampoChave(QStringLiteral("Código"));
    definePermissao(QStringLiteral("110"));
    DBGrid1->horizontalHeader()->setSectionsClickable(true);

    const auto guardado = [this](auto f) { return zv::guardado(this, f); };
    connect(ADOQryConsulta, &QAbstractItemModel::modelReset, this, [this] { ajustaColunasLista(); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, guardado([this](int c) { DBGrid1TitleClick(c); }));
    connect(RgPessoa, &TGrupoOpcoes::clicado, this, guardado([this] { RgPessoaClick(); }));
    connect(CkbAtivos, &QCheckBox::clicked, this, guardado([this] { AtualizaConsulta(); }));
    connect(CmbConsulta, &QComboBox::activated, this, guardado([this] { CmbConsultaChange(); }), Qt::DirectConnection);
    HabilitaCampos(false);
}

QSize TFrmCdTransportadora::sizeHint() const { return {1000, 640}; }

void TFrmCdTransportadora::FormCreate()
{
    TFrmCdParametro::FormCreate();
    m_ordemClicada.clear();
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    {
        const QSignalBlocker s(CbxEstado);
        CbxEstado->clear();
        Consulta q(db(), QStringLiteral("SELECT dsUf AS Estado FROM Estado ORDER BY dsUf"));
        PreencheLista(q, CbxEstado);
        CbxEstado->setCurrentIndex(-1);
    }
    CmbConsulta->setCurrentIndex(int(zv::cadastros::CampoFiltroTransportadora::Nome));
    {
        const QSignalBlocker s(edtConsulta);
        edtConsulta->clear();
    }
    AtualizaConsulta();
    edtConsulta->setFocus();
}

void TFrmCdTransportadora::Help1Click()
{
    TFrmCdParametro::Help1Click();
    AbreAjuda(23);
}

// --- Showing a row ---

void TFrmCdTransportadora::LimpaCampos()
{
    TFrmCdParametro::LimpaCampos();
    CbxTelefone->clear();
    EdtRamal->clear();
    m_cidades->preenche(CbxEstado->currentText());
}

void TFrmCdTransportadora::CarregaCampos()
{
    const auto v = [this](const char* campo) { return valorAtual(QString::fromUtf8(campo)); };
    const auto t = [&v](const char* campo) { return v(campo).toString(); };
    const QVariant codigo = v("Código");
    EdtCodigo->setText(codigo.toString());
    EdtNumero->setText(t("Número"));
    EdtNome->setText(t("Transportadora"));
    EdtHomePage->setText(t("dsHomePage"));
    EdtEmail->setText(t("dsEmail"));
    EdtMail->setText(t("dsEmailNFe"));
    EdtRNTC->setText(t("RNTC"));
    DtCadastro->setDate(zv::db::momentoDe(v("dtCadastro")).date());
    EdtEndereco->setText(t("Endereço"));
    EdtComplemento->setText(t("Complemento"));
    EdtCep->setText(t("CEP"));
    EdtBairro->setText(t("Bairro"));
    m_cidades->mostra(t("Estado"), t("Cidade"));
    MmCliente->setPlainText(t("dsMemo"));

    const bool fisica = t("Existir") == QLatin1String("F");
    if (fisica) {
        Consulta q(db(), QStringLiteral("SELECT S.dsCpf, S.dsIdentidade, S.dtNascimento, S.dsNaturalidade "
                                        "FROM P_Fisica S WHERE S.cdPessoa = :CD"));
        q.param(QStringLiteral("CD"), codigo);
        q.executa();
        const bool achou = q.proxima();
        MskCpf->setText(achou ? q.valor(0).toString() : QString());
        EdtIdentidade->setText(achou ? q.valor(1).toString() : QString());
        MskNascimento->setText(achou ? dataDe(q.valor(2)) : QString());
        EdtNaturalidade->setText(achou ? q.valor(3).toString() : QString());
        for (QLineEdit* e : {MskCgc, MskInscricao, EdtRazao, EdtContato, EdtTelContato, EdtRamalContato})
            e->clear();
    } else {
        Consulta q(db(), QStringLiteral("SELECT J.CGC, J.dsInscricaoEstadual, J.nmRazao, J.nmContato, J.dsTelefContato, "
                                        "J.dsRamalContato FROM P_Juridica J WHERE J.cdPessoa = :CD"));
        q.param(QStringLiteral("CD"), codigo);
        q.executa();
        const bool achou = q.proxima();
        QLineEdit* const campos[] = {MskCgc, MskInscricao, EdtRazao, EdtContato, EdtTelContato, EdtRamalContato};
        for (int i = 0; i < 6; ++i)
            campos[i]->setText(achou ? q.valor(i).toString() : QString());
        for (QLineEdit* e : {MskCpf, MskNascimento, EdtIdentidade, EdtNaturalidade})
            e->clear();
    }
    RgPessoaD->setItemIndex(fisica ? 0 : 1);
    RgPessoaDClick();

    CkbAtivosD->setChecked(t("dsAtivo") == QLatin1String("S"));
    carregaTelefones(codigo);
}

// --- Browse and edit states ---

void TFrmCdTransportadora::HabilitaCampos(bool habilita)
{
    TFrmCdParametro::HabilitaCampos(habilita);
    // The phones are kept by the phone registry: reachable while browsing only (a new carrier's
    // first phone is typed here, NovoRegistro unlocks it).
    CbxTelefone->setEnabled(!habilita);
    CbxTelefone->setEditable(false);
    EdtRamal->setEnabled(!habilita);
    EdtRamal->setReadOnly(true);
    SBtnTelefone->setEnabled(!habilita);
    RgPessoaD->setEnabled(habilita);
}

void TFrmCdTransportadora::NovoRegistro()
{
    CkbAtivosD->setChecked(true);
    CkbAtivosD->setEnabled(false);
    // The first phone can be typed only here.
    CbxTelefone->clear();
    CbxTelefone->setEnabled(true);
    CbxTelefone->setEditable(true);
    CbxTelefone->lineEdit()->setMaxLength(15);
    EdtRamal->setEnabled(true);
    EdtRamal->setReadOnly(false);
    RgPessoaD->setItemIndex(-1);
    RgPessoaDClick();
    EdtCodigo->setText(QString::number(zv::cadastros::pessoas::codigoProposto(db())));
    DtCadastro->setDate(hojeEstacao());
    MskNascimento->setText(hojeEstacao().toString(QStringLiteral("dd/MM/yyyy")));
    EdtNome->setFocus();
}

void TFrmCdTransportadora::BtnMdNovoClick()
{
    TFrmCdParametro::BtnMdNovoClick();
    if (Status == Novo)
        EdtNome->setFocus();
}

void TFrmCdTransportadora::BtnMdAlterarClick()
{
    TFrmCdParametro::BtnMdAlterarClick();
    if (Status != Alterar)
        return;
    m_juridicaAntes = RgPessoaD->ItemIndex() == 1;
    DtCadastro->setEnabled(false);
    EdtNome->setFocus();
}

void TFrmCdTransportadora::BtnMdCancelarClick()
{
    TFrmCdParametro::BtnMdCancelarClick();
    EdtNome->setFocus();
}

void TFrmCdTransportadora::PgCtrolMdCadastroChange()
{
    QWidget* pagina = PgCtrolMdCadastro->currentWidget();
    if (pagina == TBSheetMdCadastroConsulta && editando()) {
        // What is being typed stays: the list is read again without leaving the edit.
        AtualizaConsulta();
        if (edtConsulta->isEnabled() && edtConsulta->isVisible()) {
            edtConsulta->selectAll();
            edtConsulta->setFocus();
        }
        return;
    }
    TFrmCdParametro::PgCtrolMdCadastroChange();
    if (pagina == TBSheetMdCadastroDados)
        EdtNome->setFocus();
}

void TFrmCdTransportadora::TBSheetMdCadastroConsultaEnter()
{
    TFrmCdParametro::TBSheetMdCadastroConsultaEnter();
    BtnMdImprimir->setEnabled(true);
}

// --- Save and delete ---

zv::cadastros::TDadosTransportadora TFrmCdTransportadora::dadosTransportadora() const
{
    zv::cadastros::TDadosTransportadora d;
    d.novo = Status == Novo;
    d.cdPessoa = EdtCodigo->text().toInt();
    auto& p = d.pessoa;
    p.nmPessoa = EdtNome->text().trimmed();
    p.Existir = RgPessoaD->ItemIndex() == 0 ? QStringLiteral("F") : RgPessoaD->ItemIndex() == 1 ? QStringLiteral("J") : QString();
    p.dtCadastro = DtCadastro->date();
    p.ativo = CkbAtivosD->isChecked();
    p.dsMemo = MmCliente->toPlainText();
    p.dsHomePage = EdtHomePage->text();
    p.dsEmail = EdtEmail->text();
    p.dsEmailNFe = EdtMail->text();
    d.fisica = {SoDigitos(MskCpf->text()), EdtIdentidade->text(), MskNascimento->text(), EdtNaturalidade->text(), {}};
    d.juridica = {SoDigitos(MskCgc->text()), MskInscricao->text().trimmed(), EdtRazao->text(), EdtContato->text(),
                  EdtTelContato->text(), EdtRamalContato->text()};
    d.endereco = {EdtEndereco->text(),     EdtNumero->text(),        EdtComplemento->text(),   SoDigitos(EdtCep->text()),
                  EdtBairro->text(),       CbxCidade->currentText(), EdtCdMunicipio->text(), CbxEstado->currentText()};
    d.cidadeSelecionada = CbxCidade->findText(CbxCidade->currentText(), Qt::MatchFixedString) >= 0;
    if (d.novo)
        d.telefone = {CbxTelefone->currentText(), EdtRamal->text(), {}};
    d.dsRNTC = EdtRNTC->text();
    d.juridicaAntes = m_juridicaAntes;
    return d;
}

bool TFrmCdTransportadora::ValidaCampos()
{
    zv::cadastros::TDadosTransportadora d = dadosTransportadora();
    if (const auto r = zv::cadastros::transportadoras::verifica(d); !r.ok()) {
        if (d.endereco.cdMunicipio.isEmpty())
            EdtCdMunicipio->clear();
        zv::cadastros::mostraResposta(*this, r);
        return false;
    }
    m_dados = d;
    return true;
}

QVariant TFrmCdTransportadora::Salva()
{
    namespace t = zv::cadastros::transportadoras;
    const zv::cadastros::TRespostaPessoa r = m_dados.novo ? t::inclui(m_dados) : t::altera(m_dados);
    zv::cadastros::mostraResposta(*this, r);
    if (r.ok()) {
        EdtCodigo->setText(QString::number(m_dados.cdPessoa));
        return m_dados.cdPessoa;
    }
    // A failed write ends the edit too: browse mode on the list's row, the list read again.
    TrataBotoesPadrao(this, Padrao);
    Status = Padrao;
    HabilitaCampos(false);
    AtualizaConsulta();
    return {};
}

bool TFrmCdTransportadora::Exclui()
{
    if (!zv::mensagens().pergunta(QStringLiteral("Confirma a exclusão desta transportadora?")))
        return false;
    const auto r = zv::cadastros::transportadoras::exclui(valorAtual(QStringLiteral("Código")).toInt());
    zv::cadastros::mostraResposta(*this, r);
    // Whatever the outcome: the list again, its first row on the data page, the name focused.
    AtualizaConsulta();
    BtnMdPrimeiroClick();
    EdtNome->setFocus();
    return r.ok();
}

void TFrmCdTransportadora::MostraFalha(bool exclusao, const std::exception& erro)
{
    Q_UNUSED(erro);
    if (exclusao)
        zv::mensagens().erro(QStringLiteral("Você não pode excluir esta transportadora!"));
    else if (Status == Novo)
        zv::mensagens().erro(QStringLiteral("Não foi possivel salvar os dados!"));
    else
        zv::mensagens().erro(QStringLiteral("Não foi possivel alterar os dados!"));
}
