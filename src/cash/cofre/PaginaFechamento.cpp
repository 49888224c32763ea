#include "cash/cofre/PaginaFechamento.h"
#include "platform/core/NumeroDigitado.h"

#include "cash/resumos/ResumoCaixa.h"
#include "platform/db/CopiaRegistro.h"

#include "frame/data/Conexoes.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/CampoNumero.h"
#include "frame/forms/PecasTela.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/core/Erro.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"
#include "platform/ui/Mensagens.h"
#include "platform/ui/SaidaCampo.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace zv::caixa {

namespace {

// This entry carries no code in its item data, so ComboBox1Change recognises it by comparing the
// text.
const QString ItemTodos = QStringLiteral("<Todos>");

QString zeroFech() { return QStringLiteral("0,00"); }

// Boxes start at "0,00" because lidoValor reads some of them back as amounts before any import.
// Read-only boxes take no focus, so Tab goes past the computed figures; only the two received
// amounts are created with leitura false.
QLineEdit* campoValor(QWidget* pai, const char* nome, bool leitura = true)
{
    auto* e = new QLineEdit(zeroFech(), pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(leitura);
    if (leitura)
        e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(120);
    return e;
}

QString textoValor(zv::Currency v) { return v.formata(2); }

// A typed amount; one that is no amount is refused naming its box, never read as 0.
zv::Currency lidoValor(const QLineEdit* e) { return zv::moedaDigitada(e->text(), NomeCampo(e)); }

// One group ("Lançamentos no ECF" or "Lançamentos na Zivavideze"): rows of cash and cheques.
QGroupBox* grupoFechamento(QWidget* pai, const char* nome, const QString& titulo, const QString& movimento,
                 std::initializer_list<QLineEdit*> campos)
{
    auto* g = new QGroupBox(titulo, pai);
    g->setObjectName(QString::fromLatin1(nome));
    auto* l = new QGridLayout(g);
    l->addWidget(RotuloTela(QStringLiteral("Dinheiro"), g, true), 0, 1);
    l->addWidget(RotuloTela(QStringLiteral("Cheque"), g, true), 0, 2);
    const QStringList linhas = {QStringLiteral("(+) Abertura / Suprimento"), QStringLiteral("(-) Sangria"), movimento,
                                QStringLiteral("(=) Saldo a Transportar")};
    // The boxes are consumed in pairs, cash then cheque, one pair for each of the four rows, so
    // the list must hold exactly eight in that order. The iterator isn't checked against the end.
    // For i = 1 the third and fourth boxes land on grid row 2, as row 0 holds the headings.
    auto it = campos.begin();
    for (int i = 0; i < linhas.size(); ++i) {
        l->addWidget(RotuloTela(linhas[i], g, i == 3), i + 1, 0);
        QLineEdit* d = *it++;
        QLineEdit* c = *it++;
        // The boxes were created as children of the page; from here on the group owns them.
        d->setParent(g);
        c->setParent(g);
        l->addWidget(d, i + 1, 1);
        l->addWidget(c, i + 1, 2);
    }
    return g;
}

} // namespace

// The two functions given to m_resumo read the summary and show it. They use Edit15 and DtData1 at
// the time of the call, not of the construction, so no load may be asked of m_resumo before the
// body below has created both widgets.
TPaginaFechamento::TPaginaFechamento(QWidget* parent)
    : QWidget(parent)
    , m_resumo([this](const QSqlDatabase& db) { return TDAOResumoCaixa::le(db, Edit15->text().trimmed().toInt(), DtData1->date()); },
               [this](const std::optional<ResumoDia>& r) { mostraResumo(r); })
{
    setObjectName(QStringLiteral("PaginaFechamento"));
    DtData1 = CampoDataTela(this, "DtData1");
    DtData1->setDate(zv::db::Relogio::agoraEstacao().date());
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMinimumWidth(240);
    Edit15 = new QLineEdit(this);
    Edit15->setObjectName(QStringLiteral("Edit15"));
    Edit15->setReadOnly(true);
    Edit15->setFocusPolicy(Qt::NoFocus);
    Edit15->setMaximumWidth(80);

    Edit1 = campoValor(this, "Edit1"), Edit4 = campoValor(this, "Edit4"), Edit5 = campoValor(this, "Edit5"), Edit6 = campoValor(this, "Edit6");
    Edit8 = campoValor(this, "Edit8"), Edit7 = campoValor(this, "Edit7"), LblLED = campoValor(this, "LblLED"), LblLEC = campoValor(this, "LblLEC");
    Edit9 = campoValor(this, "Edit9"), Edit12 = campoValor(this, "Edit12"), Edit10 = campoValor(this, "Edit10"), Edit13 = campoValor(this, "Edit13");
    Edit11 = campoValor(this, "Edit11"), Edit14 = campoValor(this, "Edit14"), LblLRD = campoValor(this, "LblLRD"), LblLRC = campoValor(this, "LblLRC");
    Edit16 = campoValor(this, "Edit16", false);
    Edit17 = campoValor(this, "Edit17", false);
    zv::aoSairDoCampo(Edit16, [this] { recebidoExit(Edit16); });
    zv::aoSairDoCampo(Edit17, [this] { recebidoExit(Edit17); });

    LblDinheiro = RotuloTela(QStringLiteral("Diferença"), this, true);
    LblDinheiro->setObjectName(QStringLiteral("LblDinheiro"));
    LblCheque = RotuloTela(QStringLiteral("Diferença"), this, true);
    LblCheque->setObjectName(QStringLiteral("LblCheque"));
    Label63 = RotuloTela(zeroFech(), this, true);
    Label63->setObjectName(QStringLiteral("Label63"));
    Label64 = RotuloTela(zeroFech(), this, true);
    Label64->setObjectName(QStringLiteral("Label64"));

    BtnResumo = BotaoTela(this, "BtnResumo", QStringLiteral("Salvar Resumo"));
    BtnResumo->setEnabled(false);
    BtnResumo->setToolTip(QStringLiteral("Salva para conferência futura, os valores entregues pelo operador de caixa e o "
                                         "registrado pelo sistema."));
    Button1 = BotaoTela(this, "Button1", QStringLiteral("Importar Lançamentos"));
    Button2 = BotaoTela(this, "Button2", QStringLiteral("Atualizar Saldos no Cofre"));
    Button2->setEnabled(false);

    Memo3 = new QPlainTextEdit(this);
    Memo3->setObjectName(QStringLiteral("Memo3"));
    Memo3->setReadOnly(true);
    Memo3->setFocusPolicy(Qt::NoFocus);
    Memo3->setMaximumHeight(110);
    Memo3->setPlainText(
        QStringLiteral(" \n   --> Utilize a opção para importar os lançamentos, do dia, de todos os usuários e atualizar o "
                       "caixa da empresa.\n   --> O botão 'Importa Lançamentos' serve para que você visualize a movimentação "
                       "financeira, 'Dinheiro e Cheque' de todos os usuários do sistema no dia.\n   --> O botão 'Atualizar "
                       "Saldos no Cofre' serve para que você grave a movimentação do dia no cofre da empresa.  Atenção, antes "
                       "de clicar neste botão você deverá clicar no botão 'Importa Lançamentos'.\n"));

    auto* topo = new QHBoxLayout;
    topo->addWidget(RotuloCampo(this, "Label50", QStringLiteral("Data"), DtData1));
    topo->addWidget(DtData1);
    topo->addWidget(RotuloCampo(this, "Label51", QStringLiteral("Operador de caixa"), ComboBox1));
    topo->addWidget(ComboBox1);
    topo->addWidget(RotuloCampo(this, "Label52", QStringLiteral("Código"), Edit15));
    topo->addWidget(Edit15);
    topo->addWidget(Button1);
    topo->addStretch();

    auto* grupos = new QHBoxLayout;
    grupos->addWidget(grupoFechamento(this, "GroupBox1", QStringLiteral("Lançamentos no ECF"), QStringLiteral("(+) Vendas"),
                            {Edit1, Edit4, Edit5, Edit6, Edit8, Edit7, LblLED, LblLEC}));
    grupos->addWidget(grupoFechamento(this, "GroupBox2", QStringLiteral("Lançamentos na Zivavideze"),
                            QStringLiteral("(+) Recebimentos - Pagamentos"),
                            {Edit9, Edit12, Edit10, Edit13, Edit11, Edit14, LblLRD, LblLRC}));
    grupos->addStretch();

    auto* recebidos = new QGroupBox(QStringLiteral("Valores recebidos do operador de caixa"), this);
    recebidos->setObjectName(QStringLiteral("GroupBox3"));
    auto* r = new QGridLayout(recebidos);
    r->addWidget(RotuloCampo(recebidos, "Label60", QStringLiteral("Dinheiro"), Edit16), 0, 0);
    r->addWidget(RotuloCampo(recebidos, "Label61", QStringLiteral("Cheque"), Edit17), 0, 1);
    r->addWidget(Edit16, 1, 0);
    r->addWidget(Edit17, 1, 1);
    ligaNumeroAColuna(Edit16, TipoNumero::Valor, QStringLiteral("ResumoCaixa"), QStringLiteral("VlRecbDin"));
    ligaNumeroAColuna(Edit17, TipoNumero::Valor, QStringLiteral("ResumoCaixa"), QStringLiteral("VlRecbCheque"));
    r->addWidget(LblDinheiro, 2, 0);
    r->addWidget(LblCheque, 2, 1);
    r->addWidget(Label63, 3, 0);
    r->addWidget(Label64, 3, 1);
    for (QWidget* w : {static_cast<QWidget*>(Edit16), static_cast<QWidget*>(Edit17), static_cast<QWidget*>(LblDinheiro),
                       static_cast<QWidget*>(LblCheque), static_cast<QWidget*>(Label63), static_cast<QWidget*>(Label64)})
        w->setParent(recebidos);
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(recebidos);
    auto* botoes = new QVBoxLayout;
    botoes->addWidget(BtnResumo);
    botoes->addWidget(Button2);
    botoes->addStretch();
    baixo->addLayout(botoes);
    baixo->addStretch();

    auto* l = new QVBoxLayout(this);
    l->addLayout(topo);
    l->addLayout(grupos);
    l->addLayout(baixo);
    l->addWidget(Memo3);
    l->addStretch();

    m_estado.mudaDia(DtData1->date());
    defineOperadores({});
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    connect(DtData1, &QDateEdit::dateChanged, this, [this] { DtData1Change(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(BtnResumo, &QPushButton::clicked, this, [this] { SalvaResumoCaixa(); });
}

void TPaginaFechamento::defineOperadores(const QList<ItemCodigo>& operadores)
{
    {
        // Qt selects the first item added to an empty combo box and signals it. Unblocked, each
        // refill would run ComboBox1Change and through reinicia could reset the whole screen, not
        // just this page.
        const QSignalBlocker b(ComboBox1);
        ComboBox1->clear();
        for (const ItemCodigo& o : operadores)
            ComboBox1->addItem(o.nome, o.codigo);
        ComboBox1->addItem(ItemTodos);
        ComboBox1->setCurrentIndex(ComboBox1->count() - 1);
    }
    // A list filled again by the screen: only this page goes back to zero.
    Edit15->clear();
    m_estado.mudaOperador(std::nullopt);
    zera();
}

// Handing the day to the state comes before atualizaBotoes, which reads the state to set Button2.
// The setText calls do not run the exit handlers of Edit16 and Edit17, so "Salvar Resumo" and the
// differences are left to the callers.
void TPaginaFechamento::zera()
{
    for (QLineEdit* e : {Edit1, Edit4, Edit5, Edit6, Edit8, Edit7, LblLED, LblLEC, Edit9, Edit12, Edit10, Edit13, Edit11,
                         Edit14, LblLRD, LblLRC, Edit16, Edit17})
        e->setText(zeroFech());
    m_estado.mudaDia(DtData1->date());
    atualizaBotoes();
}

void TPaginaFechamento::reinicia()
{
    if (zeraTela)
        zeraTela();
    else
        zera();
}

void TPaginaFechamento::atualizaBotoes()
{
    // The carrying is offered only for the import of "<Todos>" of the day shown.
    Button2->setEnabled(m_estado.podeTransportar());
}

void TPaginaFechamento::ComboBox1Change()
{
    const int i = ComboBox1->currentIndex();
    const bool umOperador = i >= 0 && ComboBox1->itemText(i) != ItemTodos;
    Edit15->setText(umOperador ? QString::number(ComboBox1->itemData(i).toInt()) : QString());
    m_estado.mudaOperador(umOperador ? std::optional<int>(ComboBox1->itemData(i).toInt()) : std::nullopt);
    reinicia();
    carregaResumo();
    HabilitaSalvarResumo();
}

// The reset passes the new day to the state and zeroes the boxes, so it must precede the load that
// fills the received amounts again.
void TPaginaFechamento::DtData1Change()
{
    reinicia();
    carregaResumo();
}

void TPaginaFechamento::carregaResumo()
{
    if (Edit15->text().trimmed().isEmpty())
        m_resumo.esquece();
    else
        m_resumo.carrega(ConexaoAtual(), false);
}

// Called by m_resumo, not directly by the handlers. Filling the boxes by setText triggers no exit
// handler, so the button and the check are refreshed here. ConfereValores runs last, and its
// differences replace the zeros HabilitaSalvarResumo may have just written.
void TPaginaFechamento::mostraResumo(const std::optional<ResumoDia>& resumo)
{
    Edit16->setText(resumo ? textoValor(resumo->dinheiroRecebido) : zeroFech());
    Edit17->setText(resumo ? textoValor(resumo->chequeRecebido) : zeroFech());
    HabilitaSalvarResumo();
    ConfereValores();
}

QString TPaginaFechamento::nomeResumo() const
{
    return TDAOResumoCaixa::nome(Edit15->text().trimmed().toInt(), DtData1->date());
}

// The four balances come from the import's own functions, not from adding up the boxes. They are
// written with two decimals, and ConfereValores and SalvaResumoCaixa later work from these texts,
// so both use the amounts as displayed.
void TPaginaFechamento::mostraImportacao(const ImportacaoFechamento& f)
{
    Edit1->setText(textoValor(f.ecf.aberturaDinheiro));
    Edit4->setText(textoValor(f.ecf.aberturaCheque));
    Edit5->setText(textoValor(f.ecf.sangriaDinheiro));
    Edit6->setText(textoValor(f.ecf.sangriaCheque));
    Edit8->setText(textoValor(f.ecf.movimentoDinheiro));
    Edit7->setText(textoValor(f.ecf.movimentoCheque));
    LblLED->setText(textoValor(f.ecf.saldoDinheiro()));
    LblLEC->setText(textoValor(f.ecf.saldoCheque()));
    Edit9->setText(textoValor(f.retaguarda.aberturaDinheiro));
    Edit12->setText(textoValor(f.retaguarda.aberturaCheque));
    Edit10->setText(textoValor(f.retaguarda.sangriaDinheiro));
    Edit13->setText(textoValor(f.retaguarda.sangriaCheque));
    Edit11->setText(textoValor(f.retaguarda.movimentoDinheiro));
    Edit14->setText(textoValor(f.retaguarda.movimentoCheque));
    LblLRD->setText(textoValor(f.retaguarda.saldoDinheiro()));
    LblLRC->setText(textoValor(f.retaguarda.saldoCheque()));
}

// The page is cleared before the read, so an import that throws leaves zeros and not the previous
// figures. The summary is loaded after the import to refill the received boxes the reset emptied.
// atualizaBotoes has to follow importa, because the import is what can make the carrying
// available.
void TPaginaFechamento::Button1Click()
{
    reinicia();
    // The amounts imported and the summary they are saved over, of one read.
    const zv::db::LeituraUnica leitura(ConexaoAtual());
    mostraImportacao(m_estado.importa(ConexaoAtual()));
    carregaResumo();
    atualizaBotoes();
    ConfereValores();
}

// When the text is no amount, the zv::Erro raised by valorDoCampo leaves before the box is
// rewritten, and the button and the differences stay as they were.
void TPaginaFechamento::recebidoExit(QLineEdit* campo)
{
    mostraValor(campo, valorDoCampo(campo));
    HabilitaSalvarResumo();
    ConfereValores();
}

void TPaginaFechamento::HabilitaSalvarResumo()
{
    const bool pode = podeSalvarResumo(Edit15->text(), Edit16->text(), Edit17->text());
    BtnResumo->setEnabled(pode);
    // A received box still holding a text that is no amount leaves the differences as they were,
    // beside the verdict the conference keeps until the box is corrected.
    bool legiveis = true;
    try {
        valorDoCampo(Edit16);
        valorDoCampo(Edit17);
    } catch (const zv::Erro&) {
        legiveis = false;
    }
    if (!pode && legiveis) {
        Label63->setText(zeroFech());
        Label64->setText(zeroFech());
    }
}

void TPaginaFechamento::SalvaResumoCaixa()
{
    // The first box refused ends the save, before any summary is built.
    if (!ConfereValorCampo(Edit16) || !ConfereValorCampo(Edit17))
        return;
    ResumoDia r;
    r.cdPessoa = Edit15->text().trimmed().toInt();
    r.dia = DtData1->date();
    // The system's side is the sum of both groups' balances: 120,00 in LblLED and 30,00 in LblLRD
    // give 150,00 in cash.
    r.dinheiroSistema = lidoValor(LblLED) + lidoValor(LblLRD);
    r.chequeSistema = lidoValor(LblLEC) + lidoValor(LblLRC);
    r.dinheiroRecebido = valorDoCampo(Edit16);
    r.chequeRecebido = valorDoCampo(Edit17);
    try {
        // Another station saved the same amounts of this operator's summary of the day meanwhile:
        // said, and the received boxes show the summary as stored now, which a new press compares with.
        const bool salvo = m_resumo.salva(
            ConexaoAtual(),
            [&](const std::optional<ResumoDia>& carregado) {
                // The copy loaded earlier goes along with the new row, so that a change made
                // meanwhile can be noticed. The answer is the row as comoGravado gives it, not r
                // itself.
                TDAOResumoCaixa::salvaCopia(ConexaoAtual(), carregado, r);
                return std::optional<ResumoDia>(TDAOResumoCaixa::comoGravado(r));
            },
            nomeResumo());
        if (!salvo)
            return;
    } catch (const std::exception& e) {
        // The page keeps what was typed and the button stays on for another try.
        RegistraErro(QStringLiteral("TFrmCaixa.SalvaResumoCaixa"), zv::detalheDe(e));
        zv::mensagens().erro(QStringLiteral("Não foi possivel salvar os dados!"));
        return;
    }
    zv::mensagens().informa(MensagemLancamentoConfirmado());
    // These setText calls run no exit handler, so the button must be switched off by hand; the
    // differences of the saved summary stay on view.
    Edit16->setText(zeroFech());
    Edit17->setText(zeroFech());
    BtnResumo->setEnabled(false);
}

void TPaginaFechamento::ConfereValores()
{
    // A received amount still waiting to be corrected is never compared as zero: the check stays
    // as it was until the box takes an amount.
    zv::Currency dinheiro, cheque;
    // Both boxes are read before any label is touched, so one unreadable cheque amount also holds
    // back the cash check.
    try {
        dinheiro = valorDoCampo(Edit16);
        cheque = valorDoCampo(Edit17);
    } catch (const zv::Erro&) {
        return;
    }
    const zv::Currency esperadoDinheiro = lidoValor(LblLED) + lidoValor(LblLRD);
    const zv::Currency esperadoCheque = lidoValor(LblLEC) + lidoValor(LblLRC);
    const ConferenciaFechamento c = Confere(esperadoDinheiro, esperadoCheque, dinheiro, cheque);
    Label63->setText(textoValor(c.diferencaDinheiro));
    Label64->setText(textoValor(c.diferencaCheque));
    // The verdict replaces the caption "Diferença" the label started with; any verdict other than
    // Confere is painted red.
    const auto pinta = [](QLabel* rotulo, Veredito v) {
        rotulo->setText(TextoVeredito(v));
        rotulo->setStyleSheet(v == Veredito::Confere ? QStringLiteral("color: black;") : QStringLiteral("color: red;"));
    };
    pinta(LblDinheiro, c.dinheiro);
    pinta(LblCheque, c.cheque);
}

void TPaginaFechamento::Button2Click()
{
    // Both buttons belong to the screen and are null when the page stands alone. They are disabled
    // ahead of the checks, so also when the click ends in a message.
    if (botaoSalvar)
        botaoSalvar->setEnabled(false);
    if (botaoCancelar)
        botaoCancelar->setEnabled(false);
    // A filled code means one operator is selected, while the safe takes the day of all of them.
    if (!Edit15->text().isEmpty()) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, MensagemSelecioneTodos());
        return;
    }
    // Button2 is normally disabled in this case, but the method is public and can be called
    // without the button.
    if (!m_estado.podeTransportar()) {
        zv::mensagens().avisa(QStringLiteral("Importe os lançamentos do dia antes de atualizar os saldos no cofre!"));
        return;
    }
    try {
        m_estado.transporta(ConexaoAtual());
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("TFrmCaixa.Button2Click"), zv::detalheDe(e));
        zv::mensagens().erro(QStringLiteral("Não foi possivel salvar os dados!"));
        return;
    }
    zv::mensagens().informa(MensagemLancamentoConfirmado());
}

} // namespace zv::caixa

#include "moc_PaginaFechamento.cpp"
