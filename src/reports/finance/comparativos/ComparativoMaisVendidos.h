#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace zv::relfinanceiro {

// The twenty largest sellers of a period: gross sales per salesman, manufacturer, product group,
// product, customer or customer type, with the customer returns of the same period tied to each.
enum class AgrupaVendas { Vendedor, Fabricante, Grupo, Produto, Clientes, TipoCliente };

struct LinhaMaisVendidos {
    QString descricao;
    zv::Currency valor;     // gross sales
    zv::Currency devolucao; // returns tied to the row
};

// At most twenty rows, largest gross sales first; both dates included.
QList<LinhaMaisVendidos> maisVendidos(const QSqlDatabase& db, AgrupaVendas agrupa, const QDate& de, const QDate& ate);

} // namespace zv::relfinanceiro
