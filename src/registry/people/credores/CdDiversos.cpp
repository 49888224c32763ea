#include "credores/CdDiversos.h"

#include "credores/GravacaoCredor.h"
#include "telas/CdTelefone.h"
#include "forms/FuncoesGrade.h"
#include "forms/GrupoOpcoes.h"
#include "session/Permissoes.h"
#include "parametros/CamposParametros.h"
#include "pessoas/CamposPessoa.h"
#include "pessoas/CidadesEstado.h"
#include "util/FiltrosTecla.h"
#include "util/FuncoesTexto.h"
#include "db/Consulta.h"
#include "db/Relogio.h"
#include "ui/FiltroTeclado.h"
#include "ui/Guarda.h"
#include "ui/Mensagens.h"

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

using zv::db::Consulta;
namespace credores = zv::cadastros::credores;

namespace {

QDate hojeEstacao() { return zv::db::Relogio::agoraEstacao().date(); }

QString dataDe(const QVariant& v)
{
    const QDateTime m = zv::db::momentoDe(v);
    return m.isValid() ? m.date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

TFrmCdDiversos::TFrmCdDiversos(QWidget* parent)
    : TFrmCdParametro(parent)
{
    setObjectName(QStringLiteral("FrmCdDiversos"));
    setWindowTitle(QStringLiteral("Cadastro de Credores Diversos"));
    montaDados();
    montaLista();
    ligaRegrasCampos();
    PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->indexOf(TBSheetMdCdRelatorio), false);

    defineCampoChave(QStringLiteral("Código"));
    definePermissao(QStringLiteral("12"));
    DBGrid1->horizontalHeader()->setStretchLastSection(false);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);

    const auto guardado = [this](auto f) { return zv::guardado(this, f); };
    connect(ADOQryConsulta, &QAbstractItemModel::modelReset, this, [this] { ajustaColunasLista(); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, guardado([this](int c) { DBGrid1TitleClick(c); }));
    connect(RgPessoa, &TGrupoOpcoes::clicado, this, guardado([this] { RgPessoaClick(); }));
    connect(RGAtvInatv, &TGrupoOpcoes::clicado, this, guardado([this] { AtualizaConsulta(); }));
    connect(CmbConsulta, &QComboBox::activated, this, guardado([this] { CmbConsultaChange(); }), Qt::DirectConnection);
    HabilitaCampos(false);
}

QSize TFrmCdDiversos::sizeHint() const { return {1000, 660}; }

void TFrmCdDiversos::FormCreate()
{
    TFrmCdParametro::FormCreate();
    m_ordem = QStringLiteral("Credor");
    m_ordemClicada = false;
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    preencheEstados();
    CmbConsulta->setCurrentIndex(int(zv::cadastros::CampoFiltroCredor::Nome));
    {
        const QSignalBlocker s(edtConsulta);
        edtConsulta->setText(QStringLiteral("%"));
    }
    AtualizaConsulta();
    edtConsulta->selectAll();
    edtConsulta->setFocus();
}

void TFrmCdDiversos::Help1Click()
{
    TFrmCdParametro::Help1Click();
    AbreAjuda(19);
}

void TFrmCdDiversos::SBtnTelefoneClick()
{
    TFrmCdTelefone::FormQueChamamouC(EdtCodigo->text());
    TFrmCdTelefone::FormQueChamamouN(EdtNome->text());
    TFrmCdTelefone::abre(this);
}

// --- Showing a row ---

void TFrmCdDiversos::LimpaCampos()
{
    TFrmCdParametro::LimpaCampos();
    CbxTelefone->clear();
    m_cidades->preenche(QString());
    LblCadastro->setText(QStringLiteral("Cadastrado por: "));
}

void TFrmCdDiversos::CarregaCampos()
{
    const auto v = [this](const char* campo) { return valorAtual(QString::fromUtf8(campo)); };
    const auto t = [&v](const char* campo) { return v(campo).toString(); };
    const QVariant codigo = v("Código");
    EdtCodigo->setText(codigo.toString());
    EdtNome->setText(t("Credor"));
    EdtHomePage->setText(t("dsHomePage"));
    EdtEmail->setText(t("dsEmail"));
    EdtMail->setText(t("dsEmailNFe"));
    DtCadastro->setDate(zv::db::momentoDe(v("dtCadastro")).date());
    EdtEndereco->setText(t("Endereço"));
    EdtNumero->setText(t("Numero"));
    EdtComplemento->setText(t("Complemento"));
    EdtCep->setText(t("CEP"));
    EdtBairro->setText(t("Bairro"));
    LblCadastro->setText(QStringLiteral("Cadastrado por: ") + t("dsUsuario") + QStringLiteral(" Data: ") + dataDe(v("dtAlteracao")));
    m_cidades->mostra(t("Estado"), t("Cidade"));
    MmCliente->setPlainText(t("dsMemo"));

    const bool fisica = t("Existir") == QLatin1String("F");
    if (fisica) {
        for (QLineEdit* e : {MskCgc, MskInscricao, EdtRazao, EdtContato, EdtTelContato, EdtRamalContato})
            e->clear();
        Consulta q(db(), QStringLiteral("SELECT S.dsCpf, S.dsIdentidade, S.dtNascimento, S.dsNaturalidade "
                                        "FROM P_Fisica S WHERE S.cdPessoa = :CDPESSOA"));
        q.param(QStringLiteral("CDPESSOA"), codigo);
        q.executa();
        const bool achou = q.proxima();
        MskCpf->setText(achou ? q.valor(0).toString() : QString());
        EdtIdentidade->setText(achou ? q.valor(1).toString() : QString());
        MskNascimento->setText(achou ? dataDe(q.valor(2)) : QString());
        EdtNaturalidade->setText(achou ? q.valor(3).toString() : QString());
    } else {
        for (QLineEdit* e : {MskCpf, MskNascimento, EdtIdentidade, EdtNaturalidade})
            e->clear();
        Consulta q(db(), QStringLiteral("SELECT J.CGC, J.dsInscricaoEstadual, J.nmRazao, J.nmContato, J.dsTelefContato, "
                                        "J.dsRamalContato FROM P_Juridica J WHERE J.cdPessoa = :CDPESSOA"));
        q.param(QStringLiteral("CDPESSOA"), codigo);
        q.executa();
        const bool achou = q.proxima();
        QLineEdit* const campos[] = {MskCgc, MskInscricao, EdtRazao, EdtContato, EdtTelContato, EdtRamalContato};
        for (int i = 0; i < 6; ++i)
            campos[i]->setText(achou ? q.valor(i).toString() : QString());
    }
    RgPessoaD->setItemIndex(fisica ? 0 : 1);
    CkbAtivosD->setChecked(t("dsAtivo") == QLatin1String("S"));
    zv::cadastros::carregaTelefones(CbxTelefone, EdtRamal, EdtTipoTel, codigo);
}

// --- Browse and edit states ---

void TFrmCdDiversos::HabilitaCampos(bool habilita)
{
    TFrmCdParametro::HabilitaCampos(habilita);
    // The phones are kept by the phone registry: reachable while browsing only (a new creditor's
    // first phone is typed here, NovoRegistro unlocks it).
    CbxTelefone->setEnabled(!habilita);
    CbxTelefone->setEditable(false);
    for (QLineEdit* e : {EdtRamal, EdtTipoTel}) {
        e->setEnabled(!habilita);
        e->setReadOnly(true);
    }
    SBtnTelefone->setEnabled(!habilita);
    RgPessoaD->setEnabled(habilita);
}

void TFrmCdDiversos::NovoRegistro()
{
    preencheEstados();
    CkbAtivosD->setChecked(true);
    CkbAtivosD->setEnabled(false);
    // The first phone can be typed only here.
    CbxTelefone->clear();
    CbxTelefone->setEnabled(true);
    CbxTelefone->setEditable(true);
    CbxTelefone->lineEdit()->setMaxLength(15);
    for (QLineEdit* e : {EdtRamal, EdtTipoTel}) {
        e->setEnabled(true);
        e->setReadOnly(false);
    }
    RgPessoaD->setItemIndex(1);
    EdtCodigo->setText(QString::number(zv::cadastros::pessoas::codigoProposto(db())));
    DtCadastro->setDate(hojeEstacao());
    MskNascimento->setText(hojeEstacao().toString(QStringLiteral("dd/MM/yyyy")));
}

void TFrmCdDiversos::BtnMdNovoClick()
{
    TFrmCdParametro::BtnMdNovoClick();
    if (Status == Novo)
        EdtNome->setFocus();
}

void TFrmCdDiversos::BtnMdAlterarClick()
{
    TFrmCdParametro::BtnMdAlterarClick();
    if (Status != Alterar)
        return;
    m_cnpjAntes = SoDigitos(MskCgc->text());
    DtCadastro->setEnabled(false);
    CbxEstado->setEnabled(true);
    EdtNome->setFocus();
}

void TFrmCdDiversos::BtnMdCancelarClick()
{
    TFrmCdParametro::BtnMdCancelarClick();
    CkbAtivosD->setEnabled(true);
}

void TFrmCdDiversos::PgCtrolMdCadastroChange()
{
    QWidget* pagina = PgCtrolMdCadastro->currentWidget();
    if (pagina == TBSheetMdCadastroConsulta && editando()) {
        // What is being typed stays: the list is read again without leaving the edit.
        AtualizaConsulta();
        return;
    }
    TFrmCdParametro::PgCtrolMdCadastroChange();
    if (pagina == TBSheetMdCadastroDados)
        EdtNome->setFocus();
}

void TFrmCdDiversos::TBSheetMdCadastroConsultaEnter()
{
    TFrmCdParametro::TBSheetMdCadastroConsultaEnter();
    BtnMdImprimir->setEnabled(true);
}

// --- Save and delete ---

zv::cadastros::TDadosCadastroPessoa TFrmCdDiversos::dadosCredor() const
{
    zv::cadastros::TDadosCadastroPessoa d;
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
    d.endereco = {EdtEndereco->text(), EdtNumero->text(),        EdtComplemento->text(), SoDigitos(EdtCep->text()),
                  EdtBairro->text(),   CbxCidade->currentText(), EdtCdMunicipio->text(), CbxEstado->currentText()};
    d.cidadeSelecionada = CbxCidade->findText(CbxCidade->currentText(), Qt::MatchFixedString) >= 0;
    if (d.novo)
        d.telefone = {CbxTelefone->currentText(), EdtRamal->text(), EdtTipoTel->text()};
    d.cnpjAntes = m_cnpjAntes;
    return d;
}

bool TFrmCdDiversos::ValidaCampos()
{
    CkbAtivosD->setEnabled(true);
    zv::cadastros::TDadosCadastroPessoa d = dadosCredor();
    if (const auto r = credores::verifica(d); !r.ok()) {
        zv::cadastros::mostraResposta(*this, r);
        return false;
    }
    MarcaObrigatorio(EdtRazao, credores::exigeRazaoSocial(d));
    if (!TFrmCdParametro::ValidaCampos())
        return false;
    if (const auto r = credores::recusaDuplicidade(d); !r.ok()) {
        zv::cadastros::mostraResposta(*this, r);
        return false;
    }
    if (const auto guarda = credores::verificaSped(d); !guarda.aviso.isEmpty()) {
        zv::SemEnterParaTab sem;
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, guarda.aviso, QStringLiteral("Atenção"));
        if (zv::mensagens().pergunta(guarda.pergunta, QStringLiteral("Confirmação"))) {
            credores::restauraCnpj(d);
            MskCgc->setText(d.juridica.CGC);
        }
    }
    m_dados = d;
    return true;
}

QVariant TFrmCdDiversos::Salva()
{
    const zv::cadastros::TRespostaPessoa r = m_dados.novo ? credores::inclui(m_dados) : credores::altera(m_dados);
    // The code given (or tried) stays in the field.
    EdtCodigo->setText(QString::number(m_dados.cdPessoa));
    zv::cadastros::mostraResposta(*this, r);
    // A failure keeps the screen editing with everything typed.
    return r.ok() ? QVariant(m_dados.cdPessoa) : QVariant();
}

bool TFrmCdDiversos::Exclui()
{
    if (!zv::mensagens().pergunta(QStringLiteral("Confirma a exclusão deste Credor?")))
        return false;
    const int codigo = valorAtual(QStringLiteral("Código")).toInt();
    const auto r = credores::exclui(codigo);
    zv::cadastros::mostraResposta(*this, r);
    if (!r.ok())
        return false;
    EdtNome->setFocus();
    // The list from its first row.
    AtualizaConsulta();
    if (ADOQryConsulta->rowCount() > 0)
        DBGrid1->setCurrentIndex(ADOQryConsulta->index(0, DBGrid1->horizontalHeader()->logicalIndex(0)));
    return true;
}

void TFrmCdDiversos::MostraFalha(bool exclusao, const std::exception& erro)
{
    Q_UNUSED(erro);
    if (exclusao)
        zv::mensagens().erro(QStringLiteral("Você não pode excluir este credor!"));
    else if (Status == Novo)
        zv::mensagens().erro(QStringLiteral("Não foi possivel salvar os dados!"));
    else
        zv::mensagens().erro(QStringLiteral("Não foi possivel alterar os dados!"));
}
