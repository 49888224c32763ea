#pragma once
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <array>

namespace zv::db {
class Consulta;
}

namespace zv::relvendas {

// The twelve-month grid of the rotation reports: column k (0 to 11) is the reference month
// advanced by k months, captioned "MM/yyyy"; a month's figure reaches the column of that caption
// and is dropped when none matches.
struct GradeMeses {
    explicit GradeMeses(const QDate& referencia);
    QStringList cabecalhos() const;
    // The column of a month, -1 outside the twelve.
    int coluna(int ano, int mes) const;
    // First day of the first month and first day of the month after the twelfth: the period
    // covers [inicio, fimExclusivo).
    QDate inicio() const { return m_inicio; }
    QDate fimExclusivo() const { return m_inicio.addMonths(12); }

private:
    QDate m_referencia, m_inicio;
};

// A grid row's twelve cells as printed ("0,00").
using CelulasMeses = std::array<QString, 12>;
CelulasMeses celulasZeradas();
// What a grid's cells hold: amounts of money, or quantities (the products' turnover).
enum class TipoCelula { Dinheiro, Quantidade };
// A figure as a cell prints it: money as every amount prints ("1.234,50"), a quantity as
// quantities print (every decimal it has, at least the configured ones: "1.234,125").
QString textoCelula(double valor, TipoCelula tipo = TipoCelula::Dinheiro);
// A printed number read back ("1.234,50" is 1234.5).
double numeroCelula(const QString& texto);
// The row total from the printed cells, so it adds the figures as printed.
QString totalCelulas(const CelulasMeses& celulas, TipoCelula tipo = TipoCelula::Dinheiro);

// The highlighted cells of a row: the largest above zero (the earlier of equal ones; -1 when
// none is above zero) and the smallest (the earlier of equal ones). A cell both prints as the
// smallest.
struct DestaqueMeses {
    int maior = -1;
    int menor = -1;
};
DestaqueMeses destaqueMeses(const CelulasMeses& celulas);

// The figures of each key (a product, a customer) month by month, unrounded.
using ValoresMeses = std::array<double, 12>;
// Reads an executed query of one row per key and month (the key column, ANO, MES, TOTAL) into the
// grid's columns; months outside the twelve are dropped, rows of one key and month add up.
QHash<int, ValoresMeses> valoresPorMes(zv::db::Consulta& q, const GradeMeses& grade, const QString& chave);
// The printed cells of a row's figures.
CelulasMeses celulasDe(const ValoresMeses& valores, TipoCelula tipo = TipoCelula::Dinheiro);
// The report columns a row's cells fill: M1 .. M12, TOTAL, MAIOR and MENOR (the highlighted
// columns, 1 to 12, 0 for none).
QStringList colunasCelulas();
// Appends the cells, the row total from them and the highlighted columns, in colunasCelulas() order.
void acrescentaCelulas(QVariantList& linha, const CelulasMeses& celulas, TipoCelula tipo = TipoCelula::Dinheiro);

} // namespace zv::relvendas
