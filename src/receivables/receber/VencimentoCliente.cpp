/*
 * Turns a customer's due-date type and fixed days into calendar dates. DadosVencimentoCliente
 * reads the type and days, PrimeiroVencimento sets the first date from the issue, and
 * VencimentoParcela counts later ones from that first date, not from the one before. Fixed days
 * pass through diaDoMes, which fits them to the month's length.
 */
#include "receivables/receber/VencimentoCliente.h"

#include "platform/db/Consulta.h"

#include <algorithm>

namespace zv::receber {

namespace {

int diaValido(int dia)
{
    // 31 stands for the last day, since diaDoMes cuts it to the month: 0 in April gives 30.
    return dia >= 1 && dia <= 31 ? dia : 31;
}

QDate mesSeguinte(const QDate& d, int meses)
{
    // Starting on the 1st keeps addMonths from clamping; callers use just the year and month.
    return QDate(d.year(), d.month(), 1).addMonths(meses);
}

} // namespace

VencimentoCliente DadosVencimentoCliente(const QSqlDatabase& db, int cdPessoa)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT dsPublicoPrivado, nrDiaVenc, nrDiaVenc2 FROM Cliente WHERE cdPessoa = :PESSOA"));
    q.executa({{"PESSOA", cdPessoa}});
    VencimentoCliente v;
    if (!q.proxima())
        return v;
    v.tipo = q.valor(0).toString().trimmed();
    const int d1 = q.valor(1).toInt();
    const int d2 = q.valor(2).toInt();
    if (v.tipo == QLatin1String("4")) {
        // Days are normalised before sorting, so an empty one counts as 31: 0 and 10 give 10 and
        // 31.
        v.dia1 = std::min(diaValido(d1), diaValido(d2));
        v.dia2 = std::max(diaValido(d1), diaValido(d2));
    } else {
        v.dia1 = d1;
    }
    return v;
}

QDate diaDoMes(int ano, int mes, int dia)
{
    const QDate primeiro(ano, mes, 1);
    return QDate(ano, mes, std::min(diaValido(dia), primeiro.daysInMonth()));
}

QDate PrimeiroVencimento(const VencimentoCliente& v, int prazo, const QDate& emissao, int diasCarencia)
{
    if (v.tipo == QLatin1String("2")) {
        const QDate d = diaDoMes(emissao.year(), emissao.month(), v.dia1);
        if (d >= emissao)
            return d;
        const QDate m = mesSeguinte(emissao, 1);
        return diaDoMes(m.year(), m.month(), v.dia1);
    }
    if (v.tipo == QLatin1String("4")) {
        const QDate a = diaDoMes(emissao.year(), emissao.month(), v.dia1);
        const QDate b = diaDoMes(emissao.year(), emissao.month(), v.dia2);
        // Days 10 and 25 with diasCarencia 5: issue on the 5th gives the 10th, on the 6th the
        // 25th, on the 21st the next month's 10th.
        if (emissao <= a.addDays(-diasCarencia))
            return a;
        if (emissao <= b.addDays(-diasCarencia))
            return b;
        const QDate m = mesSeguinte(emissao, 1);
        return diaDoMes(m.year(), m.month(), v.dia1);
    }
    return emissao.addDays(prazo);
}

QDate VencimentoParcela(const VencimentoCliente& v, int prazo, int n, const QDate& primeiro)
{
    if (v.tipo == QLatin1String("2")) {
        const QDate m = mesSeguinte(primeiro, n - 1);
        return diaDoMes(m.year(), m.month(), v.dia1);
    }
    if (v.tipo == QLatin1String("4")) {
        const bool noPrimeiroDia = primeiro.day() == diaDoMes(primeiro.year(), primeiro.month(), v.dia1).day();
        const bool impar = n % 2 == 1;
        int meses;
        int dia;
        if (noPrimeiroDia) {
            // Days 10 and 25 from 10 March: n = 2 gives 25 March, n = 3 gives 10 April.
            meses = (n - 1) / 2;
            dia = impar ? v.dia1 : v.dia2;
        } else {
            // From 25 March: n = 2 gives 10 April, n = 3 gives 25 April.
            meses = n / 2;
            dia = impar ? v.dia2 : v.dia1;
        }
        const QDate m = mesSeguinte(primeiro, meses);
        return diaDoMes(m.year(), m.month(), dia);
    }
    return primeiro.addDays(qint64(n - 1) * prazo);
}

} // namespace zv::receber
