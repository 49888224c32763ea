#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace zv::cadprodutos {

// What the product details viewer shows of a product.
struct EspecificacaoProduto {
    bool encontrado = false;  // the product has a row
    QStringList adicionais;   // its additional codes, in the order the database returns them
    QString especificacao;    // the general description text
    QString caminho;          // the photo: a file or an address
    QString nome;
    QString referencia;
    QString codigoBarras;
    QString fabricante;       // the manufacturer's name (empty without one)
};
EspecificacaoProduto LeEspecificacao(const QSqlDatabase& db, int cdProduto);

} // namespace zv::cadprodutos
