#include "frame/session/CasasDecimais.h"

#include "frame/session/Configuracao.h"
#include "frame/session/EstadoLogin.h"
#include "platform/core/Currency.h"

namespace zv::casas {

namespace {

QString mascara(int casas, bool milhar)
{
    return (milhar ? QStringLiteral("#,##0") : QStringLiteral("0")) + (casas > 0 ? QStringLiteral(".") + QString(casas, QLatin1Char('0')) : QString());
}

} // namespace

int quantidade()
{
    const int c = EstadoLogin().CasasQtd;
    return c >= 1 && c <= 5 ? c : CasasQtdPadrao;
}

int preco()
{
    const int c = EstadoLogin().CasasPreco;
    return c >= 1 && c <= 10 ? c : CasasPrecoPadrao;
}

QString formataQtd(double qtd, bool milhar) { return zv::formataNumero(qtd, quantidade(), milhar); }
QString mascaraQtd(bool milhar) { return mascara(quantidade(), milhar); }
QString formataPreco(double valor, bool milhar) { return zv::formataNumero(valor, preco(), milhar); }
QString mascaraPreco(bool milhar) { return mascara(preco(), milhar); }

double arredondaQtd(double qtd) { return zv::arredondaFormatado(qtd, quantidade()); }

int comparaQtd(double a, double b)
{
    const double x = arredondaQtd(a), y = arredondaQtd(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

} // namespace zv::casas
