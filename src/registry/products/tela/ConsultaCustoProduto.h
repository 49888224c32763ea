#pragma once
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>
#include <utility>

// Look-ups of the product cost summary ("Consulta do Custo do Produto"), without widgets.
namespace zv::cadprodutos {

// A price a product had and the day of the movement that carried it.
struct PrecoAnterior {
    double valor = 0;
    QVariant data; // Dt_Efefiva_E_S as stored
};

// The newest purchase or return item of the product at a unit value other than `atual`
// (compared to 3 places).
std::optional<PrecoAnterior> ultimaCompraComOutroValor(const QSqlDatabase& db, int produto, double atual);
// The newest purchase or return item carrying a retail price above zero other than `atual`.
std::optional<PrecoAnterior> ultimoVarejoComOutroValor(const QSqlDatabase& db, int produto, double atual);

// The competitors and their prices in the product's latest survey, by competitor code.
QList<std::pair<QString, double>> precosConcorrentes(const QSqlDatabase& db, int produto);

// The product's stored theoretical margin (null when not set or the product is missing).
QVariant margemTeorica(const QSqlDatabase& db, int produto);

// A supplier's name, street, city, state and postcode; none when it is not a supplier.
std::optional<std::array<QString, 5>> fornecedorComEndereco(const QSqlDatabase& db, int fornecedor);

} // namespace zv::cadprodutos
