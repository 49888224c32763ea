/*
 * Builds the modal amount dialog that the payment-method dialogs derive from and gives them one
 * way to read, refuse and reset a typed amount. The confirm button and the F2 action both go
 * through confirma(), which runs the derived class's executaConfirma(); that class can call
 * leValor() to get money from an edit and recusa() to warn and start over. The amount still to pay
 * is asked of pagamentoAtual() each time, so the dialog keeps no copy that could go stale. An edit
 * passed to formataAoSair() is watched by eventFilter(), which hands it to saiuDoCampo() when the
 * focus leaves it.
 */
#include "sales/pagamento/dialogos/DialogoValor.h"

#include "frame/forms/CampoNumero.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/core/Erro.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "sales/pagamento/dialogos/PagamentoDaVenda.h"
#include "sales/pagamento/modelo/Pagamento.h"

#include <QAction>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace zv::vendas {

QString textoValorPagamento(zv::Currency v) { return v.formata(2); }

std::optional<zv::Currency> valorDigitado(const QString& texto) { return zv::leMoedaTexto(texto); }

TDialogoValorPagamento::TDialogoValorPagamento(QWidget* pai, const char* nome, const QString& titulo,
                                               const char* nomePopup, const QString& rotuloValor, bool popupLigado)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QString::fromLatin1(nome));
    setWindowTitle(titulo);
    setModal(true);
    setMinimumWidth(260);
    auto* raiz = new QVBoxLayout(this);
    corpo = new QGridLayout;
    raiz->addLayout(corpo);

    auto* rotulo = new QLabel(rotuloValor, this);
    edtValor = new QLineEdit(QStringLiteral("0,00"), this);
    edtValor->setObjectName(QStringLiteral("edtValor"));
    edtValor->setAlignment(Qt::AlignRight);
    rotulo->setBuddy(edtValor);
    // The amount of a means of payment, as the cash rows keep it.
    ligaNumeroAColuna(edtValor, TipoNumero::Valor, QStringLiteral("Caixa"), QStringLiteral("vlValor"));
    formataAoSair(edtValor);
    corpo->addWidget(rotulo, 0, 0);
    corpo->addWidget(edtValor, 1, 0);

    btnConfirmar = new QPushButton(QStringLiteral("F2 Confirmar"), this);
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    btnCancelar = new QPushButton(QStringLiteral("F4 Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    // Qt makes a push button inside a QDialog auto-default, so Enter in the edit would click one
    // of these two if it were not turned off.
    for (QPushButton* b : {btnConfirmar, btnCancelar}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnConfirmar);
    botoes->addWidget(btnCancelar);
    raiz->addLayout(botoes);
    connect(btnConfirmar, &QPushButton::clicked, this, [this] { confirma(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    popup = new QMenu(this);
    popup->setObjectName(QString::fromLatin1(nomePopup));
    QAction* f2 = popup->addAction(QStringLiteral("Confirmar"));
    f2->setObjectName(QStringLiteral("Confirmar1"));
    f2->setShortcut(QKeySequence(Qt::Key_F2));
    QAction* f4 = popup->addAction(QStringLiteral("Cancelar"));
    f4->setObjectName(QStringLiteral("Cancelar1"));
    f4->setShortcut(QKeySequence(Qt::Key_F4));
    connect(f2, &QAction::triggered, this, [this] { confirma(); });
    connect(f4, &QAction::triggered, this, &QDialog::reject);
    // A shortcut fires only for an action that belongs to a widget on screen, so the actions are
    // added to the dialog itself and work while the menu is closed. With popupLigado false the
    // menu and its actions still exist, but nothing here ties them to the keys or to a right
    // click.
    if (popupLigado) {
        addAction(f2);
        addAction(f4);
        setContextMenuPolicy(Qt::CustomContextMenu);
        connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { popup->popup(mapToGlobal(p)); });
    }
}

zv::Currency TDialogoValorPagamento::restaAPagar()
{
    // Without a current payment the rest is zero, so reinicia() still has an amount to write.
    return pagamentoAtual() ? pagamentoAtual()->restante() : zv::Currency();
}

void TDialogoValorPagamento::confirma()
{
    zv::protege(this, [this] { executaConfirma(); });
}

std::optional<zv::Currency> TDialogoValorPagamento::leValor(QLineEdit* campo)
{
    const auto v = valorDigitado(campo->text());
    // By the time the empty result comes back the user has been warned and the edit focused, so
    // the caller only has to stop. No range is checked here: whether zero or more than the rest is
    // acceptable is for the caller to decide.
    if (!v) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Valor inválido!"), QStringLiteral("Atenção"));
        foca(campo);
    }
    return v;
}

void TDialogoValorPagamento::reinicia()
{
    edtValor->setText(textoValorPagamento(restaAPagar()));
    foca(edtValor);
}

void TDialogoValorPagamento::recusa(const QString& mensagem)
{
    zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, mensagem, QStringLiteral("Atenção"));
    reinicia();
}

void TDialogoValorPagamento::foca(QLineEdit* campo)
{
    campo->setFocus();
    // Selecting the whole text lets the next key typed replace the old amount instead of adding to
    // it.
    campo->selectAll();
}

// Only starts the watching; the rewriting itself is done in saiuDoCampo().
void TDialogoValorPagamento::formataAoSair(QLineEdit* campo) { campo->installEventFilter(this); }

void TDialogoValorPagamento::saiuDoCampo(QLineEdit* campo)
{
    // A text that is not an amount is refused naming the field and stays as typed, never shown as zero.
    if (!ConfereValorCampo(campo))
        return;
    // Reading and formatting again settles the shape of the text: an amount read as 12.5 is
    // written as 12,50. If this read finds no amount, the text is left alone.
    if (const auto v = valorDigitado(campo->text()))
        campo->setText(textoValorPagamento(*v));
}

bool TDialogoValorPagamento::eventFilter(QObject* alvo, QEvent* e)
{
    // Leaving the field, not a box or menu coming up over it.
    if (e->type() == QEvent::FocusOut) {
        const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
        auto* campo = qobject_cast<QLineEdit*>(alvo);
        // The cast gives null for a watched object that is not a line edit. Qt does not support
        // exceptions leaving an event handler, so the check runs under the guard.
        if (campo && r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
            zv::protege(this, [&] { saiuDoCampo(campo); });
    }
    // The event is still passed on, because the edit needs its own focus-out handling.
    return QDialog::eventFilter(alvo, e);
}

} // namespace zv::vendas

#include "moc_DialogoValor.cpp"
