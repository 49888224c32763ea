/*
 * Checks numbers in layers: exigeFaixa runs exigeNumero before testing its own bounds, and
 * inteiroDoCampo parses text but shares the same range refusal. The recusa functions only build a
 * message and throw, so code after a call to one is not reached.
 */
#include "platform/core/LimiteNumero.h"

#include "platform/core/Erro.h"

#include <cmath>

namespace zv {

QString textoNumero(double valor)
{
    if (std::isnan(valor))
        return QStringLiteral("NaN");
    if (std::isinf(valor))
        return valor < 0 ? QStringLiteral("-infinito") : QStringLiteral("infinito");
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 is shown as 0,3.
    return QString::number(valor, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

void recusaNaoNumero(const QString& campo)
{
    if (campo.isEmpty())
        throw Erro(QStringLiteral("O valor informado não é um número válido."));
    throw Erro(QStringLiteral("O valor de \"%1\" não é um número válido.").arg(campo));
}

void recusaLimite(const QString& campo, const QString& valor)
{
    const QString limite = QStringLiteral("922.337.203.685.477,00"); // LimiteValor as the screens show it
    if (campo.isEmpty())
        throw Erro(QStringLiteral("O valor %1 ultrapassa o limite de %2.").arg(valor, limite));
    throw Erro(QStringLiteral("O valor de \"%1\" (%2) ultrapassa o limite de %3.").arg(campo, valor, limite));
}

void recusaFaixa(const QString& campo, double valor, double minimo, double maximo)
{
    // The short message fits only when there is no real upper bound. With a range of 0 to 100, -3
    // is told to be between 0 and 100 instead.
    if (minimo == 0 && maximo >= LimiteValor && valor < 0)
        throw Erro(QStringLiteral("O valor de \"%1\" não pode ser negativo (%2).").arg(campo, textoNumero(valor)));
    throw Erro(QStringLiteral("O valor de \"%1\" (%2) deve estar entre %3 e %4.")
                   .arg(campo, textoNumero(valor), textoNumero(minimo), textoNumero(maximo)));
}

void exigeNumero(double valor, const QString& campo)
{
    if (!std::isfinite(valor))
        recusaNaoNumero(campo);
    if (std::fabs(valor) > LimiteValor)
        recusaLimite(campo, textoNumero(valor));
}

void exigeFaixa(double valor, const QString& campo, double minimo, double maximo)
{
    // This must come first: NaN compares false with both bounds and would pass the test below.
    exigeNumero(valor, campo);
    if (valor < minimo || valor > maximo)
        recusaFaixa(campo, valor, minimo, maximo);
}

int inteiroDoCampo(const QString& texto, const QString& campo, int minimo, int maximo, int vazio)
{
    const QString t = texto.trimmed();
    // The blank value is returned as given, without being tested against minimo and maximo.
    if (t.isEmpty())
        return vazio;
    bool ok = false;
    // Reading 64 bits lets 3000000000 reach the range refusal, which quotes the bounds, instead of
    // being called no integer.
    const qlonglong n = t.toLongLong(&ok);
    if (!ok)
        throw Erro(QStringLiteral("O valor de \"%1\" (%2) não é um número inteiro válido.").arg(campo, t));
    if (n < minimo || n > maximo)
        recusaFaixa(campo, double(n), minimo, maximo);
    return int(n);
}

} // namespace zv
