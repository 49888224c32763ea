#pragma once
#include "purchasing/orders/pedido/PaginaPedido.h"

#include <QString>

namespace zv::compras {

// The page "Fornecedor" (TsFornecedor): the supplier and carrier with their registry data, payment,
// discount, freight kind, observations and the delivery address.
class PaginaFornecedor : public PaginaPedido {
public:
    PaginaFornecedor(TelaPedido& tela, QWidget* pai)
        : PaginaPedido(tela, pai, "TsFornecedor")
    {
    }
    void monta() override;
    void liga() override;
    bool saida(QObject* alvo) override;

    // The supplier and carrier pick lists ("name | code").
    void MontaCombo();
    // The store's address as the delivery address.
    void PreencheEnderecoEntrega();
    // The chosen supplier's name, without its code.
    QString textoFornecedor() const;

private:
    void CbxNomeChange();
    void CbxTranspChange();
};

} // namespace zv::compras
