/*
 * Applies the configured decimal counts to quantities and prices, for display, report masks,
 * rounding and comparison. The settings are read from EstadoLogin at each call, so a change there
 * takes effect at once. Comparisons round both sides first and then compare the doubles.
 */
#include "frame/session/CasasDecimais.h"

#include "frame/session/Configuracao.h"
#include "frame/session/EstadoLogin.h"
#include "platform/core/Currency.h"

#include <algorithm>
#include <cmath>

namespace zv::casas {

namespace {

// Two fixed and three optional decimals with thousands give "#,##0.00###"; with no decimals at all
// the point is left out too.
QString mascara(int casas, int opcionais, bool milhar)
{
    const QString fracao = QString(casas, QLatin1Char('0')) + QString(opcionais, QLatin1Char('#'));
    return (milhar ? QStringLiteral("#,##0") : QStringLiteral("0")) + (fracao.isEmpty() ? QString() : QStringLiteral(".") + fracao);
}

int compara(double x, double y) { return x < y ? -1 : (x > y ? 1 : 0); }

} // namespace

int quantidadeValida(int c) { return c >= 1 && c <= QtdMaxima ? c : CasasQtdPadrao; }
int precoValido(int c) { return c >= 1 && c <= 10 ? c : CasasPrecoPadrao; }
int quantidade() { return quantidadeValida(EstadoLogin().CasasQtd); }
int preco() { return precoValido(EstadoLogin().CasasPreco); }

int decimaisDe(double qtd)
{
    if (!std::isfinite(qtd))
        return 0;
    // The value at the most decimals, as text: its trailing zeros are no decimals.
    const QString s = zv::formataNumero(qtd, QtdMaxima, false);
    int n = QtdMaxima;
    // Walks back from the last digit: 1.125 is written "1,12500", two zeros are dropped and n
    // stops at 3.
    while (n > 0 && s.at(s.size() - QtdMaxima + n - 1) == QLatin1Char('0'))
        --n;
    return n;
}

// With two configured decimals and no piso, 1.5 gets 2 and 1.125 gets 3; a piso above QtdMaxima
// counts as QtdMaxima.
int casasQtd(double qtd, int piso) { return std::max({quantidade(), std::min(piso, QtdMaxima), decimaisDe(qtd)}); }

QString formataQtd(double qtd, bool milhar, int piso) { return zv::formataNumero(qtd, casasQtd(qtd, piso), milhar); }

QString mascaraQtd(bool milhar, int piso)
{
    const int fixas = std::max(quantidade(), std::min(piso, QtdMaxima));
    return mascara(fixas, QtdMaxima - fixas, milhar);
}

QString formataPreco(double valor, bool milhar) { return zv::formataNumero(valor, preco(), milhar); }
QString mascaraPreco(bool milhar) { return mascara(preco(), 0, milhar); }

// Rounds to QtdMaxima whatever is configured, so a comparison does not change with the setting.
double arredondaQtd(double qtd) { return zv::arredondaFormatado(qtd, QtdMaxima); }

int comparaQtd(double a, double b) { return compara(arredondaQtd(a), arredondaQtd(b)); }

double arredondaPreco(double valor) { return zv::arredondaFormatado(valor, preco()); }

int comparaPreco(double a, double b) { return comparaPreco(a, b, preco()); }

int comparaPreco(double a, double b, int casas)
{
    return compara(zv::arredondaFormatado(a, casas), zv::arredondaFormatado(b, casas));
}

} // namespace zv::casas
