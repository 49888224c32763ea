#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

// The numbers and texts of a product row as the saves check them before their transaction starts.
namespace zv::dominio {

// The name the product screen gives a column of Produto or ItePromocao, whatever the
// case of `coluna` ("Preço de venda" for vlPreco); the column's own name when it has none.
QString rotuloProduto(const QString& coluna);

// Refuses (zv::Erro naming the field) a floating-point value of the columns that is not a number,
// infinite or past the limits of the money type; values of other types pass. Negative stock,
// costs and margins stay allowed (sales beyond the stock, adjustments).
void verificaNumerosProduto(const QList<std::pair<QString, QVariant>>& colunas);

// Refuses (zv::Erro naming the field) a text longer than its column of Produto, on both engines:
// never cut, never left to the engine's own error. Values of other types pass.
void verificaTextosProduto(const QList<std::pair<QString, QVariant>>& colunas);

} // namespace zv::dominio
