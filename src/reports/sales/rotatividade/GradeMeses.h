#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

#include <array>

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
// A figure as a cell prints it: two decimals, comma, no thousands separator.
QString textoCelula(double valor);
// The row total from the printed cells, so it adds the values already rounded to two decimals.
QString totalCelulas(const CelulasMeses& celulas);

// The highlighted cells of a row: the largest above zero (the earlier of equal ones; -1 when
// none is above zero) and the smallest (the earlier of equal ones). A cell both prints as the
// smallest.
struct DestaqueMeses {
    int maior = -1;
    int menor = -1;
};
DestaqueMeses destaqueMeses(const CelulasMeses& celulas);

} // namespace zv::relvendas
