#pragma once
#include <QList>
#include <QPair>
#include <QString>

namespace zv::vendas::orcamento {

// The lists the quote screen picks from, read on the main connection.
struct ProdutoOrcamento {
    int codigo = 0;
    QString nome, barras, unidade, fabricante;
    double preco = 0;   // retail, the promotional one while the promotion is on
    double atacado = 0; // wholesale, likewise
    double estoque = 0;
};
struct ClienteOrcamento {
    int codigo = 0;
    QString nome, logradouro, bairro, cidade, cep;
    bool atacado = false;
};

// Active products with a maker and a price-table row, by name.
QList<ProdutoOrcamento> produtosOrcamento();
// Customers with an address row, by name (one entry per address row).
QList<ClienteOrcamento> clientesOrcamento();
// Active salesmen and cashiers (code, name), by name.
QList<QPair<int, QString>> responsaveisOrcamento();
// The number the next quote will probably take (shown only; the save takes its own).
qlonglong proximoNumeroPrevisto();
// The customer's first telephone; empty when none.
QString telefoneCliente(int cdPessoa);

// A typed code: up to 6 characters is a product code, longer a barcode. Index in `produtos`, or -1.
int procuraProduto(const QList<ProdutoOrcamento>& produtos, const QString& texto);

} // namespace zv::vendas::orcamento
