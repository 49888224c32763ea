/*
 * Runs the card payment dialog: it turns the typed fields into one more card in the composite
 * payment held by reference, or hands the amount to a terminal client and waits for its answer.
 * The POS path checks the fields itself, builds the card and appends it. The two terminal paths
 * check only the amount, lock the buttons and let TTefCartao do the exchange, unlocking them when
 * the sale is not approved. The constructor must load the administrators before the cards, because
 * the card list depends on the administrator selected.
 */
#include "sales/cartao/formPagamentoCartao.h"

#include "frame/forms/CampoNumero.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/db/Relogio.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "sales/cartao/AguardaTef.h"
#include "sales/cartao/TefCartao.h"
#include "sales/pagamento/dialogos/DialogoValor.h"
#include "sales/pagamento/modelo/Pagamento.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/EdicaoCaixa.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace zv::vendas {

namespace {

// Default picker behind escolheCartao(). An empty list or a cancelled prompt gives nullopt, so the
// caller can tell "no pick" from a code.
std::optional<int> escolheNaLista(QWidget* pai, const QString& nome, const QList<TOpcaoCartao>& cartoes)
{
    if (cartoes.isEmpty())
        return std::nullopt;
    QStringList itens;
    for (const TOpcaoCartao& c : cartoes)
        itens << c.texto();
    bool ok = false;
    const QString escolha = QInputDialog::getItem(pai, u8("Cartão não cadastrado"),
                                                  u8("O cartão %1 não está no cadastro. Escolha o cartão:").arg(nome), itens, 0,
                                                  false, &ok);
    if (!ok)
        return std::nullopt;
    // The prompt returns only the text, so the position in itens leads back to the card. This
    // works because itens is filled in the order of cartoes and the prompt is not editable, which
    // keeps the answer one of its texts.
    return cartoes.at(itens.indexOf(escolha)).codigo;
}

} // namespace

// Returns a reference to one function shared by the whole program: assigning to it replaces the
// picker for dialogs already open too, since they look it up at the moment of the call.
TfrmPagamentoCartao::EscolheCartao& TfrmPagamentoCartao::escolheCartao()
{
    static EscolheCartao f = escolheNaLista;
    return f;
}

// The payment is kept by reference and must outlive the dialog. The settings are copied once here,
// so a later change to them is not seen by a dialog already open. The window flags leave a title
// bar without the usual close button.
TfrmPagamentoCartao::TfrmPagamentoCartao(QWidget* dono, TPagamentoComposto& pagamento)
    : QDialog(dono, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_pagamento(pagamento),
      m_cfg(zv::tef::configuracao())
{
    setObjectName(QStringLiteral("frmPagamentoCartao"));
    setWindowTitle(u8("Pagamento com Cartão"));
    setModal(true);
    auto* raiz = new QVBoxLayout(this);
    auto* grade = new QGridLayout;
    raiz->addLayout(grade);
    // Puts the label on the row given and its field on the row below, so one labelled field takes
    // two grid rows; that is why the calls use rows 0, 2 and 4.
    auto rotulo = [&](const QString& texto, QWidget* campo, int linha, int coluna) {
        auto* l = new QLabel(texto, this);
        l->setBuddy(campo);
        grade->addWidget(l, linha, coluna);
        grade->addWidget(campo, linha + 1, coluna);
    };

    edtValor = new QLineEdit(QStringLiteral("0,00"), this);
    edtValor->setObjectName(QStringLiteral("edtValor"));
    edtValor->setAlignment(Qt::AlignRight);
    ligaNumeroAColuna(edtValor, TipoNumero::Valor, QStringLiteral("Caixa"), QStringLiteral("vlValor"));
    // Lets eventFilter() see the field lose focus and rewrite its amount.
    edtValor->installEventFilter(this);
    rotulo(QStringLiteral("Valor"), edtValor, 0, 0);

    cbxAdm = new QComboBox(this);
    cbxAdm->setObjectName(QStringLiteral("cbxAdm"));
    cbxAdm->setToolTip(u8("Nome da administradora do cartão"));
    rotulo(u8("Administradora|Cód."), cbxAdm, 0, 1);

    cbxCartao = new QComboBox(this);
    cbxCartao->setObjectName(QStringLiteral("cbxCartao"));
    rotulo(u8("Bandeira | Código"), cbxCartao, 2, 0);

    cbxTipoPagamento = new QComboBox(this);
    cbxTipoPagamento->setObjectName(QStringLiteral("cbxTipoPagamento"));
    cbxTipoPagamento->addItems({u8("Crédito Vencimento"), u8("Débito"), u8("Parc. Loja"), u8("Parc. ADM")});
    // No type is preselected, so the clerk has to choose one: btnPOSClick() refuses index -1. The
    // handler for changes is connected further down and does not run for this line.
    cbxTipoPagamento->setCurrentIndex(-1);
    rotulo(QStringLiteral("Tipo de pagamento"), cbxTipoPagamento, 2, 1);

    cbxNumParcelas = new QComboBox(this);
    cbxNumParcelas->setObjectName(QStringLiteral("cbxNumParcelas"));
    for (int i = 1; i <= 20; ++i)
        cbxNumParcelas->addItem(QString::number(i));
    cbxNumParcelas->setCurrentIndex(0);
    // The list stays locked on 1 until "Parc. Loja" is chosen; the handler connected below opens
    // and closes it.
    cbxNumParcelas->setEnabled(false);
    rotulo(u8("Nº de parcelas"), cbxNumParcelas, 4, 0);

    EdtAutorizacao = new QLineEdit(this);
    EdtAutorizacao->setObjectName(QStringLiteral("EdtAutorizacao"));
    EdtAutorizacao->setMaxLength(10);
    EdtAutorizacao->setToolTip(u8("Número da autorização. Obrigatório no XML em alguns estados."));
    AplicaFiltro(EdtAutorizacao, Filtro::SoNumero);
    rotulo(u8("Código Autorização"), EdtAutorizacao, 4, 1);

    lblMensagem = new QLabel(this);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    raiz->addWidget(lblMensagem);

    auto botao = [&](QPushButton*& b, const char* nome, const QString& texto, const QString& dica) {
        b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(dica);
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
        // one. Here Enter only moves the focus, see keyPressEvent().
        b->setAutoDefault(false);
    };
    botao(btnPOS, "btnPOS", QStringLiteral("F2 POS"), u8("Efetivar a venda com cartão atravéz de POS"));
    botao(btnTEF, "btnTEF", QStringLiteral("F3 TEF..."), u8("Efetivar o pagamento com cartão atravéz de TEF"));
    botao(btnTefBanese, "btnTefBanese", QStringLiteral("F7 TEF Banse"),
          u8("Apeas para quem tem o módulo TEF do Banese instalado separadamente."));
    botao(btnCancelar, "btnCancelar", QStringLiteral("F4 Cancelar"), {});
    // These stay off until carregarCartoes() runs at the end of the constructor and decides which
    // of them the settings allow.
    for (QPushButton* b : {btnPOS, btnTEF, btnTefBanese})
        b->setEnabled(false);
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {btnPOS, btnTEF, btnTefBanese, btnCancelar})
        botoes->addWidget(b);
    raiz->addLayout(botoes);

    ppmCartao = new QMenu(this);
    ppmCartao->setObjectName(QStringLiteral("ppmCartao"));
    // Adds a menu entry and its shortcut for a button. The button pointer is copied into the
    // handler, so the buttons must have been created before this is called.
    auto item = [&](const QString& texto, Qt::Key tecla, QPushButton* alvo) {
        QAction* a = ppmCartao->addAction(texto);
        a->setShortcut(QKeySequence(tecla));
        // The action is added to the dialog as well as the menu, because its shortcut has to work
        // while the menu is closed.
        addAction(a);
        // A key presses its button only while the button is enabled.
        connect(a, &QAction::triggered, this, [alvo] {
            if (alvo->isEnabled())
                zv::pressionaPorTecla(alvo);
        });
    };
    item(QStringLiteral("Confirmar com POS"), Qt::Key_F2, btnPOS);
    item(QStringLiteral("Confirmar com TEF"), Qt::Key_F3, btnTEF);
    item(QStringLiteral("Cancelar"), Qt::Key_F4, btnCancelar);
    item(QStringLiteral("Confirmar com TEF Banese"), Qt::Key_F7, btnTefBanese);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { ppmCartao->popup(mapToGlobal(p)); });

    connect(btnPOS, &QPushButton::clicked, this, zv::guardado(this, [this] { btnPOSClick(); }));
    connect(btnTEF, &QPushButton::clicked, this, zv::guardado(this, [this] { btnTEFClick(); }));
    connect(btnTefBanese, &QPushButton::clicked, this, zv::guardado(this, [this] { btnTefBaneseClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // activated fires only on the user's own choice, not when code fills or selects the list, so
    // the constructor has to call carregarCartoes() itself.
    connect(cbxAdm, qOverload<int>(&QComboBox::activated), this, zv::guardado(this, [this] { carregarCartoes(); }));
    // currentIndexChanged also fires when code changes the selection. "Parc. Loja" opens the
    // instalment list with nothing selected, which forces a choice; any other type, "Parc. ADM"
    // included, goes back to 1 and locks it.
    connect(cbxTipoPagamento, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        if (cbxTipoPagamento->currentText() == u8("Parc. Loja")) {
            cbxNumParcelas->setEnabled(true);
            cbxNumParcelas->setCurrentIndex(-1);
        } else {
            cbxNumParcelas->setCurrentIndex(0);
            cbxNumParcelas->setEnabled(false);
        }
    });

    // This chain is also the path Enter takes, since keyPressEvent() moves on with
    // focusNextChild().
    setTabOrder(edtValor, cbxAdm);
    setTabOrder(cbxAdm, cbxCartao);
    setTabOrder(cbxCartao, cbxTipoPagamento);
    setTabOrder(cbxTipoPagamento, cbxNumParcelas);
    setTabOrder(cbxNumParcelas, EdtAutorizacao);
    setTabOrder(EdtAutorizacao, btnPOS);

    carregarAdministradoras();
    carregarCartoes();
}

void TfrmPagamentoCartao::carregarAdministradoras()
{
    cbxAdm->clear();
    // The code travels as item data and the text is for display; carregarCartoes() reads the code
    // back from currentData().
    for (const TOpcaoCartao& a : TConsultaCartao::administradoras(m_pagamento.banco()))
        cbxAdm->addItem(a.texto(), a.codigo);
    if (cbxAdm->count() > 0)
        cbxAdm->setCurrentIndex(0);
}

// Refills the cards for the administrator selected; with none selected the list stays empty. It
// also sets the three payment buttons, POS without condition and the terminal ones by their
// settings.
void TfrmPagamentoCartao::carregarCartoes()
{
    cbxCartao->clear();
    if (cbxAdm->currentIndex() >= 0)
        for (const TOpcaoCartao& c : TConsultaCartao::cartoesDaAdministradora(m_pagamento.banco(), cbxAdm->currentData().toInt()))
            cbxCartao->addItem(c.texto(), c.codigo);
    // A combo box selects its first item when it is filled from empty. Clearing that makes the
    // clerk pick the card, and btnPOSClick() refuses -1.
    cbxCartao->setCurrentIndex(-1);
    btnPOS->setEnabled(true);
    btnTEF->setEnabled(m_cfg.tefAtivo);
    btnTefBanese->setEnabled(m_cfg.baneseAtivo);
}

void TfrmPagamentoCartao::aviso(const QString& texto)
{
    zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, texto, QStringLiteral("Atenção"));
}

// Maps the type's text to the transaction code: "Débito" gives 20, "Parc. Loja" 11, "Parc. ADM"
// 12. Anything else gives 10, "Crédito Vencimento" and an empty text included. The texts must stay
// equal to the items added in the constructor, or a renamed type would silently become 10.
int TfrmPagamentoCartao::tipoTransacaoDe(const QString& tipoPagamento)
{
    if (tipoPagamento == u8("Débito"))
        return 20;
    if (tipoPagamento == u8("Parc. Loja"))
        return 11;
    if (tipoPagamento == u8("Parc. ADM"))
        return 12;
    return 10;
}

// Adds a card typed from a POS machine. The checks stop at the first failure, with the focus on
// the field concerned, and the payment is not touched until they have passed.
void TfrmPagamentoCartao::btnPOSClick()
{
    auto recusa = [&](const QString& texto, QWidget* campo) {
        aviso(texto);
        campo->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(campo))
            e->selectAll();
    };
    // The authorisation number is demanded only when isObrigadoGrupoCartao() says so for the state
    // of the login; elsewhere it may stay blank.
    if (TConsultaCartao::isObrigadoGrupoCartao(EstadoLogin().dsUf) && EdtAutorizacao->text().trimmed().isEmpty())
        return recusa(u8("Informe o número da autorização"), EdtAutorizacao);
    if (cbxCartao->currentIndex() < 0)
        return recusa(u8("Informe o cartão"), cbxCartao);
    if (cbxTipoPagamento->currentIndex() < 0)
        return recusa(u8("Informe o tipo de pagamento"), cbxTipoPagamento);
    if (cbxNumParcelas->currentIndex() < 0)
        return recusa(u8("Informe o número de parcelas"), cbxNumParcelas);
    // A text that is no amount is refused naming the field, never taken as 0.
    if (!ConfereValorCampo(edtValor))
        return;
    // Dereferenced below without a test, which relies on ConfereValorCampo() having just accepted
    // the text.
    const std::optional<zv::Currency> valor = valorDoCampo(edtValor);
    const zv::Currency resta = m_pagamento.restante();
    // With 50,00 left, typing 80,00 warns and puts 50,00 back in the field, while exactly 50,00
    // passes. The dialog stays open so the clerk can confirm the corrected amount.
    if (*valor > resta) {
        aviso(u8("O valor é maior que o que resta a pagar!"));
        edtValor->setText(textoValorPagamento(resta));
        edtValor->setFocus();
        edtValor->selectAll();
        return;
    }
    if (*valor < zv::Currency()) {
        aviso(u8("O valor deve ser maior ou igual a zero"));
        edtValor->setText(textoValorPagamento(resta));
        edtValor->setFocus();
        edtValor->selectAll();
        return;
    }
    // Zero is not an error here: the dialog closes as if cancelled and no card is added.
    // valorTerminal() refuses zero instead.
    if (valor->ehZero()) {
        reject();
        return;
    }
    const QSqlDatabase& db = m_pagamento.banco();
    const QString tipo = cbxTipoPagamento->currentText();
    const int parcelas = cbxNumParcelas->currentText().toInt();
    // A valid execution date wins over the server's. The same day serves as the transaction date
    // and as the base for the instalments, so the two cannot differ around midnight.
    const QDate hoje = zv::db::Relogio::dataExecucao().isValid() ? zv::db::Relogio::dataExecucao()
                                                                   : zv::db::Relogio::agoraServidor(db).date();
    TCartao c;
    c.dataTransacao = hoje;
    // Keeps what comes before the first " | ": "ABC | 7" becomes "ABC", and a text without the
    // separator is kept whole.
    c.nomeCartaoSistema = cbxCartao->currentText().section(QStringLiteral(" | "), 0, 0);
    c.codigo = cbxCartao->currentData().toInt();
    c.valor = *valor;
    c.TipoPagamentoSistema = tipo;
    c.tipoTransacao = QString::number(tipoTransacaoDe(tipo));
    c.numeroParcelas = parcelas;
    // The rate is looked up by the type's text and the number of instalments, the term in days by
    // the numeric transaction code.
    c.taxaAdiministracao = TConsultaCartao::getTaxaAdministracao(db, c.codigo, tipo, parcelas).paraDouble();
    c.prazoCadastro = TConsultaCartao::getQtdDiasCadastro(db, c.codigo, tipoTransacaoDe(tipo));
    // The narrowing to qint8 loses nothing, as the list offers 1 to 20 and an empty choice was
    // refused above.
    c.gerarParcelas(qint8(parcelas), hoje);
    c.tpIntegra = 2;
    // The authorisation typed (required in BA) goes with the card into the fiscal card group.
    c.cAut = EdtAutorizacao->text().trimmed();
    // The card and the running total go up together; adding one without the other would leave the
    // total out of step with the list.
    m_pagamento.cartao.cartoes.append(c);
    m_pagamento.cartao.valor += c.valor;
    accept();
}

// Checks the amount for both terminal paths. nullopt means the clerk has already been warned, so
// callers simply return. Unlike the POS path, zero is refused along with negative amounts.
std::optional<zv::Currency> TfrmPagamentoCartao::valorTerminal()
{
    if (!ConfereValorCampo(edtValor))
        return std::nullopt;
    const std::optional<zv::Currency> valor = valorDoCampo(edtValor);
    const zv::Currency resta = m_pagamento.restante();
    const bool negativo = *valor <= zv::Currency();
    if (negativo || *valor > resta) {
        aviso(negativo ? u8("O valor deve ser maior que zero") : u8("O valor é maior que o que resta a pagar!"));
        edtValor->setText(textoValorPagamento(resta));
        edtValor->setFocus();
        edtValor->selectAll();
        return std::nullopt;
    }
    // Rewrites the accepted amount in the standard format, so the field shows what is about to be
    // sent.
    edtValor->setText(textoValorPagamento(*valor));
    return valor;
}

// Locks or unlocks the dialog around a terminal exchange. Unlocking still follows the settings, so
// a client turned off stays off. The function keys obey too, because their actions test whether
// the button is enabled.
void TfrmPagamentoCartao::habilitaBotoes(bool habilita)
{
    btnPOS->setEnabled(habilita);
    btnTEF->setEnabled(habilita && m_cfg.tefAtivo);
    btnTefBanese->setEnabled(habilita && m_cfg.baneseAtivo);
    btnCancelar->setEnabled(habilita);
}

void TfrmPagamentoCartao::aprovado()
{
    // last() needs a non-empty list: this may run only after an approved sale has put its card in
    // the payment.
    const TCartao& c = m_pagamento.cartao.cartoes.last();
    cbxNumParcelas->setCurrentText(QString::number(c.parcelas.size()));
    cbxTipoPagamento->setCurrentText(c.TipoPagamentoSistema);
    accept();
}

void TfrmPagamentoCartao::btnTEFClick()
{
    if (!m_cfg.tefAtivo)
        return;
    const auto valor = valorTerminal();
    if (!valor)
        return;
    // Locked before the exchange so that a second request cannot be started by button or function
    // key while the first is waiting.
    habilitaBotoes(false);
    // The first callback shows the waiting window, the second asks the clerk to choose among the
    // registry's cards. Both capture this dialog, which is fine because tef is local and ends with
    // this method.
    TTefCartao tef(
        m_pagamento, m_cfg,
        [this](zv::tef::TrocaArquivos& t, const QString& msg) { return TfrmAguardaTef::aguarda(this, t, msg); },
        [this](const QString& nome) { return escolheCartao()(this, nome, TConsultaCartao::todosOsCartoes(m_pagamento.banco())); });
    // The request carries the amount in cents: its text without thousands separators.
    const auto a = tef.autorizarVenda(valor->formata(2, false), cbxNumParcelas->currentText().toInt(),
                                      cbxTipoPagamento->currentText());
    // On any outcome but approval the dialog stays open with its buttons back, so the clerk can
    // retry or use another way. A blank operator message is replaced by a general one.
    if (a.desfecho != TTefCartao::Desfecho::Aprovado) {
        aviso(a.mensagemOperador.trimmed().isEmpty() ? u8("Transação não aprovada.") : a.mensagemOperador.trimmed());
        habilitaBotoes(true);
        return;
    }
    QString falha;
    // A failed confirmation only warns: the sale was approved, so the dialog still closes as
    // accepted with the card kept.
    if (!tef.confirmarPagamento(falha))
        aviso(falha);
    aprovado();
}

// Same course as btnTEFClick(), with the waiting text in this dialog's own label, the amount
// passed both as text and as a number, and no separate confirmation step.
void TfrmPagamentoCartao::btnTefBaneseClick()
{
    if (!m_cfg.baneseAtivo)
        return;
    const auto valor = valorTerminal();
    if (!valor)
        return;
    habilitaBotoes(false);
    lblMensagem->setText(u8("Aguarde, a resposta do TEF Banese..."));
    // Paints the label at once; the exchange starts before control returns to the event loop, and
    // an ordinary update might not show in time.
    lblMensagem->repaint();
    TTefCartao tef(
        m_pagamento, m_cfg,
        [this](zv::tef::TrocaArquivos& t, const QString& msg) { return TfrmAguardaTef::aguarda(this, t, msg); },
        [this](const QString& nome) { return escolheCartao()(this, nome, TConsultaCartao::todosOsCartoes(m_pagamento.banco())); });
    const auto a = tef.autorizarVendaBanese(valor->formata(2, false), cbxNumParcelas->currentText().toInt(),
                                            cbxTipoPagamento->currentText(), *valor);
    if (a.desfecho != TTefCartao::Desfecho::Aprovado) {
        lblMensagem->clear();
        aviso(a.mensagemOperador.trimmed().isEmpty() ? u8("Transação não aprovada.") : a.mensagemOperador.trimmed());
        habilitaBotoes(true);
        return;
    }
    aprovado();
}

// Formats the amount when the clerk leaves the field. Switching to another window or opening a
// popup does not count as leaving, so a half-typed amount is left alone then.
bool TfrmPagamentoCartao::eventFilter(QObject* alvo, QEvent* e)
{
    if (alvo == edtValor && e->type() == QEvent::FocusOut) {
        const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
            zv::protege(this, [this] { mostraValor(edtValor, valorDoCampo(edtValor)); });
    }
    return QDialog::eventFilter(alvo, e);
}

void TfrmPagamentoCartao::keyPressEvent(QKeyEvent* e)
{
    // Enter never confirms: it moves on (the program's keyboard hook does the same on every screen).
    if (zv::ehEnter(e)) {
        focusNextChild();
        return;
    }
    // Other keys keep the QDialog behaviour, so Esc still rejects.
    QDialog::keyPressEvent(e);
}

} // namespace zv::vendas

#include "moc_formPagamentoCartao.cpp"
