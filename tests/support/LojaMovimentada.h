#pragma once
#include <QDate>
#include <QSqlDatabase>

namespace zv::teste {

// A busy store, for the tests that run every report over one: the shapes reports have broken on.
//  - more than 256 sales (SQLite fetches 256 rows at a time) from 02/12/2025 to 16/03/2026, with
//    three-decimal quantities (1,125 kg, 0,375 m) and prices whose lines end in half cents;
//  - a sale and a goods receipt in the tens of millions (12.345.678,99 a unit);
//  - a sale paid with two cash rows of one means (two "Dinheiro" rows of one launch);
//  - two customers and two suppliers of one name (MARIA DA SILVA, DISTRIBUIDORA UNIAO);
//  - sales on credit with their installments, some paid, returns, cancelled launches and items,
//    goods receipts with their payables, stock adjustments and cheques;
//  - the sales of the last day issued with their time of day (a date column holding a moment, as
//    an older database may), the others with the date alone;
//  - discounts on sale notes (one of 1.234.567,89), ICMS situations on the items and
//    fiscal notes on the receipts, customers on two delivery routes, every product's prices changed
//    (up and down), assemblies and production orders of three-decimal quantities, goods still on
//    consignment, the bank account cheques are written on.
// Its reference rows (collection types, units, cost centres) are its own: the test databases start
// without the store's seeds. One statement per row, bound values only, in one transaction.
struct LojaMovimentada {
    static QDate inicio() { return QDate(2025, 12, 2); }
    static QDate fim() { return QDate(2026, 3, 16); }
    static constexpr int Vendas = 300;

    static void semeia(const QSqlDatabase& db);
};

} // namespace zv::teste
