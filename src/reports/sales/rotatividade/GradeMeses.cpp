#include "reports/sales/rotatividade/GradeMeses.h"

#include "platform/core/Currency.h"

namespace zv::relvendas {

namespace {

double numeroCelula(const QString& texto)
{
    QString t = texto.trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}

} // namespace

GradeMeses::GradeMeses(const QDate& referencia)
    : m_referencia(referencia)
    , m_inicio(referencia.year(), referencia.month(), 1)
{
}

QStringList GradeMeses::cabecalhos() const
{
    QStringList r;
    for (int k = 0; k < 12; ++k)
        r << m_referencia.addMonths(k).toString(QStringLiteral("MM/yyyy"));
    return r;
}

int GradeMeses::coluna(int ano, int mes) const
{
    const int k = (ano - m_inicio.year()) * 12 + (mes - m_inicio.month());
    return k >= 0 && k < 12 ? k : -1;
}

CelulasMeses celulasZeradas()
{
    CelulasMeses c;
    c.fill(QStringLiteral("0,00"));
    return c;
}

QString textoCelula(double valor)
{
    return formataNumero(valor, 2, false);
}

QString totalCelulas(const CelulasMeses& celulas)
{
    double soma = 0;
    for (const QString& c : celulas)
        soma += numeroCelula(c);
    return textoCelula(soma);
}

DestaqueMeses destaqueMeses(const CelulasMeses& celulas)
{
    DestaqueMeses d;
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

} // namespace zv::relvendas
