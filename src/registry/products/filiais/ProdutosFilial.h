#pragma once
#include <QSqlDatabase>

// The writes of the branch product selection. Each runs in a transaction of its own on `db`; a
// failure is rolled back and thrown, and a branch code of 0 or less is refused before any write.
namespace zv::cadprodutos::produtosfilial {

// The product enters the branch with those prices. False when the branch already carries it
// (another station activated it meanwhile): its row and prices stay as they are.
bool InserirProduto(const QSqlDatabase& db, int cdProduto, int cdFilial, double vlAtacado, double vlPreco);
// The product leaves the branch. False when the branch no longer carried it.
bool RemoverProduto(const QSqlDatabase& db, int cdProduto, int cdFilial);
// A branch's prices of the product as the list read them and as the price panel shows them.
struct PrecosCarregados {
    double vlPreco = 0;
    double vlAtacado = 0;
    double vlPrecoMostrado = 0;
    double vlAtacadoMostrado = 0;
};
// The branch's own retail and wholesale prices of the product, from those loaded: only the price
// the user changed is written; refused (zv::db::CopiaVencida naming `registro`, nothing written)
// when the product left the branch or another station changed that price since the load.
void AlterarPrecoProdutoIndividual(const QSqlDatabase& db, int cdProduto, int cdFilial, const PrecosCarregados& carregados,
                                   double vlPreco, double vlAtacado, const QString& registro);
// The percentage box of the adjustment, as the refusals name it.
inline const QString CampoPercentual = QStringLiteral("Alterar os preços dos produtos listados em %");
// A percentage of -100 or below (every price zero or negative) is refused naming the box (zv::Erro).
void exigePercentualDeReajuste(double percentual);
// The branch's prices of the product changed by a percentage (above -100), kept to four decimals.
void AlterarPrecoTodosProdutos(const QSqlDatabase& db, int cdProduto, int cdFilial, double percentual);

} // namespace zv::cadprodutos::produtosfilial
