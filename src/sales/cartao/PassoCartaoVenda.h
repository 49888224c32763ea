#pragma once
#include "sales/pagamento/dialogos/PassoCartao.h"

#include <functional>

class QDialog;

namespace zv::vendas {

// The payment dialog's card step over the card dialogs and the terminal exchanges.
class TPassoCartaoVenda : public TPassoCartao {
public:
    void pagarEmCartao(QWidget* dono, TPagamentoComposto& pagamento, zv::Currency restante) override;
    bool cancelarCartao(QWidget* dono, TPagamentoComposto& pagamento, int indice, QString& mensagemOperador,
                        QString& mensagemCliente) override;
    void consultarParcelas(QWidget* dono, TPagamentoComposto& pagamento, int indice) override;
    QString descricaoTipoTransacao(const TCartao& cartao) const override;

    // Runs the card dialog and the instalment viewer modally (tests replace it).
    using ExecutaDialogo = std::function<int(QDialog* dialogo)>;
    static ExecutaDialogo& executaDialogo();
};

// Sets the card step of the payment dialog (called when the sales library registers).
void registraPassoCartao();

} // namespace zv::vendas
