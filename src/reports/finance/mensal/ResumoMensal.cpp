/*
 * Builds the month's day-by-day forecast: two or four queries each fill one amount column, then
 * calculaSaldos() runs over the finished columns. Run any earlier, it would give balances that
 * miss the later columns.
 */
#include "reports/finance/mensal/ResumoMensal.h"

#include "reports/finance/mensal/ValoresDoMes.h"

#include <QDate>
#include <QRegularExpression>

namespace zv::relfinanceiro {

namespace {

// Adds the month's (date, amount) rows into one column of the grid.
void preenche(const QList<ValorDoDia>& valores, ResumoMensal& r, zv::Currency DiaResumoMensal::*coluna)
{
    // Day 31 goes to index 30, the last of the array; a row without a valid date has no day and is
    // skipped.
    for (const ValorDoDia& v : valores)
        if (v.data.isValid())
            r.dias[v.data.day() - 1].*coluna += v.valor;
}

} // namespace

void ResumoMensal::calculaSaldos()
{
    zv::Currency saldo;
    for (auto& d : dias) {
        // With 100 to receive, 30 to pay and a received cheque of 20 on day 1 the balance is 90;
        // 40 to pay on day 2 brings it to 50.
        saldo += (d.receber - d.pagar) + (d.chequesReceber - d.chequesPagar);
        d.saldo = saldo;
    }
}

std::optional<std::pair<int, int>> mesAnoDoTexto(const QString& texto)
{
    static const QRegularExpression formato(QStringLiteral("^(\\d{2})/(\\d{4})$"));
    const auto m = formato.match(texto.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const int mes = m.captured(1).toInt();
    const int ano = m.captured(2).toInt();
    // "13/2024" passes the pattern and stops here; "3/2024" has already failed it for lack of a
    // second digit.
    if (mes < 1 || mes > 12 || ano < 1)
        return std::nullopt;
    return std::make_pair(mes, ano);
}

ResumoMensal resumoMensal(const QSqlDatabase& db, int mes, int ano, bool cheques, bool somaCartao)
{
    ResumoMensal r;
    r.mes = mes;
    r.ano = ano;
    preenche(parcelasAbertasDoMes(db, mes, ano, false, false, true), r, &DiaResumoMensal::pagar);
    preenche(parcelasAbertasDoMes(db, mes, ano, true, !somaCartao, true), r, &DiaResumoMensal::receber);
    if (cheques) {
        preenche(chequesACompensarDoMes(db, mes, ano, false), r, &DiaResumoMensal::chequesPagar);
        preenche(chequesACompensarDoMes(db, mes, ano, true), r, &DiaResumoMensal::chequesReceber);
    }
    r.calculaSaldos();
    return r;
}

} // namespace zv::relfinanceiro
