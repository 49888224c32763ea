#pragma once
#include "domain/compras/PedidoCompra.h"
#include "platform/core/Currency.h"

#include <QList>
#include <QString>

namespace zv::compras {

// The items of the order on screen, widget-free: the item grid shows them and the save reads them.
class ItensPedido {
public:
    struct Linha {
        int item{};         // "Item": the number given when the row was added
        QString referencia; // factory or internal reference
        QString descricao;
        double saldo{};     // ordered minus arrived as loaded; 0 for rows added since
        TItemPedidoCompra dados;
    };

    const QList<Linha>& linhas() const { return m_linhas; }
    bool vazio() const { return m_linhas.isEmpty(); }
    bool contem(int cdProduto) const;

    // Adds a typed item: the freight percent becomes the line's amount (percent x total / 100).
    // The stored quantities are the typed ones (nothing of a stored order).
    void inclui(int cdProduto, const QString& referencia, const QString& descricao, double qtd, double preco, double ipi,
                double icms, double fretePercentual, const QString& referFornecedor);
    // Adds a stored item as loaded.
    void carrega(const TItemPedidoCompra& it, const QString& referencia, const QString& descricao);
    void exclui(int indice);
    void limpa() { m_linhas.clear(); }
    Linha& operator[](int i) { return m_linhas[i]; }

    // Sum of quantity x unit price.
    zv::Currency total() const;
    // Rows with an arrived quantity above zero.
    int recebidos() const;

    // Adds an arrival to the row with the item number; the message refusing it, empty when done.
    QString baixaParcial(int item, double qtd);

    // The items as the save writes them, in grid order.
    QList<TItemPedidoCompra> paraGravar() const;

private:
    QList<Linha> m_linhas;
};

} // namespace zv::compras
