#pragma once
#include <QSqlDatabase>

// The writes of the branch product selection. Each runs in a transaction of its own on `db`; a
// failure is rolled back and thrown, and a branch code of 0 or less is refused before any write.
namespace zv::cadprodutos::produtosfilial {

// The product enters the branch with those prices.
void InserirProduto(const QSqlDatabase& db, int cdProduto, int cdFilial, double vlAtacado, double vlPreco);
// The product leaves the branch.
void RemoverProduto(const QSqlDatabase& db, int cdProduto, int cdFilial);
// The branch's own retail and wholesale prices of the product.
void AlterarPrecoProdutoIndividual(const QSqlDatabase& db, int cdProduto, int cdFilial, double vlPreco, double vlAtacado);
// The branch's prices of the product changed by a percentage, kept to four decimals.
void AlterarPrecoTodosProdutos(const QSqlDatabase& db, int cdProduto, int cdFilial, double percentual);

} // namespace zv::cadprodutos::produtosfilial
