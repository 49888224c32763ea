/*
 * Runs the payment dialog of a sale: it splits the total among cash, cards, store credit, cheques,
 * customer credit and transfers until the payment may be confirmed. The payment itself is the
 * shared pagamentoAtual(), which outlives one opening of the dialog; the method dialogs and the
 * card step change it, and the labels and grids are redrawn from it. After a change,
 * atualizaRotulos() refreshes the amounts and tratarBotoes() decides whether the confirm is open.
 * confirma() goes the other way: it checks the texts of the instalment grid, copies them into the
 * payment and marks it confirmed. A card amount not yet confirmed keeps the dialog from closing.
 */
#include "sales/pagamento/dialogos/formPagamento.h"
#include "platform/core/NumeroDigitado.h"

#include "domain/comum/Dominio.h"
#include "frame/forms/CampoColuna.h"
#include "frame/forms/DelegadoNumero.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "frame/shell/Principal.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "sales/pagamento/cheque/cadCheque.h"
#include "sales/pagamento/dialogos/DialogoValor.h"
#include "sales/pagamento/dialogos/LojaPagamento.h"
#include "sales/pagamento/dialogos/PassoCartao.h"
#include "sales/pagamento/dialogos/ResumoPagamento.h"
#include "sales/pagamento/dialogos/TrocoDetalhado.h"
#include "sales/pagamento/dialogos/VendaEmPagamento.h"
#include "sales/pagamento/dialogos/formPagamentoCheque.h"
#include "sales/pagamento/dialogos/formPagamentoCrediario.h"
#include "sales/pagamento/dialogos/formPagamentoCredito.h"
#include "sales/pagamento/dialogos/formPagamentoDinheiro.h"
#include "sales/pagamento/dialogos/formPagamentoTransferencia.h"
#include "sales/pagamento/dialogos/PagamentoDaVenda.h"
#include "sales/pagamento/modelo/Pagamento.h"
#include "platform/ui/EdicaoCaixa.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zv::vendas {

namespace {

const QString Atencao = QStringLiteral("Atenção");
const QString Confirmacao = QStringLiteral("Confirmação");

// Every warning of this dialog goes through here under the same title; callers pass another type
// where the message only informs.
void avisoPagamento(const QString& texto, zv::Mensagens::Tipo tipo = zv::Mensagens::Tipo::Aviso)
{
    zv::mensagens().mostra(tipo, texto, Atencao);
}

// Asks with No as the default answer, so a hasty Enter does not cancel a card or accept a doubtful
// due date. Callers go on when it returns true.
bool perguntaNao(const QString& texto)
{
    return zv::mensagens().perguntaPadrao(texto, zv::Mensagens::Botao::Nao, Confirmacao);
}

// Builds a read-only grid with one blank row. The list of widths may be shorter than the titles:
// the card grid has five titles and four widths, and its last column stretches over the space that
// remains.
QTableWidget* gradePagamento(QWidget* pai, const char* nome, const QStringList& titulos, const QList<int>& larguras)
{
    auto* g = new QTableWidget(1, int(titulos.size()), pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setHorizontalHeaderLabels(titulos);
    for (int i = 0; i < larguras.size(); ++i)
        g->setColumnWidth(i, larguras[i]);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 8);
    // Read-only from the start; the instalment grid alone has its triggers switched later, cell by
    // cell, in ligaTela() and abreCelulaParcela().
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// Runs a method dialog created for one use and frees it, also when it fails.
template <typename D>
int executaUmaVez(std::unique_ptr<D>& d)
{
    // Passes a bare pointer: the caller's unique_ptr keeps the ownership and frees the dialog when
    // the caller returns or throws. The callers ignore the result and redraw from pagamentoAtual()
    // however the dialog ended.
    return TfrmPagamento::executaDialogo()(d.get());
}

} // namespace

// Gives the function that runs the method dialogs, by reference, so that it can be replaced, for
// instance by one that fills a dialog without showing it. The static is shared by all the payment
// dialogs of the process, so a replacement stays until it is set back.
TfrmPagamento::ExecutaDialogo& TfrmPagamento::executaDialogo()
{
    static ExecutaDialogo executa = [](QDialog* d) { return d->exec(); };
    return executa;
}

// Either starts a new payment or takes up the current one, which is kept when it holds a card
// amount. The widgets are built first, since the carried-over parts are written into the grids,
// and the signals are connected last, so filling the grids runs no handler.
TfrmPagamento::TfrmPagamento(QWidget* dono, TVendaEmPagamento& venda, zv::Currency valorVenda,
                             zv::Currency descontoNF, bool /*tipoNF*/)
    : QDialog(dono, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_venda(venda)
{
    montaTela();
    // The sale's own discount (subtotal less total) whenever the caller gives none: a dialog made
    // again for a changed total shows it as the first one did.
    zv::Currency desconto = descontoNF;
    // With a subtotal of 110,00 and a total of 100,00 the discount becomes 10,00. A subtotal equal
    // to or below the total leaves it at zero, so a surcharge never turns into a negative
    // discount.
    if (desconto.ehZero()) {
        const double subtotal = m_venda.subtotal();
        const double total = m_venda.total();
        if (subtotal > total)
            desconto = zv::Currency::paraQuatroCasas(subtotal) - zv::Currency::paraQuatroCasas(total);
    }
    // The customer's code is kept in the payment: codigoCliente() reads it from there, and a later
    // opening compares it with the sale's to notice that the customer has changed.
    const auto novoPagamento = [&] {
        novoPagamentoDaVenda(zv::dominio::conexao());
        pagamentoAtual()->codigoDestinatario = m_venda.codigoCliente();
    };
    bool continua = false;
    if (!pagamentoAtual()) {
        novoPagamento();
    } else if (pagamentoAtual()->cartao.valor.ehZero()) {
        // A payment without a card amount is replaced: what was entered for other means in an
        // earlier opening is dropped, and the clerk starts again from zero.
        novoPagamento();
    } else {
        continua = true;
        TPagamentoComposto& p = *pagamentoAtual();
        // Made again for another total: what was confirmed for the old one is confirmed anew.
        p.confirmado = false;
        // For another customer the cards authorised stay; the other means were entered under the
        // other customer's checks (his store-credit plan, his credit), so they are entered again.
        if (p.codigoDestinatario != m_venda.codigoCliente()) {
            p.excluirFormasDePagamento(false);
            p.cheque.cheques.clear();
            p.credito.listaDeCredito.clear();
            p.codigoDestinatario = m_venda.codigoCliente();
        }
        // Cards authorised in an earlier opening carry over, each on its row: a row's number is
        // the card's place in the part (cancelling by row).
        for (int i = 0; i < p.cartao.cartoes.size(); ++i)
            incluirCartaoNaGrid(i);
    }
    isNFC = true;
    // The payment holds the gross value and the discount apart. A sale of 100,00 with a discount
    // of 10,00 is stored as 110,00 and 10,00, and what the customer owes is their difference,
    // 100,00, as btnCartaoClick() computes it.
    pagamentoAtual()->valor = valorVenda + desconto;
    pagamentoAtual()->valorDesconto = desconto;
    atualizaRotulos();
    if (continua) {
        // The parts carried over are shown in their grids, which the confirm reads back: an empty
        // instalment grid refused the confirm ("A data da parcela  é inválida: ").
        lblTipoCobranca->setText(pagamentoAtual()->crediario.descricaoTipoCobranca);
        exibirParcelas();
        exibirCheques();
        exibirTransferencias();
        // Must come after the calls above: exibirParcelas() and exibirTransferencias() each bring
        // their own tab to the front, and a payment carried over should open on its cards.
        pg->setCurrentWidget(tabCartao);
    }
    // Needed before the dialog is shown, because showEvent() puts the focus on the confirm button
    // or on the cash button by whether the confirm is enabled.
    tratarBotoes();
    m_comprarPrazo = lojapagamento::podeComprarAPrazo(codigoCliente());
    ligaTela();
}

// The cheque entry dialog held for this payment dies with it; its reference clears itself.
TfrmPagamento::~TfrmPagamento() = default;

void TfrmPagamento::montaTela()
{
    setObjectName(QStringLiteral("frmPagamento"));
    setWindowTitle(QStringLiteral("Formas de Pagamento"));
    setModal(true);
    auto* raiz = new QHBoxLayout(this);
    auto* esquerda = new QVBoxLayout;
    raiz->addLayout(esquerda, 1);

    // Amounts: caption and value, the total and the change stand out.
    auto* valores = new QGridLayout;
    int linha = 0;
    // Places one amount in the next free place, six to a column. The first six go to grid columns
    // 0 and 1; the seventh, Subtotal, has linha 6, so it lands on row 6 % 6 = 0 of columns 2 and
    // 3. Adding or moving a call below shifts those after it.
    const auto valor = [&](QLabel*& l, const char* nome, const QString& rotulo, bool destaque = false) {
        auto* c = new QLabel(rotulo, this);
        l = new QLabel(QStringLiteral("0,00"), this);
        l->setObjectName(QString::fromLatin1(nome));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(110);
        if (destaque) {
            QFont f = l->font();
            f.setBold(true);
            f.setPointSizeF(f.pointSizeF() * 1.4);
            l->setFont(f);
            c->setFont(f);
        }
        valores->addWidget(c, linha % 6, linha < 6 ? 0 : 2);
        valores->addWidget(l, linha % 6, linha < 6 ? 1 : 3);
        ++linha;
    };
    valor(lblDinheiro, "lblDinheiro", QStringLiteral("Dinheiro"));
    valor(lblCartao, "lblCartao", QStringLiteral("Cartão"));
    valor(lblCrediario, "lblCrediario", QStringLiteral("Crediário"));
    valor(lblCheque, "lblCheque", QStringLiteral("Cheque"));
    valor(lblTransf, "lblTransf", QStringLiteral("Transferência"));
    valor(lblCredito, "lblCredito", QStringLiteral("Crédito"));
    valor(lblSubtotal, "lblSubtotal", QStringLiteral("Subtotal"));
    valor(lblDesctoPorcentagem, "lblDesctoPorcentagem", QStringLiteral("Desconto em %"));
    valor(lblDesctoValor, "lblDesctoValor", QStringLiteral("Desconto"));
    valor(lblTotal, "lblTotal", QStringLiteral("Total"), true);
    valor(lblRecebido, "lblRecebido", QStringLiteral("Recebido"), true);
    valor(lblTrocoDinheiro, "lblTrocoDinheiro", QStringLiteral("Troco em Dinheiro"), true);
    lblDesctoPorcentagem->setText(QStringLiteral("0,0000"));
    valores->setColumnMinimumWidth(2, 24);
    esquerda->addLayout(valores);

    // The grids, with the change breakdown behind them.
    auto* area = new QWidget(this);
    auto* pilha = new QGridLayout(area);
    pilha->setContentsMargins(0, 0, 0, 0);
    pg = new QTabWidget(area);
    pg->setObjectName(QStringLiteral("pg"));
    // Creates a tab page, stores it in the member passed by reference and returns its layout,
    // ready to receive the grid.
    const auto aba = [this](QWidget*& w, const char* nome, const QString& titulo) {
        w = new QWidget(pg);
        w->setObjectName(QString::fromLatin1(nome));
        pg->addTab(w, titulo);
        return new QVBoxLayout(w);
    };
    // The page is named again as the grid's parent within the same statement. This works because
    // C++17 evaluates the call to aba(), which sets tabCartao, before the arguments of
    // addWidget(). The cheque and transfer tabs below rely on the same order.
    aba(tabCartao, "tabCartao", QStringLiteral("Cartão"))
        ->addWidget(sgCartao = gradePagamento(tabCartao, "sgCartao",
                                              {QStringLiteral("CARTÃO"), QStringLiteral("TIPO PAGAMENTO"),
                                               QStringLiteral("Nº PARCELAS"), QStringLiteral("VALOR"),
                                               QStringLiteral("ID")},
                                              {110, 150, 95, 90}));
    auto* lc = aba(tabCrediario, "tabCrediario", QStringLiteral("Crediário"));
    sgCrediario = gradePagamento(tabCrediario, "sgCrediario",
                                 {QStringLiteral("PARCELA"), QStringLiteral("VALOR"), QStringLiteral("VENCIMENTO"),
                                  QStringLiteral("OBSERVAÇÃO")},
                                 {80, 100, 110});
    // An instalment's note is stored with its first 200 characters: no more can be typed.
    limitaCelulasAColuna(sgCrediario, QStringLiteral("Parcela"), QStringLiteral("dsObservacao"), 200);
    // An instalment's value is typed as amounts are: a text that is no amount never reaches the cell.
    sgCrediario->setItemDelegate(new zv::DelegadoNumero(sgCrediario, [](int coluna) -> std::optional<zv::ColunaNumero> {
        if (coluna != 1)
            return std::nullopt;
        return zv::ColunaNumero{TipoNumero::Valor, QStringLiteral("Parcela"), QStringLiteral("vlValor")};
    }, true));
    lc->addWidget(sgCrediario);
    auto* linhaCobranca = new QHBoxLayout;
    linhaCobranca->addWidget(new QLabel(QStringLiteral("TIPO DE COBRANÇA:"), tabCrediario));
    lblTipoCobranca = new QLabel(tabCrediario);
    lblTipoCobranca->setObjectName(QStringLiteral("lblTipoCobranca"));
    linhaCobranca->addWidget(lblTipoCobranca, 1);
    lc->addLayout(linhaCobranca);
    aba(tabCheque, "tabCheque", QStringLiteral("Cheque(s)"))
        ->addWidget(sgCheque = gradePagamento(tabCheque, "sgCheque",
                                              {QStringLiteral("CHEQUE"), QStringLiteral("BANCO"),
                                               QStringLiteral("N. CHEQUE"), QStringLiteral("BOM PARA"),
                                               QStringLiteral("VALOR")},
                                              {70, 70, 110, 110}));
    // Cheques are shown here but not handled here: a disabled page takes no clicks or keys, and
    // they are changed through the cheque dialogs.
    tabCheque->setEnabled(false);
    aba(TabTransferencia, "TabTransferencia", QStringLiteral("Transferência(s)"))
        ->addWidget(sgTransferencia = gradePagamento(TabTransferencia, "sgTransferencia",
                                                     {QStringLiteral("ID"), QStringLiteral("VALOR"),
                                                      QStringLiteral("CONTA")},
                                                     {60, 110}));
    // The double click is handled by sgTransferenciaDblClick(), which asks before it removes the
    // transfer.
    sgTransferencia->setToolTip(QStringLiteral("Dois clicks para excluir a transferência."));
    mmTroco = new QPlainTextEdit(area);
    mmTroco->setObjectName(QStringLiteral("mmTroco"));
    mmTroco->setReadOnly(true);
    // The change breakdown and the tabs share cell 0,0 of the layout, so they overlap and raise()
    // alone decides which one is seen. ocultarTroco() and btnTrocoClick() switch them.
    pilha->addWidget(mmTroco, 0, 0);
    pilha->addWidget(pg, 0, 0);
    pg->raise();
    area->setMinimumSize(520, 200);
    esquerda->addWidget(area, 1);

    auto* lo = new QLabel(QStringLiteral("Observação"), this);
    EdtObservacao = new QLineEdit(this);
    EdtObservacao->setObjectName(QStringLiteral("EdtObservacao"));
    EdtObservacao->setMaxLength(44);
    lo->setBuddy(EdtObservacao);
    // Turns the note into capitals while it is typed. textEdited is not emitted by setText(), so
    // the handler does not call itself. setText() moves the cursor to the end, so its position is
    // saved and put back; otherwise typing in the middle of the text would jump.
    connect(EdtObservacao, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper()) {
            const int p = EdtObservacao->cursorPosition();
            EdtObservacao->setText(t.toUpper());
            EdtObservacao->setCursorPosition(p);
        }
    });
    esquerda->addWidget(lo);
    esquerda->addWidget(EdtObservacao);
    chkRecibo = new QCheckBox(QStringLiteral("&Imprimir Recibo"), this);
    chkRecibo->setObjectName(QStringLiteral("chkRecibo"));
    chkRecibo->setToolTip(QStringLiteral("Imprimir recibo papel A4"));
    // Not shown, yet it has to exist: confirma() copies its state into the payment.
    chkRecibo->hide();

    // Buttons at the right, each with its key.
    auto* direita = new QVBoxLayout;
    raiz->addLayout(direita);
    // Creates a button of the right column in the order of the calls. The custom context menu
    // policy makes it emit customContextMenuRequested, which ligaTela() answers with the payments
    // menu.
    const auto botao = [&](QPushButton*& b, const char* nome, const QString& texto, const QString& dica) {
        b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(dica);
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter in the note field
        // could then press one of them and start a means of payment.
        b->setAutoDefault(false);
        b->setMinimumWidth(170);
        b->setContextMenuPolicy(Qt::CustomContextMenu);
        direita->addWidget(b);
    };
    botao(btnDinheiro, "btnDinheiro", QStringLiteral("[F5] &Dinheiro"), QStringLiteral("Pagamento com dinheiro"));
    botao(btnCartao, "btnCartao", QStringLiteral("[F6] &Cartão"), QStringLiteral("Pagamento com cartão"));
    botao(btnCrediario, "btnCrediario", QStringLiteral("[F7] C&rediário"), QStringLiteral("Pagamento a prazo"));
    botao(btnCheque, "btnCheque", QStringLiteral("[F8] C&heque"), QStringLiteral("Pagamento com cheque"));
    botao(btnCredito, "btnCredito", QStringLiteral("[F9] Cr&édito"), QStringLiteral("Pagamento com crédito de devolução"));
    botao(btnDeposito, "btnDeposito", QStringLiteral("[F10] &Transferência"),
          QStringLiteral("Pagamento através de transferência bancária"));
    botao(btnDesconto, "btnDesconto", QStringLiteral("[F3] &Desconto em %"),
          QStringLiteral("Aplicar um desconto em porcentagem"));
    btnDesconto->hide();
    botao(btnTroco, "btnTroco", QStringLiteral("F12 Exibir Troco"), QStringLiteral("Visualizar troco detalhado"));
    direita->addStretch();
    botao(btnConfirmar, "btnConfirmar", QStringLiteral("F2 &Confirmar"), QString());
    botao(btnCancelar, "btnCancelar", QStringLiteral("F4 Cancelar"), QString());

    ppmPagamentos = new QMenu(this);
    ppmPagamentos->setObjectName(QStringLiteral("ppmPagamentos"));
    // Creates a menu item with its key. The action is also added to the dialog, so its shortcut
    // works while the menu is closed; an item given an empty key sequence is reached through the
    // menu alone.
    const auto item = [this](QAction*& a, const char* nome, const QString& texto, const QKeySequence& tecla) {
        a = ppmPagamentos->addAction(texto);
        a->setObjectName(QString::fromLatin1(nome));
        a->setShortcut(tecla);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    };
    item(Confirmar1, "Confirmar1", QStringLiteral("Confirmar"), QKeySequence(Qt::Key_F2));
    item(miDescontoP, "miDescontoP", QStringLiteral("Desconto em %"), QKeySequence(Qt::Key_F3));
    item(miDescontoR, "miDescontoR", QStringLiteral("Desconto em Valor (alterar o total)"),
         QKeySequence(Qt::CTRL | Qt::Key_F3));
    item(Cancelar1, "Cancelar1", QStringLiteral("Cancelar"), QKeySequence(Qt::Key_F4));
    item(miDinheiro, "miDinheiro", QStringLiteral("Pagar com Dinheiro"), QKeySequence(Qt::Key_F5));
    item(miCartao, "miCartao", QStringLiteral("Pagar com Cartão"), QKeySequence(Qt::Key_F6));
    item(miCrediario, "miCrediario", QStringLiteral("Pagamento com Crediário"), QKeySequence(Qt::Key_F7));
    item(miCheque, "miCheque", QStringLiteral("Pagar com Cheque"), QKeySequence(Qt::Key_F8));
    item(miCredito, "miCredito", QStringLiteral("Pagar com Crédito"), QKeySequence(Qt::Key_F9));
    item(miTransferencia, "miTransferencia", QStringLiteral("Pagar com Transferência Bancaria"),
         QKeySequence(Qt::Key_F10));
    item(miTroco, "miTroco", QStringLiteral("Exibir ou ocultar o detalhe do troco"), QKeySequence(Qt::Key_F12));
    item(miFinalizacaoRapida, "miFinalizacaoRapida", QStringLiteral("Finalização rápida em dinheiro"),
         QKeySequence(Qt::CTRL | Qt::Key_F11));
    miFinalizacaoRapida->setToolTip(QStringLiteral("Finaliza a venda em dinheiro, e sem troco"));
    item(miConsultarParcelas, "miConsultarParcelas", QStringLiteral("Consultar parcela(s) cartão(ões)"), {});
    item(miOutros, "miOutros", QStringLiteral("Outros procedimentos..."), {});
    miOutros->setToolTip(QStringLiteral("Disponível somente para o suporte técnico da Quillon Informática"));
    ppmPagamentos->setToolTipsVisible(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
}

void TfrmPagamento::ligaTela()
{
    // Connects an action to a method without arguments through guardado(), the same wrapper the
    // button clicks and the double clicks on the grids go through.
    const auto liga = [this](QAction* a, void (TfrmPagamento::*f)()) {
        connect(a, &QAction::triggered, this, guardado(this, [this, f] { (this->*f)(); }));
    };
    const auto menuEm = [this](QWidget* w) {
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint& p) { ppmPagamentos->popup(w->mapToGlobal(p)); });
    };
    // The dialog and its buttons open the same menu. The position arrives in the coordinates of
    // the widget clicked, so it is mapped by that widget and not by the dialog.
    menuEm(this);
    for (QPushButton* b : {btnDinheiro, btnCartao, btnCrediario, btnCheque, btnCredito, btnDeposito, btnDesconto,
                           btnTroco, btnConfirmar, btnCancelar})
        menuEm(b);
    // Each menu item of a means presses its button (its key as every key: the box being typed in is
    // settled first).
    for (const auto& [a, b] : {std::pair{miDinheiro, btnDinheiro}, std::pair{miCartao, btnCartao},
                               std::pair{miCrediario, btnCrediario}, std::pair{miCheque, btnCheque},
                               std::pair{miCredito, btnCredito}, std::pair{miTransferencia, btnDeposito},
                               std::pair{miTroco, btnTroco}, std::pair{Cancelar1, btnCancelar}})
        connect(a, &QAction::triggered, b, [b] { zv::pressionaPorTecla(b); });
    // F2 is tested first, unlike the keys above: the confirm button is disabled while the payment
    // cannot be confirmed, and the key must then do nothing.
    connect(Confirmar1, &QAction::triggered, this, [this] {
        if (btnConfirmar->isEnabled())
            zv::pressionaPorTecla(btnConfirmar);
    });
    const auto clique = [this](QPushButton* b, void (TfrmPagamento::*f)()) {
        connect(b, &QPushButton::clicked, this, guardado(this, [this, f] { (this->*f)(); }));
    };
    clique(btnDinheiro, &TfrmPagamento::btnDinheiroClick);
    clique(btnCartao, &TfrmPagamento::btnCartaoClick);
    clique(btnCrediario, &TfrmPagamento::btnCrediarioClick);
    clique(btnCheque, &TfrmPagamento::btnChequeClick);
    clique(btnCredito, &TfrmPagamento::btnCreditoClick);
    clique(btnDeposito, &TfrmPagamento::btnDepositoClick);
    clique(btnTroco, &TfrmPagamento::btnTrocoClick);
    clique(btnConfirmar, &TfrmPagamento::btnConfirmarClick);
    clique(btnCancelar, &TfrmPagamento::btnCancelarClick);
    // Both discount items lead to the same method, which only tells the clerk where the discount
    // is given.
    liga(miDescontoP, &TfrmPagamento::descontoClick);
    liga(miDescontoR, &TfrmPagamento::descontoClick);
    liga(miFinalizacaoRapida, &TfrmPagamento::finalizacaoRapidaClick);
    liga(miConsultarParcelas, &TfrmPagamento::consultarParcelasCartaoClick);
    // QTableWidget numbers its rows from 0, while the handlers and the grid functions count from
    // 1, the heading being row 0. A double click on the third card arrives as 2 and is passed on
    // as 3.
    connect(sgCartao, &QTableWidget::cellDoubleClicked, this,
            guardado(this, [this](int linha, int) { sgCartaoDblClick(linha + 1); }));
    connect(sgTransferencia, &QTableWidget::cellDoubleClicked, this,
            guardado(this, [this](int linha, int) { sgTransferenciaDblClick(linha + 1); }));
    // Only the cells beside an instalment's number may be edited.
    connect(sgCrediario, &QTableWidget::currentCellChanged, this, [this](int linha, int coluna) {
        // With no current cell the column arrives as -1, and the first test fails before a cell is
        // read. The blank row that exibirParcelas() leaves at the end has no number, so it stays
        // closed to typing too.
        const bool editavel = coluna > 0 && !CelulaGrid(sgCrediario, 0, linha + 1).isEmpty();
        sgCrediario->setEditTriggers(editavel ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
    });
}

int TfrmPagamento::codigoCliente() const
{
    // The payment's own customer comes first and the sale's serves while there is no payment. A
    // code that is empty or no number gives 0, as QString::toInt() does on failure.
    return pagamentoAtual() ? pagamentoAtual()->codigoDestinatario.toInt() : m_venda.codigoCliente().toInt();
}

void TfrmPagamento::atualizaRotulos()
{
    // Without a payment the labels keep their last texts. Other methods read amounts back from
    // them (the total in finalizacaoRapidaClick(), the change in btnTrocoClick()), so this must
    // run after each change to the payment and before such a reading.
    if (!pagamentoAtual())
        return;
    const TextosPagamento t = textosPagamento(*pagamentoAtual());
    lblDinheiro->setText(t.dinheiro);
    lblCartao->setText(t.cartao);
    lblCrediario->setText(t.crediario);
    lblCheque->setText(t.cheque);
    lblTransf->setText(t.transferencia);
    lblCredito->setText(t.credito);
    lblDesctoPorcentagem->setText(t.descontoPorcentagem);
    lblDesctoValor->setText(t.desconto);
    lblSubtotal->setText(t.subtotal);
    lblTotal->setText(t.total);
    lblRecebido->setText(t.recebido);
    lblTrocoDinheiro->setText(t.troco);
}

void TfrmPagamento::tratarBotoes()
{
    // Must be called again after the payment changes: the button's state is also what F2, the
    // focus after cash, the card step and the quick finish consult before they go on.
    btnConfirmar->setEnabled(pagamentoAtual() && podeConfirmarPagamento(*pagamentoAtual()));
}

void TfrmPagamento::voltarPrecos(double) {}

// A row and its card must go together: cancelling finds the card by its row, so a row left behind
// would make the next double click act on the wrong card.
void TfrmPagamento::excluirCartaoDaGrid(int linha) { ExcluiLinhaGrid(sgCartao, linha, true); }

// Brings the grids back in front of the change breakdown and sets the button for showing it again.
// The buttons of the means of payment call it first, because a breakdown left open would hide the
// grid they fill and show a change that may no longer hold.
void TfrmPagamento::ocultarTroco()
{
    pg->raise();
    m_trocoNaFrente = false;
    m_exibirTroco = true;
    btnTroco->setText(QStringLiteral("F12 Exibir Troco"));
}

void TfrmPagamento::showEvent(QShowEvent* e)
{
    m_exibirTroco = true;
    QDialog::showEvent(e);
    // The clerk starts from the means of payment (or the confirm, when all is paid).
    (btnConfirmar->isEnabled() ? btnConfirmar : btnDinheiro)->setFocus();
}

// ---- Cash

void TfrmPagamento::btnDinheiroClick()
{
    // Cash that completes the payment only moves the focus to the confirm button, so the clerk can
    // still look at the change; a card that completes it confirms by itself.
    ocultarTroco();
    pagarEmDinheiro();
    tratarBotoes();
    if (btnConfirmar->isEnabled())
        btnConfirmar->setFocus();
}

void TfrmPagamento::pagarEmDinheiro()
{
    auto d = std::make_unique<TfrmPagamentoDinheiro>(this);
    // Cash already entered is opened again for correction, with the amount and what was received.
    // Otherwise the dialog proposes what is still to pay and leaves the received amount as the
    // dialog has it.
    if (pagamentoAtual()->dinheiro.valor > zv::Currency()) {
        d->edtValor->setText(textoValorPagamento(pagamentoAtual()->dinheiro.valor));
        d->edtRecebido->setText(textoValorPagamento(pagamentoAtual()->dinheiro.recebido));
    } else {
        d->edtValor->setText(textoValorPagamento(pagamentoAtual()->restante()));
    }
    executaUmaVez(d);
    atualizaRotulos();
}

// ---- Card

void TfrmPagamento::btnCartaoClick()
{
    ocultarTroco();
    pagarEmCartao();
    pg->setCurrentWidget(tabCartao);
    const TPagamentoComposto& p = *pagamentoAtual();
    // True when cash, store credit, customer credit and cheques are all zero and the sum paid is
    // exactly what is owed. With a value of 110,00 and a discount of 10,00, a card of 70,00 and a
    // transfer of 30,00 give 100,00 and pass; one cent of difference does not.
    const bool soCartoes = p.dinheiro.valor.ehZero() && p.crediario.valor.ehZero() && p.credito.valor.ehZero()
                           && p.cheque.valor.ehZero() && p.montante() == p.valor - p.valorDesconto;
    tratarBotoes();
    // Cards (with transfers) that pay everything confirm the payment at once.
    if (soCartoes && btnConfirmar->isEnabled()) {
        // While the button is disabled a click or F2 does nothing, so a second confirmation cannot
        // start during this one.
        btnConfirmar->setEnabled(false);
        confirma();
    }
}

void TfrmPagamento::pagarEmCartao()
{
    // A reference to the payment's own list, not a copy: the card step works on the same payment,
    // and the comparison of sizes below sees what it has added.
    auto& cartoes = pagamentoAtual()->cartao.cartoes;
    if (cartoes.size() >= TPagamentoEmCartao::MaximoCartoes) {
        avisoPagamento(QStringLiteral("Não é possível lançar mais de %1 cartões no mesmo pagamento.")
                           .arg(TPagamentoEmCartao::MaximoCartoes));
        return;
    }
    // The count tells whether a card was added. A card step that adds none leaves the grid and the
    // labels untouched, while a blind call to incluirCartaoNaGrid() would show the last card
    // twice.
    const auto antes = cartoes.size();
    passoCartao().pagarEmCartao(this, *pagamentoAtual(), pagamentoAtual()->restante());
    if (cartoes.size() > antes) {
        incluirCartaoNaGrid();
        atualizaRotulos();
    }
}

void TfrmPagamento::incluirCartaoNaGrid(int indice)
{
    const auto& cartoes = pagamentoAtual()->cartao.cartoes;
    if (cartoes.empty())
        return;
    // A negative index stands for the last card, the one just added; the constructor passes real
    // positions to rebuild the rows in the order of the list.
    const TCartao& c = cartoes.at(indice < 0 ? cartoes.size() - 1 : indice);
    // The search answers 0 when no row is free, as row 0 is the heading. The grid then grows by
    // one row, and the card takes the new last one.
    int linha = PrimeiraLinhaVaziaGrid(sgCartao);
    if (linha == 0) {
        linha = LinhasGrid(sgCartao);
        DefineLinhasGrid(sgCartao, linha + 1);
    }
    DefineCelulaGrid(sgCartao, 0, linha, c.nomeCartaoSistema);
    DefineCelulaGrid(sgCartao, 1, linha, passoCartao().descricaoTipoTransacao(c));
    DefineCelulaGrid(sgCartao, 2, linha, QString::number(c.parcelas.size()));
    DefineCelulaGrid(sgCartao, 3, linha, textoValorPagamento(c.valor));
    // This cell decides how the card is cancelled: with an identification it goes through the card
    // step, and without one it is simply taken out of the payment.
    DefineCelulaGrid(sgCartao, 4, linha, c.identificacao);
    // Keeps a blank row at the end. With two rows counted, the heading and a blank one, the first
    // card goes to row 1, which is the last, and the grid grows to three.
    if (linha == LinhasGrid(sgCartao) - 1)
        DefineLinhasGrid(sgCartao, linha + 2);
}

void TfrmPagamento::sgCartaoDblClick(int linha)
{
    cancelarCartaoDaGrid(linha);
}

void TfrmPagamento::cancelarCartaoDaGrid(int linha)
{
    // A double click on the blank row ends here: only rows with a card name lead to a card.
    if (linha < 1 || CelulaGrid(sgCartao, 0, linha).isEmpty() || !pagamentoAtual())
        return;
    if (!perguntaNao(QStringLiteral("Deseja realmente cancelar o cartão: \r\n") + CelulaGrid(sgCartao, 0, linha)
                     + QStringLiteral(" ") + CelulaGrid(sgCartao, 4, linha) + QStringLiteral("\r\nR$ ")
                     + CelulaGrid(sgCartao, 3, linha)))
        return;
    // Rows count from 1 and the list from 0, so row 3 is card 2. This holds only while the rows
    // keep the order of the list.
    const int indice = linha - 1;
    if (!CelulaGrid(sgCartao, 4, linha).isEmpty()) {
        QString operador, cliente;
        // The row goes only when the step reports success; after a refusal the card still belongs
        // to the payment and must stay visible. The messages for the operator and the customer are
        // shown in both cases, when they are not empty.
        if (passoCartao().cancelarCartao(this, *pagamentoAtual(), indice, operador, cliente)) {
            excluirCartaoDaGrid(linha);
            atualizaRotulos();
        }
        zv::SemEnterParaTab semEnter;
        for (const QString& m : {operador, cliente})
            if (!m.isEmpty())
                avisoPagamento(m);
    } else {
        // A card without an identification needs no card step: it is removed from the payment's
        // list directly.
        pagamentoAtual()->cartao.cancelarCartao(indice);
        excluirCartaoDaGrid(linha);
        atualizaRotulos();
    }
    tratarBotoes();
}

void TfrmPagamento::consultarParcelasCartaoClick()
{
    // With no current row currentRow() is -1, which gives 0 here and is refused below. The query
    // also needs the card tab in front, since the selected row would otherwise be one the clerk
    // cannot see.
    const int linha = sgCartao->currentRow() + 1;
    if (pg->currentWidget() != tabCartao || !pagamentoAtual() || pagamentoAtual()->cartao.valor <= zv::Currency()
        || linha < 1 || CelulaGrid(sgCartao, 0, linha).isEmpty())
        return;
    passoCartao().consultarParcelas(this, *pagamentoAtual(), linha - 1);
}

// ---- Store credit

bool TfrmPagamento::clienteSemRestricoes(bool antesDoCheque)
{
    // Chooses when the customer's credit is checked. "0" checks before both cheque and store
    // credit. "1" checks where preVenda() equals the argument: a sale of the first kind before a
    // cheque (true), another sale before store credit (false). With a different value nothing is
    // checked and the payment goes on.
    const QString testaFinanceiro = EstadoLogin().testaFinanceiroPrevenda;
    const bool confere = testaFinanceiro == QLatin1String("0")
                         || (testaFinanceiro == QLatin1String("1") && m_venda.preVenda() == antesDoCheque);
    if (!confere)
        return true;
    // Only what is not paid at once counts against the customer: for a total of 500,00 with 200,00
    // already paid that way, 300,00 is checked.
    const double aFaturar = m_venda.total() - pagamentoAtual()->valorPagoAvista().paraDouble();
    return m_venda.usuarioSemRestrincoesFinanceiras(aFaturar, codigoCliente());
}

void TfrmPagamento::btnCrediarioClick()
{
    ocultarTroco();
    // When the opening did not find the customer allowed to buy on credit, his setting is read
    // again at this click. "S" refuses, and another value allows and is remembered. With no value
    // the click goes on, but nothing is remembered, so the next click asks again.
    if (!m_comprarPrazo) {
        const auto vista = lojapagamento::dsVista(codigoCliente());
        if (vista && *vista == QLatin1String("S")) {
            avisoPagamento(QStringLiteral("Está definido no cadastro deste cliente que ele não poderá comprar a prazo."));
            return;
        }
        if (vista)
            m_comprarPrazo = true;
    }
    if (!clienteSemRestricoes(false))
        return;
    pagarEmCrediario();
    tratarBotoes();
}

void TfrmPagamento::pagarEmCrediario()
{
    auto d = std::make_unique<TfrmPagamentoCrediario>(this, codigoCliente());
    const auto& parte = pagamentoAtual()->crediario;
    // A plan already entered is opened again with its value, number of instalments and type of
    // collection; otherwise the dialog proposes what is still to pay.
    if (parte.valor > zv::Currency()) {
        d->edtValor->setText(textoValorPagamento(parte.valor));
        d->edtNumParcelas->setText(QString::number(parte.numeroParcelas));
        // The type is found by the code inside the item's text, cut at the "|", and not by its
        // position in the list. If no item has the code, the dialog keeps its own choice.
        for (int i = 0; i < d->cbxTipoCobranca->count(); ++i)
            if (PegaCampo(d->cbxTipoCobranca->itemText(i), QStringLiteral("|"), 1)
                == QString::number(parte.codigoTipoCobranca)) {
                d->cbxTipoCobranca->setCurrentIndex(i);
                break;
            }
    } else {
        d->edtValor->setText(textoValorPagamento(pagamentoAtual()->restante()));
    }
    executaUmaVez(d);
    lblTipoCobranca->setText(pagamentoAtual()->crediario.descricaoTipoCobranca);
    // Redrawn even when the dialog was cancelled: the grid is rebuilt from the plan the payment
    // holds, so values typed into the cells and not yet confirmed are replaced.
    exibirParcelas();
    atualizaRotulos();
}

void TfrmPagamento::exibirParcelas()
{
    // Rows follow the order of the instalments, and the checks and atualizarParcelas() pair them
    // by position, so the grid must not be sorted or filtered. It grows after each instalment to
    // hold the next: three instalments end with five rows counted, the heading, the three and a
    // blank one.
    LimpaGrid(sgCrediario);
    int linha = 1;
    for (const auto& p : pagamentoAtual()->crediario.parcelas) {
        DefineCelulaGrid(sgCrediario, 0, linha, QString::number(linha));
        DefineCelulaGrid(sgCrediario, 1, linha, textoValorPagamento(p.valor));
        DefineCelulaGrid(sgCrediario, 2, linha, p.dataVencimento.toString(QStringLiteral("dd/MM/yyyy")));
        DefineCelulaGrid(sgCrediario, 3, linha, p.observacao);
        ++linha;
        DefineLinhasGrid(sgCrediario, linha + 1);
    }
    pg->setCurrentWidget(tabCrediario);
}

// ---- Cheques

void TfrmPagamento::btnChequeClick()
{
    ocultarTroco();
    if (!clienteSemRestricoes(true))
        return;
    pagarEmCheque();
    tratarBotoes();
}

void TfrmPagamento::pagarEmCheque()
{
    const zv::Currency resta = pagamentoAtual()->restante();
    if (EstadoLogin().cadastraCheques) {
        // Nothing left to pay and no cheque to correct: the cheque dialog is not opened.
        if (resta.ehZero() && pagamentoAtual()->cheque.valor.ehZero())
            return;
        try {
            // The entry dialog is made once and kept between clicks, so a later click comes back
            // to the same one. With 40,00 still to pay and cheques of 60,00 entered, it is opened
            // for 100,00.
            if (!TfrmCheque::atual())
                TfrmCheque::defineAtual(new TfrmCheque(this, resta));
            // The dialog rebuilds the cheque part from its whole grid: it asks for the room of the
            // part (what is still to pay plus the cheques typed before), not only what is left.
            TfrmCheque::atual()->abreNaVenda(resta + pagamentoAtual()->cheque.valor,
                                             QString::number(codigoCliente()));
            exibirCheques();
            pg->setCurrentWidget(tabCheque);
        } catch (...) {
            // A dialog that failed is not used again: it is freed and forgotten, so the next click
            // makes a new one, and the error goes on to the caller.
            delete TfrmCheque::atual();
            TfrmCheque::defineAtual(nullptr);
            throw;
        }
    } else {
        auto d = std::make_unique<TfrmPagamentoCheque>(this);
        // Without the register of cheques a single value is entered: the one already given, to
        // correct it, or else what is still to pay.
        d->edtValor->setText(textoValorPagamento(pagamentoAtual()->cheque.valor > zv::Currency()
                                                     ? pagamentoAtual()->cheque.valor
                                                     : resta));
        executaUmaVez(d);
    }
    atualizaRotulos();
}

void TfrmPagamento::exibirCheques()
{
    const auto& cheques = pagamentoAtual()->cheque.cheques;
    // One row for each cheque besides the heading, so three cheques make four. There is no blank
    // row as in the other grids, since the size is known beforehand. The loop writes all five
    // columns, so no old text remains.
    DefineLinhasGrid(sgCheque, int(cheques.size()) + 1);
    int linha = 1;
    for (const auto& c : cheques) {
        DefineCelulaGrid(sgCheque, 0, linha, QString::number(linha));
        DefineCelulaGrid(sgCheque, 1, linha, c.numeroBanco);
        DefineCelulaGrid(sgCheque, 2, linha, c.numeroCheque);
        DefineCelulaGrid(sgCheque, 3, linha, c.data.toString(QStringLiteral("dd/MM/yyyy")));
        DefineCelulaGrid(sgCheque, 4, linha, textoValorPagamento(c.valor));
        ++linha;
    }
}

// ---- Customer credit

void TfrmPagamento::btnCreditoClick()
{
    ocultarTroco();
    pagarEmCredito();
    tratarBotoes();
}

void TfrmPagamento::pagarEmCredito()
{
    auto d = std::make_unique<TfrmPagamentoCredito>(this);
    // A credit already used is offered again as it was entered, to be corrected; the remaining
    // amount is proposed only the first time.
    d->edtValor->setText(textoValorPagamento(pagamentoAtual()->credito.valor > zv::Currency()
                                                 ? pagamentoAtual()->credito.valor
                                                 : pagamentoAtual()->restante()));
    executaUmaVez(d);
    atualizaRotulos();
}

// ---- Transfer

void TfrmPagamento::btnDepositoClick()
{
    ocultarTroco();
    // Starts as false, so the transfer stays closed unless TemPermissao() grants it.
    bool permitido = false;
    TemPermissao(QStringLiteral("852"), QStringLiteral("V"), permitido);
    if (!permitido) {
        if (!FormPrincipal)
            return;
        // A user without the permission can have the transfer released on the password screen. The
        // answer comes back in the static TipoLiberacao, where 0 lets the payment go on and
        // another value ends it here.
        FormPrincipal->subirTelaSenhaParaLibercao(7);
        if (TFormPrincipal::TipoLiberacao != 0)
            return;
    }
    pagarEmTransferencia();
    tratarBotoes();
}

void TfrmPagamento::pagarEmTransferencia()
{
    auto d = std::make_unique<TfrmPagamentoTransferencia>(this);
    // Proposes what is left even when there are transfers already, unlike the other means:
    // transfers form a list, and a wrong one is removed by a double click on its row.
    d->edtValor->setText(textoValorPagamento(pagamentoAtual()->restante()));
    executaUmaVez(d);
    atualizaRotulos();
    exibirTransferencias();
}

void TfrmPagamento::exibirTransferencias()
{
    LimpaGrid(sgTransferencia);
    int linha = 1;
    for (const auto& t : pagamentoAtual()->transferencia.listaTransferencias) {
        // The first column holds the transfer's own index and not the row number.
        // sgTransferenciaDblClick() reads it back to choose what to remove, so the text must stay
        // a plain number.
        DefineCelulaGrid(sgTransferencia, 0, linha, QString::number(t._index));
        DefineCelulaGrid(sgTransferencia, 1, linha, textoValorPagamento(t.valor));
        DefineCelulaGrid(sgTransferencia, 2, linha, t._conta);
        ++linha;
        DefineLinhasGrid(sgTransferencia, linha + 1);
    }
    pg->setCurrentWidget(TabTransferencia);
}

void TfrmPagamento::sgTransferenciaDblClick(int linha)
{
    if (linha < 1 || CelulaGrid(sgTransferencia, 0, linha).isEmpty() || !pagamentoAtual())
        return;
    if (!perguntaNao(QStringLiteral("Deseja realmente cancelar a transferência / PIX: \r\nValor R$ ")
                     + CelulaGrid(sgTransferencia, 1, linha)))
        return;
    // Removes by the index stored in the row, then redraws the whole grid from the list, so the
    // rows show what the payment now holds.
    pagamentoAtual()->transferencia.removerTransferencia(CelulaGrid(sgTransferencia, 0, linha).toInt());
    exibirTransferencias();
    atualizaRotulos();
    tratarBotoes();
}

// ---- Discount, quick finish, change

void TfrmPagamento::descontoClick()
{
    avisoPagamento(QStringLiteral("Rotina não disponível, o acréscimo e desconto é dado na tela anterior."));
}

void TfrmPagamento::finalizacaoRapidaClick()
{
    // The quick finish pays the whole sale in cash, so it is refused once some means has been
    // entered: adding the full total to it would pay more than is owed.
    if (!pagamentoAtual()->montante().ehZero()) {
        avisoPagamento(QStringLiteral("Esta operação não é permitida quando já existe pelo menos uma forma de "
                                      "pagamento selecionada pelo usuário."),
                       zv::Mensagens::Tipo::Informacao);
        return;
    }
    // The total comes from the label, as shown to the clerk. It is passed both as the amount and
    // as the amount received: 100,00 against 100,00 leaves no change.
    const zv::Currency total = zv::moedaDigitada(lblTotal->text(), QStringLiteral("Total"));
    pagamentoAtual()->addPagamentoEmDinheiro(total, total);
    atualizaRotulos();
    tratarBotoes();
    // The buttons have just been updated, so this asks whether the payment may really be
    // confirmed; if not, the cash stays entered and the dialog remains open.
    if (btnConfirmar->isEnabled())
        confirma();
}

void TfrmPagamento::btnTrocoClick()
{
    // Emptied before anything else, so a breakdown for an earlier change is not seen again if this
    // one ends with a message.
    mmTroco->clear();
    const zv::Currency troco = zv::moedaDigitada(lblTrocoDinheiro->text(), QStringLiteral("Troco"));
    if (troco.ehZero()) {
        avisoPagamento(QStringLiteral("Troco igual a zero."), zv::Mensagens::Tipo::Informacao);
        return;
    }
    // m_exibirTroco tells what the next click does: true shows the breakdown, false hides it. The
    // first click comes past this test and sets it to false, and the second ends here, where
    // ocultarTroco() sets it back to true.
    if (!m_exibirTroco) {
        ocultarTroco();
        return;
    }
    m_exibirTroco = false;
    btnTroco->setText(QStringLiteral("F12 Ocultar Troco"));
    mmTroco->raise();
    m_trocoNaFrente = true;
    try {
        // If the breakdown cannot be made, the clerk gets a message and the box stays in front,
        // empty; another click brings the grids back.
        mmTroco->setPlainText(linhasTroco(troco).join(QLatin1Char('\n')));
    } catch (const zv::Erro&) {
        avisoPagamento(QStringLiteral("Valor invalido"));
    }
}

// ---- Confirm and cancel

void TfrmPagamento::abreCelulaParcela(int linha, int coluna)
{
    // Takes the clerk to the cell a check refused. The row comes counted from 1, as in the grid
    // functions, and the table wants it from 0.
    pg->setCurrentWidget(tabCrediario);
    sgCrediario->setCurrentCell(linha - 1, coluna);
    sgCrediario->setFocus();
    // Set after setCurrentCell(), because moving to another cell runs the handler in ligaTela(),
    // which sets the triggers by its own rule.
    sgCrediario->setEditTriggers(QAbstractItemView::AllEditTriggers);
    if (QTableWidgetItem* it = sgCrediario->item(linha - 1, coluna))
        sgCrediario->editItem(it);
}

bool TfrmPagamento::validarVencimentos()
{
    // Checks the due dates as they stand in the grid, since the user may have changed them there
    // and the payment does not have them yet. The count comes from the payment, so the blank last
    // row is not checked.
    const int n = int(pagamentoAtual()->crediario.parcelas.size());
    for (int i = 0; i < n; ++i) {
        const int linha = i + 1;
        const LinhaParcelaGrade l{CelulaGrid(sgCrediario, 0, linha), CelulaGrid(sgCrediario, 1, linha),
                                  CelulaGrid(sgCrediario, 2, linha), CelulaGrid(sgCrediario, 3, linha)};
        const ConferenciaVencimento c = confereVencimento(l);
        bool ok = true;
        if (c.resultado == ConferenciaVencimento::DataInvalida) {
            avisoPagamento(c.mensagem);
            ok = false;
        } else if (c.resultado == ConferenciaVencimento::NaoUtil) {
            // A date that is no working day is not refused outright: the user may keep it, and the
            // check goes on with the next instalment. An invalid date has no such way out.
            ok = perguntaNao(c.mensagem);
        }
        if (!ok) {
            // Stops at the first date refused and opens its cell, column 2, so the user corrects
            // one at a time.
            abreCelulaParcela(linha, 2);
            return false;
        }
    }
    return true;
}

bool TfrmPagamento::validarValoresParcelas()
{
    const int n = int(pagamentoAtual()->crediario.parcelas.size());
    // A payment without store credit has nothing to compare and passes.
    if (n == 0)
        return true;
    QList<LinhaParcelaGrade> linhas;
    for (int linha = 1; linha <= n; ++linha)
        linhas.append({CelulaGrid(sgCrediario, 0, linha), CelulaGrid(sgCrediario, 1, linha),
                       CelulaGrid(sgCrediario, 2, linha), CelulaGrid(sgCrediario, 3, linha)});
    // The rows are checked together against the value of the store-credit part, because changing
    // one instalment may break the sum even when each amount is good.
    const ConferenciaValores c = confereValoresParcelas(linhas, pagamentoAtual()->crediario.valor);
    if (c.mensagem.isEmpty())
        return true;
    avisoPagamento(c.mensagem);
    // The invalid line counts from 0: 1 means the second instalment, opened as row 2, column 1. A
    // negative number means that no single row is to blame, and only the message is shown.
    if (c.linhaInvalida >= 0)
        abreCelulaParcela(c.linhaInvalida + 1, 1);
    return false;
}

void TfrmPagamento::atualizarParcelas()
{
    // Copies the grid into the instalments by position, row 1 to the first one. It is the only way
    // typed changes reach the payment, so confirma() calls it after both checks have passed.
    int linha = 1;
    for (auto& p : pagamentoAtual()->crediario.parcelas) {
        // A cell the user is still correcting keeps the instalment's last good value: the
        // confirmation checks the grid's own texts (validarVencimentos, validarValoresParcelas) and
        // refuses the one that is no date or amount, so it is never stored.
        if (const std::optional<QDate> d = dataDigitada(CelulaGrid(sgCrediario, 2, linha)))
            p.dataVencimento = *d;
        if (const std::optional<zv::Currency> v = valorDigitado(CelulaGrid(sgCrediario, 1, linha)))
            p.valor = *v;
        // Taken as it is, even when empty: a note has no invalid form, and clearing the cell
        // clears the note.
        p.observacao = CelulaGrid(sgCrediario, 3, linha);
        ++linha;
    }
}

void TfrmPagamento::btnConfirmarClick() { confirma(); }

void TfrmPagamento::confirma()
{
    // Tested again although the button is normally disabled: the card step and the quick finish
    // call this method directly.
    if (!pagamentoAtual() || !podeConfirmarPagamento(*pagamentoAtual()))
        return;
    // The dates come first, and the values are checked only when the dates pass, so the user gets
    // one problem at a time. Nothing has been written to the payment yet, and a refusal leaves it
    // as it was.
    if (!validarVencimentos() || !validarValoresParcelas())
        return;
    pagamentoAtual()->imprimirRecibo = chkRecibo->isChecked();
    atualizarParcelas();
    // Set once the instalments are copied, so a payment marked as confirmed already holds the
    // values on the screen. It also satisfies podeFechar(), which would otherwise stop at a card
    // amount.
    pagamentoAtual()->confirmado = true;
    m_fechando = true;
    accept();
}

void TfrmPagamento::btnCancelarClick()
{
    // An authorised card must be cancelled on its row before the payment can be dropped;
    // discarding the payment here would lose the record of an amount already charged.
    if (pagamentoAtual() && pagamentoAtual()->cartao.valor > zv::Currency()) {
        avisoPagamento(QStringLiteral("Opção não permitida por que existe uma valor autorizado em cartão. Cancele o "
                                      "recebimento do cartão para sair."));
        return;
    }
    // Unlike Esc, this discards the payment, so the next opening begins with a new one.
    descartaPagamentoDaVenda();
    // Forgotten, not freed: the dialog goes with its owner.
    TfrmCheque::defineAtual(nullptr);
    m_fechando = true;
    // Calls the base class on purpose: the dialog's own reject() is for Esc and asks podeFechar(),
    // while here the card has already been checked.
    QDialog::reject();
}

bool TfrmPagamento::podeFechar()
{
    // Refuses to close while a card amount is neither confirmed nor cancelled, and gives the
    // warning itself, so callers only obey the answer. m_fechando marks a closing already decided
    // by confirma() or btnCancelarClick(), which is let through.
    if (!m_fechando && pagamentoAtual() && !pagamentoAtual()->confirmado
        && pagamentoAtual()->cartao.valor > zv::Currency()) {
        avisoPagamento(QStringLiteral("Cancele o pagamento em cartão."));
        return false;
    }
    return true;
}

void TfrmPagamento::reject()
{
    // Esc and the window's close box: the payment stays as it is, unless a card holds it.
    if (podeFechar())
        QDialog::reject();
}

void TfrmPagamento::closeEvent(QCloseEvent* e)
{
    // Refused here, before the base class turns the closing into a reject(), so the window stays
    // open and the warning is not asked for a second time.
    if (!podeFechar()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void TfrmPagamento::done(int r)
{
    // Both accept() and reject() end here. The mark is cleared so that a dialog shown again is
    // guarded by podeFechar() as before.
    m_fechando = false;
    TFormPrincipal::ProcessaMsg();
    QDialog::done(r);
}

} // namespace zv::vendas

#include "moc_formPagamento.cpp"
