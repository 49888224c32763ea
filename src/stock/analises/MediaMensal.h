#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace zv::db {
class Consulta;
}

namespace zv::estoque {

// The heads of the three months before the base month, oldest first ("OUT", "NOV", "DEZ").
QStringList mesesMediaMensal(const QDate& base);

// The choices of the buying aid as the filter line tells them.
struct FiltroMediaMensal {
    QString fornecedor;     // the supplier box text; empty: all suppliers
    QString formaPagamento; // the payment-terms label text
    QString frete;          // the supplier's freight type
    bool somenteAtivos = true;
    QString grupo, subgrupo, produto; // names; empty: all
};
// The filter line: supplier, activity, group, subgroup and product. It tells what is listed: with
// the active box unchecked active and inactive products are listed, and the line says so.
QString linhaFiltroMediaMensal(const FiltroMediaMensal& f);

// The suggestion cell: "0.00"-formatted when the four months sold something and the suggestion is
// not negative, else blank.
QString sugestaoMediaMensal(double tres, double dois, double um, double atual, double sugestao);

// Writes the rows of the monthly-average query into an .xlsx workbook, sheet "Inventario": the
// names of the sixteen exported fields in row 1 (header style: light blue fill, bold italic 12,
// centred), one row per record from row 2 (code, name, subgroup and date as text, the others as
// numbers "0,00"), borders on every cell and fitted columns. Answers the number of records.
int exportaMediaMensal(zv::db::Consulta& consulta, const QString& arquivo);

} // namespace zv::estoque
