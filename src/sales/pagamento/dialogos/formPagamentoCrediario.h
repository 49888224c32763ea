#pragma once
#include "sales/pagamento/dialogos/DialogoValor.h"

#include <array>

class QComboBox;

namespace zv::vendas {

// "Pagamento com Crediário": store credit in instalments. The due dates follow the customer's due
// type and a number of days (single-day mode) or up to twelve day offsets (twelve-day mode, for
// stores of activity branch "D" and the company flag "KORVANEX"); the store-credit part makes the
// instalments.
class TfrmPagamentoCrediario : public TDialogoValorPagamento {
    Q_OBJECT
public:
    TfrmPagamentoCrediario(QWidget* pai, int codigoCliente);

    QLineEdit* edtNumParcelas;
    QLabel* lblVencimento;
    QLineEdit* edtVencimento;
    QLabel* lblDias;
    QComboBox* cbxTipoCobranca;
    std::array<QLineEdit*, 12> edtNumDias{};

    bool modoDozeDias() const { return m_dozeDias; }
    void edtNumParcelasExit();

protected:
    void executaConfirma() override;
    void saiuDoCampo(QLineEdit* campo) override;

private:
    int codigoCliente;
    bool m_dozeDias = false;
    QString m_ramo;
};

} // namespace zv::vendas
