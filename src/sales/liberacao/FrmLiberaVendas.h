#pragma once
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class TEsperaTentativas;

namespace zv::vendas {

// "Restrições": the position of a customer blocked by the credit rules, filled by the sale, and
// the release of the sale by a user holding tag 614 ("Liberação de venda"), typed by login and
// password. The password is checked by user and hash (TFormLiberaAutorizacao::Verifica) against
// the supervisor releases' shared refusal limit; a grant writes the option-18 event "Liberação de
// Vendas". Esc closes without release.
class TFrmLiberaVendas : public QDialog {
    Q_OBJECT
public:
    explicit TFrmLiberaVendas(QWidget* pai = nullptr);
    ~TFrmLiberaVendas() override;

    QLineEdit* EdtCliente;
    QLineEdit* EdtLimiteCredito;
    QLineEdit* EdtAVencer;
    QLineEdit* EdtChPre;
    QLineEdit* EdtSaldoDevedor;
    QLineEdit* EdtChDevolvido;
    QLineEdit* EdtParcelaAtraso;
    QLineEdit* EdtAFaturar;
    QLabel* LblValorFaturar;
    QComboBox* cbbUsuario;
    QLineEdit* EdtSenha;
    QLabel* LblAguarde;

    bool permissaoLiberada = false;

    void EdtSenhaKeyPress();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    TEsperaTentativas* m_espera = nullptr;
};

} // namespace zv::vendas
