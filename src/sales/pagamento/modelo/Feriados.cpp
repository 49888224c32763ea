/*
 * Finds holidays and working days by calculation alone, with no stored calendar. The Easter date
 * feeds the year's holiday table, the table answers the holiday test, and that test drives the
 * step to the next working day. The table is rebuilt on each lookup.
 */
#include "sales/pagamento/modelo/Feriados.h"

namespace zv::vendas {

QDate domingoDePascoa(int ano)
{
    const int a = ano % 19;
    const int b = ano / 100;
    const int c = ano % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    // For 2024, h = 4, l = 5 and m = 0 give 123: month 123 / 31 = 3, day 123 % 31 + 1 = 31, so 31
    // March.
    const int soma = h + l - 7 * m + 114;
    return QDate(ano, soma / 31, soma % 31 + 1);
}

FeriadosAno feriadosDoAno(int ano)
{
    const QDate pascoa = domingoDePascoa(ano);
    return {QDate(ano, 1, 1),   QDate(ano, 4, 21),  QDate(ano, 5, 1),   QDate(ano, 9, 7),
            QDate(ano, 10, 12), QDate(ano, 11, 2),  QDate(ano, 11, 15), QDate(ano, 12, 25),
            pascoa.addDays(-2), pascoa.addDays(-47), pascoa.addDays(-48), pascoa.addDays(60)};
}

bool isFeriado(const QDate& data)
{
    if (!data.isValid())
        return false;
    for (const QDate& f : feriadosDoAno(data.year()))
        if (f == data)
            return true;
    return false;
}

bool isFeriado(const QDateTime& momento)
{
    return momento.isValid() && momento.time() == QTime(0, 0) && isFeriado(momento.date());
}

bool isDiaUtil(const QDate& data)
{
    const int dia = data.dayOfWeek();
    return dia != Qt::Saturday && dia != Qt::Sunday && !isFeriado(data);
}

QDate proximoDiaUtil(const QDate& data)
{
    QDate d = data;
    // From Saturday 10 February 2024 this passes the weekend and both Carnival days and stops on
    // Wednesday 14. An invalid date comes back as it is.
    while (d.isValid() && !isDiaUtil(d))
        d = d.addDays(1);
    return d;
}

} // namespace zv::vendas
