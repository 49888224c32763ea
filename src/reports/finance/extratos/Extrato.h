#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <utility>

namespace zv::relfinanceiro {

// The persons a statement offers, as (name, code) by name then code: customers (kinds 'C' and
// 'T', the same list at opening and after switching back) or suppliers (kind 'F').
QList<std::pair<QString, int>> pessoasExtrato(const QSqlDatabase& db, bool fornecedor);

// One row of the statement's query: a cash row of the person (`tipo` 'C' or 'D') or an item of a
// receipt that has a cash row of the person (`tipo` the receipt's person code as text). For a
// cash row `extenso` is the means of payment; for a receipt item the cash row's person code
// (customer) or means of payment (supplier).
struct LinhaConsultaExtrato {
    QString tipo, lancamento, documento, extenso, caixa;
    int recibo = 0;
    zv::Currency valor;
    QDate data;
    bool doCaixa() const { return tipo == QLatin1String("C") || tipo == QLatin1String("D"); }
};

// The rows of the person's statement from `de` to `ate` (both inclusive): cash rows by their date,
// receipt items by their receipt's issue date; by receipt number, then `extenso` descending; rows
// that repeat exactly are listed once.
QList<LinhaConsultaExtrato> linhasExtrato(const QSqlDatabase& db, bool fornecedor, int cdPessoa, const QDate& de, const QDate& ate);

// One half of a printed line; empty when its condition fails.
struct MetadeExtrato {
    QDate data;
    QString documento, tipo;
    std::optional<zv::Currency> valor;
    bool vazia() const { return !valor && documento.isEmpty(); }
};
// The printed line of a row: the "Compras" half and the "Pagamentos" half.
std::pair<MetadeExtrato, MetadeExtrato> linhaImpressaExtrato(const LinhaConsultaExtrato& l, bool fornecedor);

} // namespace zv::relfinanceiro
