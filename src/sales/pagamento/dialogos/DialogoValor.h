#pragma once
#include "platform/core/Currency.h"

#include <QDialog>
#include <optional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace zv::vendas {

class TPagamentoComposto;

// What the five method dialogs of the payment share: the value edit (numbers only, rewritten as
// "0,00" when left), "F2 Confirmar" and "F4 Cancelar", the popup with those two keys, Esc to close,
// and the checks every confirm starts with. Enter moves on as everywhere (the program's keyboard
// hook); no button is a default button, so Enter never confirms.
class TDialogoValorPagamento : public QDialog {
    Q_OBJECT
public:
    QLineEdit* edtValor;
    QPushButton* btnConfirmar;
    QPushButton* btnCancelar;
    QMenu* popup;

    // The amount still to pay of the current payment, and the room for a part worth `parte` now.
    static zv::Currency restaAPagar();
    // Runs the confirm (F2 and the button), guarded.
    void confirma();

protected:
    // `popupLigado`: whether F2/F4 of the popup act (the cheque value dialog's popup is attached
    // to no control).
    TDialogoValorPagamento(QWidget* pai, const char* nome, const QString& titulo, const char* nomePopup,
                           const QString& rotuloValor, bool popupLigado = true);
    virtual void executaConfirma() = 0;
    // The value edit read as money; otherwise "Valor inválido!" and the edit focused (nothing).
    std::optional<zv::Currency> leValor(QLineEdit* campo);
    // "reset": the value edit gets the amount still to pay, focused with its text selected.
    void reinicia();
    // A refusal: the warning, then the reset.
    void recusa(const QString& mensagem);
    static void foca(QLineEdit* campo);
    // Rewrites an edit as "0,00" of its number (0 when unreadable) when the focus leaves it.
    void formataAoSair(QLineEdit* campo);
    virtual void saiuDoCampo(QLineEdit* campo);
    bool eventFilter(QObject* alvo, QEvent* e) override;

    QGridLayout* corpo;
};

// Money as the method dialogs show it: "#,##0.00" style ("1.249,06"), as the sale screen shows it.
QString textoValorPagamento(zv::Currency v);
// A typed amount; nothing when the text is not a number.
std::optional<zv::Currency> valorDigitado(const QString& texto);

} // namespace zv::vendas
