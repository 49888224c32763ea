#pragma once
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <optional>

namespace zv::dominio {

// The stock each item of a launch finds before it moves: the products' physical stock now (read
// by the writer under the products' lock, before its own change), then each earlier item's change
// in item order, so two items of one product find what the first left. `movimentos` pairs each
// item's product with the signed change it makes to the physical stock (0 for an item that moves
// none, which still records the stock it found). A product not in the registry finds none.
QList<std::optional<double>> estoquesAnteriores(const QSqlDatabase& db, const QList<QPair<int, double>>& movimentos);

} // namespace zv::dominio
