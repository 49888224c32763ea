/*
 * Splits a goods receipt's total between immediate payments and installments, and turns the result
 * into the objects the receipt is saved with. The option and the two hooks sit in statics of this
 * unit, so OpcaoCaixa must run before a form is built, because the constructor copies the option.
 * Controls are filled at creation; the first show then adapts them to the option and either
 * imports the bills of the XML or computes a plan. From then on the field handlers normalise their
 * value and call PreencheStGrid, which rebuilds the grid from dadosPlano unless
 * vFinanceiroImportado is set. Leaving the grid runs ConfereParcelas, and the confirm button
 * passes the form to the registered confirmation, for which getFinanceiro and getParcelas read the
 * controls back.
 */
#include "receipt/pagamento/MoCaixaE.h"

#include "domain/entrada/CreditoFornecedor.h"
#include "frame/forms/CampoColuna.h"
#include "frame/forms/CampoNumero.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/core/Erro.h"
#include "platform/db/Funcoes.h"
#include "platform/ui/EdicaoGrade.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "receipt/entrada/CamposEntrada.h"
#include "receipt/entrada/GanchosEntrada.h"
#include "receipt/entrada/TelaEntrada.h"
#include "receipt/pagamento/ConsultasPagamento.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace zv::recebimento;

namespace {

// Shared by all forms and returned by reference, so OpcaoCaixa writes straight into it. Being
// local to the function, it is initialised on first use, whatever the order in which other units
// start up.
QChar& opcaoUnidade()
{
    // A form built before any call to OpcaoCaixa gets option '4'.
    static QChar opcao = QLatin1Char('4');
    return opcao;
}

// The QPointer turns null by itself when the form is destroyed, so formAberto cannot return a
// dangling pointer.
QPointer<TFrmMovCaixaE>& formUnidade()
{
    static QPointer<TFrmMovCaixaE> form;
    return form;
}

// Holds an empty std::function until defineRetornaFaturas is called; importaFaturas tests for that
// before calling it.
TFrmMovCaixaE::LeitorFaturas& leitorFaturas()
{
    static TFrmMovCaixaE::LeitorFaturas leitor;
    return leitor;
}

// PreencheStGrid writes due dates with this format, and getParcelas and ValidarData parse them
// with it. Changing it for one alone would make the form reject its own dates.
const QString FormatoDataParcela = QStringLiteral("dd/MM/yyyy");

// The option table: name kept in LblLancto and the caption of the remainder field.
struct OpcaoCaixaE {
    QChar letra;
    // Both texts are UTF-8 and hold accents, hence fromUtf8 where they are shown; fromLatin1 would
    // garble "Cartão".
    const char* nome;
    const char* resto;
};
// Searched by letter, so the order of the rows does not matter. A letter missing here leaves the
// two labels as they were.
const OpcaoCaixaE OpcoesCaixaE[] = {
    {QLatin1Char('1'), "A Vista", "Resta R$"},
    {QLatin1Char('2'), "Cartão", "Valor cartão R$"},
    {QLatin1Char('3'), "Ch a prazo", "Cheque a prazo R$"},
    {QLatin1Char('4'), "A Prazo", "Parcelado R$"},
    {QLatin1Char('5'), "Depósito / PIX / Transferência", "Resta R$"},
};

// The object name is plain ASCII, hence Latin-1. `pai` owns the label, and the buddy is set only
// when a field is given.
QLabel* rotuloCaixaE(QWidget* pai, const char* nome, const QString& texto, QWidget* campo = nullptr)
{
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    if (campo)
        l->setBuddy(campo);
    return l;
}

// The second " | " field of a combo item as a number (0 when none).
int segundoCampoItem(const QString& item)
{
    // "Matriz | 12 | 0034" splits into three parts and gives 12. A second part that is not a
    // number also gives 0, since toInt fails to 0.
    const QStringList partes = item.split(QLatin1Char('|'));
    return partes.size() > 1 ? partes.at(1).trimmed().toInt() : 0;
}

// Blanks around the number are accepted, so " 3 " gives 3. An empty text or "2,5" raises, and the
// message names the field through `nome`.
int inteiroDoCampo(const QLineEdit* e, const QString& nome)
{
    bool ok = false;
    const int v = e->text().trimmed().toInt(&ok);
    if (!ok)
        throw zv::Erro(QStringLiteral("Informe %1 com um número inteiro.").arg(nome));
    return v;
}

} // namespace

// Only the first character counts: "4" stores '4'. An empty text keeps the option stored before.
QString TFrmMovCaixaE::OpcaoCaixa(const QString& Auxi_Opcao)
{
    if (!Auxi_Opcao.isEmpty())
        opcaoUnidade() = Auxi_Opcao.at(0);
    return {};
}

QChar TFrmMovCaixaE::OpcaoPagamento() { return opcaoUnidade(); }
TFrmMovCaixaE* TFrmMovCaixaE::formAberto() { return formUnidade().data(); }
namespace {

// Kept apart from any form, so the confirmation can be registered before the first one is opened
// and serves each later one.
TFrmMovCaixaE::Confirmacao& confirmacaoPagamento()
{
    static TFrmMovCaixaE::Confirmacao f;
    return f;
}

} // namespace

void TFrmMovCaixaE::defineConfirmacao(Confirmacao confirmacao) { confirmacaoPagamento() = std::move(confirmacao); }

void TFrmMovCaixaE::BtnConfirmarClick()
{
    // Binds to the stored function without copying it; an empty one tests false and leads to the
    // notice instead.
    if (const Confirmacao& confirma = confirmacaoPagamento())
        confirma(*this);
    else
        zv::recebimento::GanchosEntrada::naoDisponivel(QStringLiteral("Confirmar"));
}

void TFrmMovCaixaE::defineRetornaFaturas(LeitorFaturas leitor) { leitorFaturas() = std::move(leitor); }
const TFrmMovCaixaE::LeitorFaturas& TFrmMovCaixaE::retornaFaturas() { return leitorFaturas(); }

// The option is copied into m_opcao here, so a later OpcaoCaixa affects the next form and not this
// one. The receipt screen is held twice: FrmEntradas for reading its fields, and m_entrada, which
// turns null if the screen dies, for enabling it again.
TFrmMovCaixaE::TFrmMovCaixaE(zv::recebimento::TTelaEntrada* entrada, QWidget* parent)
    : TFrmMoCaixa(parent)
    , FrmEntradas(entrada)
    , m_opcao(opcaoUnidade())
    , m_entrada(entrada)
{
    setObjectName(QStringLiteral("FrmMovCaixaE"));
    setWindowTitle(QStringLiteral("Entrada de Produtos - Definição das formas de pagamento"));
    // The instalment's document and note are its own columns (the note keeps to 100 characters).
    limitaCelulasAColuna(SgParcelas, QStringLiteral("Parcela"), QStringLiteral("dsDocumento"), 0, 1);
    limitaCelulasAColuna(SgParcelas, QStringLiteral("Parcela"), QStringLiteral("dsObservacao"), 100, 4);
    StPessoa->setText(QStringLiteral("Dados do Fornecedor"));
    StaticText3->setText(QStringLiteral("Dinheiro"));
    StaticText4->setText(QStringLiteral("Cheque a Vista"));

    RGSubstituto = new TGrupoOpcoes(QStringLiteral("RGSubstituto"), QStringLiteral("Definição do pagamento do valor do ICMS SUBSTITUTO"),
                                    {QStringLiteral("Lançar o contas a pagar do ICMS SUBSTITUTO AGORA"),
                                     QStringLiteral("Lançar o contas a pagar do ICMS SUBSTITUTO MAIS TARDE"),
                                     QStringLiteral("Lançar o valor do ICMS SUBSTITUTO junto com as duplicatas desta nota fiscal")},
                                    this, Qt::Vertical);
    // Set before the group's signal is connected further down, so this initial choice cannot start
    // a rebuild while controls are still being created.
    RGSubstituto->setItemIndex(SubstitutoNasParcelas);
    CheckBox1 = new QCheckBox(QStringLiteral("Lançar o valor do Conhecimento do Frete no contas a pagar agora?"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    EdtCredito = campoValor(this, "EdtCredito");
    StaticText2 = rotuloCaixaE(this, "StaticText2", QStringLiteral("Crédito"), EdtCredito);
    EdtPix = campoValor(this, "EdtPix");
    StaticText6 = rotuloCaixaE(this, "StaticText6", QStringLiteral("Depósito / PIX"), EdtPix);
    cbxCentroCusto = new QComboBox(this);
    cbxCentroCusto->setObjectName(QStringLiteral("cbxCentroCusto"));
    cbxCentroCusto->setMinimumWidth(220);
    lblCentroCusto = rotuloCaixaE(this, "lblCentroCusto", QStringLiteral("Centro de Custo"), cbxCentroCusto);
    CbxTPCobranca = new QComboBox(this);
    CbxTPCobranca->setObjectName(QStringLiteral("CbxTPCobranca"));
    EdtCdCobranca = new QLineEdit(this);
    EdtCdCobranca->setObjectName(QStringLiteral("EdtCdCobranca"));
    EdtCdCobranca->hide();
    lblTPCobranca = rotuloCaixaE(this, "lblTPCobranca", QStringLiteral("Tipo de cobrança (SPED)"), CbxTPCobranca);
    // The box has no text of its own; the caption is a separate label, so the two must be shown
    // and hidden together.
    chbxBonificacao = new QCheckBox(this);
    chbxBonificacao->setObjectName(QStringLiteral("chbxBonificacao"));
    chbxBonificacao->setToolTip(QStringLiteral("Exclui o valor dos itens bonificados do financeiro"));
    lblBonificacao = rotuloCaixaE(this, "lblBonificacao", QStringLiteral("Excluir bonificação"), chbxBonificacao);
    lblBonificacao->setToolTip(chbxBonificacao->toolTip());
    CbnmBanco = new QComboBox(this);
    CbnmBanco->setObjectName(QStringLiteral("CbnmBanco"));
    CbnmBanco->setMinimumWidth(220);
    lblBanco = rotuloCaixaE(this, "lblBanco", QStringLiteral("Banco | Número | Agência"), CbnmBanco);
    CbConta = new QComboBox(this);
    CbConta->setObjectName(QStringLiteral("CbConta"));
    lblConta = rotuloCaixaE(this, "lblConta", QStringLiteral("Conta"), CbConta);
    StaticText8->setToolTip(QStringLiteral("Quantidade de parcelas"));
    EdtParcelas->setToolTip(QStringLiteral("Quantidade de parcelas"));
    LblLancto->hide();
    // Stays off until PreencheStGrid accepts a plan or an import starts.
    BtnConfirmar->setEnabled(false);

    // The base has no handlers for these four fields, so their exits are bound here; cash and
    // cheques reach this class through the base's virtual handlers.
    aoSair(EdtCredito, [this] { EdtCreditoExit(); });
    aoSair(EdtPix, [this] { EdtPixExit(); });
    aoSair(EdtParcelas, [this] { EdtParcelasExit(); });
    aoSair(EdtVencto, [this] { EdtVenctoExit(); });
    zv::aoSairDaGrade(SgParcelas, [this] { zv::protege(this, [this] { SgParcelasExit(); }); });
    // The ICMS ST choice is part of dadosPlano, so changing it means a new plan.
    connect(RGSubstituto, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this] { PreencheStGrid(); }));
    connect(CheckBox1, &QCheckBox::clicked, this, zv::guardado(this, [this] { PreencheStGrid(); }));
    connect(chbxBonificacao, &QCheckBox::clicked, this, zv::guardado(this, [this] { PreencheStGrid(); }));
    connect(CbnmBanco, &QComboBox::currentIndexChanged, this, zv::guardado(this, [this] { CbnmBancoChange(); }));
    connect(CbxTPCobranca, &QComboBox::currentIndexChanged, this, zv::guardado(this, [this] { CbxTPCobrancaChange(); }));
    connect(BtnConfirmar, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnConfirmarClick(); }));
    connect(BtnCancelar, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnCancelarClick(); }));

    setTabOrder(EdtDinheiro, EdtCredito);
    setTabOrder(EdtCredito, EdtChequeV);
    setTabOrder(EdtChequeV, EdtPix);
    setTabOrder(EdtPix, EdtParcelas);

    // The form lives on its receipt screen: it goes away with it.
    if (entrada)
        connect(entrada, &QObject::destroyed, this, [this] {
            // Cleared first so that the destructor does not enable a screen that is being
            // destroyed. The window is fetched before `delete this`, because afterwards no member
            // may be called.
            m_entrada = nullptr;
            QWidget* janela = janelaMdi();
            delete this;
            delete janela;
        });

    // The newest form takes the place of any earlier one, which is why the closing code compares
    // with `this` before clearing it.
    formUnidade() = this;
    // Created now: the opener sets the freight bill and ICMS ST choices before showing the form.
    cria();
}

// Repeats the release done in FormClose, which covers a form destroyed without being closed. Doing
// it twice is harmless: the pointer is compared first and enabling an enabled screen changes
// nothing.
TFrmMovCaixaE::~TFrmMovCaixaE()
{
    // The controls go away after this body: no focus change may reach the form's handlers then.
    disconnect(qApp, nullptr, this, nullptr);
    if (formUnidade() == this)
        formUnidade() = nullptr;
    if (m_entrada)
        m_entrada->setEnabled(true);
}

// Read from the receipt screen at each call, not cached, so the plan follows what that screen
// shows.
zv::Currency TFrmMovCaixaE::totalNota() const { return moedaDe(FrmEntradas->EdtTotal); }

void TFrmMovCaixaE::FormCreate()
{
    TFrmMoCaixa::FormCreate();
    const zv::Currency bonificados = totalItensBonificados(FrmEntradas->listaItens);
    // The exclusion is offered only with option '1' and when there are bonus items. Otherwise the
    // box stays hidden and unchecked, so dadosPlano reports no exclusion.
    const bool mostraBonificacao = bonificados > zv::Currency() && m_opcao == QLatin1Char('1');
    chbxBonificacao->setVisible(mostraBonificacao);
    lblBonificacao->setVisible(mostraBonificacao);

    const QSqlDatabase db = TTelaMdi::db();
    cbxCentroCusto->addItems(centrosCustoDebito(db));
    // With no ICMS ST value there is nothing to choose, and the group stays on its initial choice;
    // the freight box below follows the same rule with the freight value.
    RGSubstituto->setEnabled(moedaDe(FrmEntradas->EdtIcmsSub) != zv::Currency());
    CheckBox1->setChecked(false);
    CheckBox1->setEnabled(moedaDe(FrmEntradas->EdtVlFreteCon) != zv::Currency());
    cbxCentroCusto->setCurrentIndex(IndiceComboPorCodigo(cbxCentroCusto, centroCustoDoTipo(FrmEntradas->CbxTipo->currentIndex())));

    // Only these options carry a charge type; the others hide the combo and leave its code empty.
    if (m_opcao == QLatin1Char('3') || m_opcao == QLatin1Char('4') || m_opcao == QLatin1Char('5')) {
        QList<PessoaLista> tipos = tiposCobranca(db);
        // Equal names are ordered by code, so two entries with the same name and codes 2 and 7
        // list 2 first. Without that the order of ties would be undefined, as std::sort is not
        // stable.
        std::sort(tipos.begin(), tipos.end(), [](const PessoaLista& a, const PessoaLista& b) {
            const int c = zv::db::comparaNaOrdem(a.nome, b.nome);
            return c != 0 ? c < 0 : a.codigo < b.codigo;
        });
        {
            // The first item added to an empty combo becomes current and would fire the change
            // handler; the blocker holds that back until the index is -1 again.
            const QSignalBlocker bloqueio(CbxTPCobranca);
            for (const PessoaLista& t : tipos)
                CbxTPCobranca->addItem(t.nome, t.codigo);
            CbxTPCobranca->setCurrentIndex(-1);
        }
        // findText gives -1 when the text is not in the list, which leaves nothing selected.
        CbxTPCobranca->setCurrentIndex(CbxTPCobranca->findText(QStringLiteral("DUPLICATA")));
        // Called directly because selecting -1 over -1 emits no signal; this way the hidden code
        // matches the combo in both cases.
        CbxTPCobrancaChange();
    } else {
        CbxTPCobranca->hide();
        lblTPCobranca->hide();
        EdtCdCobranca->clear();
    }
    {
        // Keeps the filling from loading accounts; they are queried only once a bank is picked.
        const QSignalBlocker bloqueio(CbnmBanco);
        CbnmBanco->addItems(bancosComConta(db));
        CbnmBanco->setCurrentIndex(-1);
    }
}

// Replaces the base's layout, so the base's controls must be placed here as well as this form's
// own.
void TFrmMovCaixaE::dispoeControles()
{
    auto* pessoa = new QGridLayout;
    pessoa->addWidget(StPessoa, 0, 0);
    pessoa->addWidget(StaticText1, 0, 1);
    pessoa->addWidget(CbxPessoa, 1, 0);
    pessoa->addWidget(CbxCdPessoa, 1, 1);
    pessoa->setColumnStretch(0, 1);

    auto* valores = new QGridLayout;
    int linha = 0;
    // The row comes from a counter, so inserting a pair moves the later ones down. Cash gets row 0
    // and the day step row 6, which leaves `linha` at 7 for the stretch below.
    for (auto [r, c] : {std::pair<QLabel*, QLineEdit*>{StaticText3, EdtDinheiro}, {StaticText2, EdtCredito}, {StaticText4, EdtChequeV},
                        {StaticText6, EdtPix}, {StaticText5, EdtChequeP}, {StaticText8, EdtParcelas}, {StaticText9, EdtVencto}}) {
        valores->addWidget(r, linha, 0);
        c->setMaximumWidth(110);
        valores->addWidget(c, linha++, 1);
    }
    valores->setRowStretch(linha, 1);

    auto* lado = new QGridLayout;
    lado->addWidget(RGSubstituto, 0, 0, 1, 2);
    lado->addWidget(CheckBox1, 1, 0, 1, 2);
    lado->addWidget(lblCentroCusto, 2, 0);
    lado->addWidget(cbxCentroCusto, 2, 1);
    lado->addWidget(lblTPCobranca, 3, 0);
    lado->addWidget(CbxTPCobranca, 3, 1);
    lado->addWidget(lblBanco, 4, 0);
    lado->addWidget(CbnmBanco, 4, 1);
    lado->addWidget(lblConta, 5, 0);
    lado->addWidget(CbConta, 5, 1);
    auto* bonificacao = new QHBoxLayout;
    bonificacao->addWidget(chbxBonificacao);
    bonificacao->addWidget(lblBonificacao);
    bonificacao->addStretch();
    lado->addLayout(bonificacao, 6, 0, 1, 2);
    lado->setRowStretch(7, 1);

    auto* meio = new QHBoxLayout;
    meio->addLayout(valores);
    meio->addSpacing(12);
    meio->addLayout(lado, 1);

    auto* botoes = new QHBoxLayout;
    // This label and the code field are hidden and only hold data; a layout gives hidden widgets
    // no space.
    botoes->addWidget(LblLancto);
    botoes->addWidget(EdtCdCobranca);
    botoes->addStretch();
    botoes->addWidget(BtnConfirmar);
    botoes->addWidget(BtnCancelar);

    auto* v = new QVBoxLayout(this);
    v->addLayout(pessoa);
    v->addLayout(meio);
    v->addWidget(SgParcelas, 1);
    v->addLayout(botoes);
    SgParcelas->setMinimumHeight(150);
    Bevel1->hide();
    Image1->hide();
}

// A window gets a show event each time it is shown again, and running FormShow then would reset
// the person combos and repeat the XML question.
void TFrmMovCaixaE::showEvent(QShowEvent* e)
{
    TFrmMoCaixa::showEvent(e);
    if (m_mostrada)
        return;
    // Set before FormShow, which may open a message box: a show event arriving meanwhile, or an
    // error raised inside, does not run it a second time.
    m_mostrada = true;
    zv::protege(this, [this] { FormShow(); });
}

void TFrmMovCaixaE::ConfiguraOpcao()
{
    // Option '4', for example, puts "A Prazo" in LblLancto and "Parcelado R$" on the remainder
    // field.
    for (const OpcaoCaixaE& o : OpcoesCaixaE)
        if (o.letra == m_opcao) {
            LblLancto->setText(QString::fromUtf8(o.nome));
            StaticText5->setText(QString::fromUtf8(o.resto));
        }
    for (QLineEdit* e : {EdtDinheiro, EdtChequeV, EdtCredito, EdtPix})
        e->setEnabled(true);
    // With option '1' both fields stay disabled, yet dadosPlano still parses them, so they must go
    // on holding whole numbers.
    const bool parcelas = m_opcao != QLatin1Char('1');
    EdtParcelas->setEnabled(parcelas);
    EdtVencto->setEnabled(parcelas);
    // While the lists are refilled the two combos differ in length, and the handlers that keep
    // them in step by index must not run. The blockers last until the method ends.
    const QSignalBlocker b1(CbxPessoa), b2(CbxCdPessoa);
    CbxPessoa->clear();
    CbxCdPessoa->clear();
    if (m_opcao == QLatin1Char('2')) {
        // The card administrator is chosen; the code follows the name.
        StPessoa->setText(QStringLiteral("Selecione o cartão"));
        for (const PessoaLista& p : administradorasCartao(TTelaMdi::db())) {
            CbxPessoa->addItem(p.nome);
            CbxCdPessoa->addItem(QString::number(p.codigo));
        }
        // No card is preselected, so the user has to pick one; only the name combo is enabled.
        CbxPessoa->setCurrentIndex(-1);
        CbxCdPessoa->setCurrentIndex(-1);
        CbxPessoa->setEnabled(true);
        CbxPessoa->setFocus();
    } else {
        // The single item becomes the current one, so getFinanceiro reads the receipt's supplier
        // code from the combo.
        CbxPessoa->addItem(FrmEntradas->CbxNome->currentText());
        CbxCdPessoa->addItem(FrmEntradas->CbxCdNome->currentText());
    }
}

// The option is applied first, since the fields must be enabled before they can take the focus.
// Answering no to the import goes on to the computed plan.
void TFrmMovCaixaE::FormShow()
{
    ConfiguraOpcao();
    vFinanceiroImportado = false;
    if (FrmEntradas->isImportacaoXML && m_opcao == QLatin1Char('4')
        && zv::mensagens().pergunta(QStringLiteral("Deseja importar as faturas(financeiro) do xml?"))) {
        importaFaturas();
        return;
    }
    PreencheStGrid();
    // With a card, ConfiguraOpcao has already put the focus on the card list, and it should stay
    // there.
    if (m_opcao != QLatin1Char('2'))
        EdtDinheiro->setFocus();
}

void TFrmMovCaixaE::importaFaturas()
{
    // Raised before reading, so that no field exit meanwhile can make PreencheStGrid overwrite the
    // imported rows.
    vFinanceiroImportado = true;
    BtnConfirmar->setEnabled(true);
    try {
        const LeitorFaturas& leitor = retornaFaturas();
        if (!leitor)
            throw zv::Erro(QStringLiteral("Fatura(s) não encontrada(s) no xml."));
        leitor(FrmEntradas->ArquivoXML, SgParcelas, EdtChequeP, EdtDinheiro, EdtChequeV, EdtPix, FrmEntradas->acrescimoFaturas());
    } catch (const std::exception&) {
        zv::mensagens().erro(QStringLiteral("Fatura(s) não encontrada(s) no xml."));
        // Back to typing the payment: the grid is rebuilt from the fields (nothing half-read stays).
        vFinanceiroImportado = false;
        // Works only because the flag was lowered just before; with it set, PreencheStGrid returns
        // at once.
        PreencheStGrid();
        EdtDinheiro->setFocus();
        return;
    }
    // Counts only filled rows, so an empty row in between does not inflate the installment count
    // that getFinanceiro later reads.
    int linhas = 0;
    for (int l = 1; l < LinhasGrid(SgParcelas); ++l)
        linhas += linhaComParcela(l) ? 1 : 0;
    EdtParcelas->setText(QString::number(linhas));
    const zv::Currency resto = valorDoCampo(EdtChequeP);
    // The bills cover the whole total, for instance 1.000,00 of 1.000,00, so the ICMS ST is
    // already within them and the two separate choices are closed.
    if (resto == totalNota()) {
        desabilitaCampos();
        RGSubstituto->setItemIndex(SubstitutoNasParcelas);
        RGSubstituto->habilitaItem(SubstitutoAgora, false);
        RGSubstituto->habilitaItem(SubstitutoDepois, false);
    } else if (resto < totalNota()) {
        desabilitaCampos();
        // The bills fall short, say 900,00 of 1.000,00, so the ICMS ST may not be added to the
        // installments: paying it now is preselected and later stays available.
        RGSubstituto->setItemIndex(SubstitutoAgora);
        RGSubstituto->habilitaItem(SubstitutoNasParcelas, false);
    }
    BtnConfirmar->setFocus();
}

void TFrmMovCaixaE::desabilitaCampos()
{
    // Disabled fields keep their text, which getFinanceiro still reads.
    for (QLineEdit* e : {EdtDinheiro, EdtCredito, EdtChequeV, EdtChequeP, EdtPix, EdtParcelas, EdtVencto})
        e->setEnabled(false);
}

// Raises when the installment count or the day step is not a whole number. PreencheStGrid calls it
// before clearing anything, so the rows on screen survive such an error.
DadosPlano TFrmMovCaixaE::dadosPlano() const
{
    DadosPlano d;
    d.opcao = m_opcao;
    d.total = totalNota();
    d.icmsST = moedaDe(FrmEntradas->EdtIcmsSub);
    d.bonificados = totalItensBonificados(FrmEntradas->listaItens);
    d.excluiBonificacao = chbxBonificacao->isChecked();
    d.opcaoSubstituto = RGSubstituto->ItemIndex();
    d.dinheiro = valorDoCampo(EdtDinheiro);
    d.credito = valorDoCampo(EdtCredito);
    d.chequeVista = valorDoCampo(EdtChequeV);
    d.pix = valorDoCampo(EdtPix);
    d.qtdParcelas = inteiroDoCampo(EdtParcelas, QStringLiteral("a quantidade de parcelas"));
    d.diasVencimento = inteiroDoCampo(EdtVencto, QStringLiteral("os dias entre os vencimentos"));
    d.nrNota = FrmEntradas->EdtLancto->text().trimmed();
    d.emissao = FrmEntradas->DtEmissao->date();
    return d;
}

void TFrmMovCaixaE::PreencheStGrid()
{
    // Imported rows are the supplier's own and must not be replaced by computed ones.
    if (vFinanceiroImportado)
        return;
    const PlanoParcelas p = MontaPlano(dadosPlano());
    // ConfereParcelas and getFinanceiro read the remainder back from this field, so it must be
    // written with each new plan.
    EdtChequeP->setText(TextoValor(p.resto));
    LimpaGrid(SgParcelas);
    // One title row plus the installments: three give 4 rows. With none, 2 rows remain, so an
    // empty row always stands below the titles.
    DefineLinhasGrid(SgParcelas, std::max<int>(p.linhas.size(), 1) + 1);
    int l = 1;
    for (const LinhaParcela& linha : p.linhas) {
        defineCelula(0, l, linha.parc);
        defineCelula(1, l, linha.documento);
        defineCelula(2, l, TextoValor(linha.valor));
        defineCelula(3, l, linha.vencimento.toString(FormatoDataParcela));
        defineCelula(4, l, linha.obs);
        ++l;
    }
    // When the plan asks to keep the button's state, it stays as an earlier step left it.
    if (!p.mantemConfirma)
        BtnConfirmar->setEnabled(p.confirma);
}

bool TFrmMovCaixaE::ConfereParcelas()
{
    QList<zv::Currency> valores;
    // Empty rows are included on purpose: position 0 in the list is grid row 1, and skipping a row
    // would break the mapping used to write the correction back.
    for (int l = 1; l < LinhasGrid(SgParcelas); ++l)
        valores.append(ValorCampo(celula(2, l)));
    DadosPlano d = dadosPlano();
    // The qualified name is needed, as the member of the same name hides the free function here.
    const Conferencia c = zv::recebimento::ConfereParcelas(d, valorDoCampo(EdtChequeP), valores, vFinanceiroImportado);
    if (c.primeira)
        defineCelula(2, 1 + c.linha, TextoValor(*c.primeira));
    return c.ok;
}

// The date must exist in the calendar: "31/02/2024" fails, as does an empty text. Blanks around it
// are ignored.
bool TFrmMovCaixaE::ValidarData(const QString& data) { return QDate::fromString(data.trimmed(), FormatoDataParcela).isValid(); }

bool TFrmMovCaixaE::confereMeios(QLineEdit* campo)
{
    const DadosPlano d = dadosPlano();
    // Rounded to two places before comparing. With a total of 100,00, cash of 80,00 and a cheque
    // of 30,00 make 110,00, so the cheque goes back to 0,00 and the cash stays. A sum equal to the
    // total is accepted.
    if (SomaMeios(d).arredondaFormatado(2) > d.total) {
        campo->setText(QStringLiteral("0,00"));
        EdtDinheiro->setFocus();
        return false;
    }
    return true;
}

void TFrmMovCaixaE::EdtDinheiroExit()
{
    TFrmMoCaixa::EdtDinheiroExit();
    PreencheStGrid();
}

void TFrmMovCaixaE::EdtChequeVExit()
{
    // The order matters: the base normalises the text, the check may reset it to 0,00, and only
    // then is the remainder computed from the final value.
    TFrmMoCaixa::EdtChequeVExit();
    confereMeios(EdtChequeV);
    PreencheStGrid();
}

void TFrmMovCaixaE::EdtCreditoExit()
{
    const zv::Currency credito = valorDoCampo(EdtCredito);
    mostraValor(EdtCredito, credito);
    if (credito > zv::Currency()) {
        // Uses the code on the receipt screen, because with option '2' this form's own combo lists
        // card administrators instead of the supplier.
        const zv::Currency saldo = TCreditoFornecedor::saldo(FrmEntradas->CbxCdNome->currentText().toInt());
        // With a balance of 50,00, a credit of 50,00 passes and 80,00 is refused.
        if (credito > saldo) {
            zv::mensagens().informa(QStringLiteral("Crédito insuficiente. Valor de crédito disponível : R$ ") + TextoValor(saldo));
            EdtCredito->setText(QStringLiteral("0,00"));
            EdtCredito->selectAll();
            EdtCredito->setFocus();
            // The grid is not rebuilt yet; the focus is back on the field, and leaving it again
            // runs this handler with 0,00.
            return;
        }
    }
    confereMeios(EdtCredito);
    PreencheStGrid();
}

void TFrmMovCaixaE::EdtPixExit()
{
    mostraValor(EdtPix, valorDoCampo(EdtPix));
    PreencheStGrid();
}

void TFrmMovCaixaE::EdtParcelasExit() { PreencheStGrid(); }

void TFrmMovCaixaE::EdtVenctoExit()
{
    // Text that is not a number converts to 0, so it is treated like 0 or a negative step: the
    // focus returns to the field and the grid keeps its rows.
    if (EdtVencto->text().trimmed().toInt() > 0)
        PreencheStGrid();
    else
        EdtVencto->setFocus();
}

void TFrmMovCaixaE::SgParcelasExit() { ConfereParcelas(); }

void TFrmMovCaixaE::CbnmBancoChange()
{
    // Cleared before the check, so the accounts of the previous bank never remain when no bank is
    // selected.
    CbConta->clear();
    if (CbnmBanco->currentIndex() < 0)
        return;
    CbConta->addItems(contasDoBanco(TTelaMdi::db(), segundoCampoItem(CbnmBanco->currentText())));
}

void TFrmMovCaixaE::CbxTPCobrancaChange()
{
    // The code travels as the item's data. With nothing selected the field is emptied, which
    // getFinanceiro turns into -1.
    EdtCdCobranca->setText(CbxTPCobranca->currentIndex() >= 0 ? CbxTPCobranca->currentData().toString() : QString());
}

bool TFrmMovCaixaE::SgParcelasPreparaEditor(int coluna, QLineEdit* editor) const
{
    // Answered before the import check, so the note can be edited even on imported installments.
    if (coluna == 4)
        return true;
    // An installment's amount, as long as the installment keeps it.
    if (coluna == 2)
        ligaNumeroAColuna(editor, TipoNumero::Valor, QStringLiteral("Parcela"), QStringLiteral("vlValor"));
    // Imported installments keep the supplier's values (unless the receipt carries a surcharge).
    if (vFinanceiroImportado)
        return FrmEntradas->acrescimoFaturas() > 0;
    return true;
}

QList<TParcela> TFrmMovCaixaE::getParcelas(const TEntrada& nota) const
{
    QList<TParcela> r;
    for (int l = 1; l < LinhasGrid(SgParcelas); ++l) {
        // Skips an empty row but goes on: with rows 1 and 3 filled and row 2 empty, both
        // installments are returned.
        if (!linhaComParcela(l))
            continue;
        TParcela p;
        p.setlancamento(nota.nrNota());
        p.setpessoa(nota.Pessoa());
        p.setemissao(nota.dtEmissao().date());
        // Text that does not match the format gives an invalid date without an error; ValidarData
        // is the test for that.
        p.setvencimento(QDate::fromString(celula(3, l).trimmed(), FormatoDataParcela));
        p.setdocumento(celula(1, l));
        p.setvalor(zv::Currency::paraQuatroCasas(numeroDe(celula(2, l))));
        p.setobservacao(celula(4, l));
        p.setparcela(celula(0, l));
        r.append(p);
    }
    return r;
}

TFinanceiro TFrmMovCaixaE::getFinanceiro(const TEntrada& nota) const
{
    TFinanceiro f;
    bool ok = false;
    const int cobranca = EdtCdCobranca->text().trimmed().toInt(&ok);
    // -1 stands for no charge type, so an empty code is not mistaken for code 0.
    f.setcdCobranca(ok ? cobranca : -1);
    f.setcdFornecedor(CbxCdPessoa->currentText().toInt());
    f.setopcaoPagamentoICMSST(RGSubstituto->ItemIndex());
    f.setvlDinheiro(valorDoCampo(EdtDinheiro));
    f.setvlPix(valorDoCampo(EdtPix));
    f.setvlCredito(valorDoCampo(EdtCredito));
    f.setvlChequeVista(valorDoCampo(EdtChequeV));
    f.setvlChequePrazo(valorDoCampo(EdtChequeP));
    // Unlike dadosPlano, this conversion does not raise: text that is not a number becomes 0, here
    // and in the day step.
    f.setnrQtdParcelas(EdtParcelas->text().trimmed().toInt());
    f.setnrDiasVencimento(EdtVencto->text().trimmed().toInt());
    f.setParcelas(getParcelas(nota));
    f.setConhecimento(FrmEntradas->financeiro.Conhecimento());
    f.setICMSSubstituto(FrmEntradas->financeiro.ICMSSubstituto());
    // Gives 0 when no cost centre is selected.
    f.setcdCentroCusto(segundoCampoItem(cbxCentroCusto->currentText()));
    return f;
}

void TFrmMovCaixaE::BtnCancelarClick() { fecha(); }

// Released at closing and not left to the destructor, so formAberto gives null and the receipt
// screen is usable even while the object still exists.
void TFrmMovCaixaE::FormClose()
{
    TFrmMoCaixa::FormClose();
    if (formUnidade() == this)
        formUnidade() = nullptr;
    if (m_entrada)
        m_entrada->setEnabled(true);
}

#include "moc_MoCaixaE.cpp"
