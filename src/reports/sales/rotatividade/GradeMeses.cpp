/*
 * Places monthly figures in a twelve-column grid and turns them into the printed cells of a report
 * row. valoresPorMes adds query rows into unrounded sums for each key, celulasDe formats them, and
 * acrescentaCelulas appends the texts with a total and highlights worked out from those same
 * texts.
 */
#include "reports/sales/rotatividade/GradeMeses.h"

#include "frame/session/CasasDecimais.h"
#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"

namespace zv::relvendas {

GradeMeses::GradeMeses(const QDate& referencia)
    : m_referencia(referencia)
    , m_inicio(referencia.year(), referencia.month(), 1)
{
}

QStringList GradeMeses::cabecalhos() const
{
    QStringList r;
    // Counts from the reference each time: a 31st is cut to the 30th or 28th by addMonths, yet the
    // month is still the right one.
    for (int k = 0; k < 12; ++k)
        r << m_referencia.addMonths(k).toString(QStringLiteral("MM/yyyy"));
    return r;
}

int GradeMeses::coluna(int ano, int mes) const
{
    // From a start of 11/2023, 02/2024 gives 1 * 12 + (2 - 11) = 3, the fourth column.
    const int k = (ano - m_inicio.year()) * 12 + (mes - m_inicio.month());
    return k >= 0 && k < 12 ? k : -1;
}

double numeroCelula(const QString& texto)
{
    QString t = texto.trimmed();
    // Thousands dots go first: "1.234,50" becomes "1234,50", then "1234.50". In the other order
    // the decimal point would be removed too. A text that is no number reads as 0.
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}

CelulasMeses celulasZeradas()
{
    CelulasMeses c;
    c.fill(QStringLiteral("0,00"));
    return c;
}

QString textoCelula(double valor, TipoCelula tipo)
{
    return tipo == TipoCelula::Quantidade ? zv::casas::formataQtd(valor) : formataNumero(valor, 2);
}

QString totalCelulas(const CelulasMeses& celulas, TipoCelula tipo)
{
    double soma = 0;
    for (const QString& c : celulas)
        soma += numeroCelula(c);
    return textoCelula(soma, tipo);
}

DestaqueMeses destaqueMeses(const CelulasMeses& celulas)
{
    DestaqueMeses d;
    // The strict comparisons below keep the earlier of equal cells, and starting from 0 leaves
    // `maior` at -1 in a row with nothing positive.
    double maior = 0, menor = 1e17;
    for (int k = 0; k < 12; ++k) {
        const double v = numeroCelula(celulas[k]);
        if (v > maior) {
            maior = v;
            d.maior = k;
        }
        if (v < menor) {
            menor = v;
            d.menor = k;
        }
    }
    return d;
}

QHash<int, ValoresMeses> valoresPorMes(zv::db::Consulta& q, const GradeMeses& grade, const QString& chave)
{
    QHash<int, ValoresMeses> r;
    while (q.proxima()) {
        const int k = grade.coluna(q.valor(QStringLiteral("ANO")).toInt(), q.valor(QStringLiteral("MES")).toInt());
        if (k < 0)
            continue;
        auto it = r.find(q.valor(chave).toInt());
        if (it == r.end())
            it = r.insert(q.valor(chave).toInt(), ValoresMeses{});
        (*it)[k] += q.valor(QStringLiteral("TOTAL")).toDouble();
    }
    return r;
}

CelulasMeses celulasDe(const ValoresMeses& valores, TipoCelula tipo)
{
    CelulasMeses c;
    for (int k = 0; k < 12; ++k)
        c[k] = textoCelula(valores[k], tipo);
    return c;
}

QStringList colunasCelulas()
{
    QStringList r;
    for (int k = 1; k <= 12; ++k)
        r << QStringLiteral("M%1").arg(k);
    r << QStringLiteral("TOTAL") << QStringLiteral("MAIOR") << QStringLiteral("MENOR");
    return r;
}

void acrescentaCelulas(QVariantList& linha, const CelulasMeses& celulas, TipoCelula tipo)
{
    for (const QString& t : celulas)
        linha << t;
    const DestaqueMeses d = destaqueMeses(celulas);
    // The + 1 turns 0 to 11 into columns 1 to 12, and -1 into the 0 that stands for none.
    linha << totalCelulas(celulas, tipo) << d.maior + 1 << d.menor + 1;
}

} // namespace zv::relvendas
