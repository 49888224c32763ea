#include "Currency.h"
#include "Erro.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zv {
namespace {

using i128 = __int128;

// Divides with ties to even.
std::int64_t divideParidade(i128 n, i128 d)
{
    if (d < 0) { n = -n; d = -d; }
    i128 q = n / d;
    i128 r = n % d;
    if (r != 0) {
        const i128 dobro = (r < 0 ? -r : r) * 2;
        const int sinal = n < 0 ? -1 : 1;
        if (dobro > d || (dobro == d && (q % 2 != 0)))
            q += sinal;
    }
    return static_cast<std::int64_t>(q);
}

// Divides with half away from zero.
std::int64_t divideAfastando(i128 n, i128 d)
{
    if (d < 0) { n = -n; d = -d; }
    i128 q = n / d;
    i128 r = n % d;
    if (r != 0 && (r < 0 ? -r : r) * 2 >= d)
        q += n < 0 ? -1 : 1;
    return static_cast<std::int64_t>(q);
}

std::int64_t potencia10(int n)
{
    std::int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

QString agrupaMilhar(const QString& inteiro)
{
    QString saida;
    const int n = inteiro.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            saida += QLatin1Char('.');
        saida += inteiro[i];
    }
    return saida;
}

// The value as formatting routines take a double (15 significant digits), rounded to `casas`
// decimals and scaled by 10^casas: halves to even when `par`, otherwise away from zero.
i128 decimal15(double valor, int casas, bool par)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", valor);
    const QString texto = QString::fromLatin1(buf);
    const bool negativo = texto.startsWith(QLatin1Char('-'));
    const QString corpo = negativo ? texto.mid(1) : texto;
    const int e = corpo.indexOf(QLatin1Char('e'));
    QString digitos = corpo.left(e);
    digitos.remove(QLatin1Char('.'));
    const int expoente = corpo.mid(e + 1).toInt();
    // value = 0.d1d2...d15 * 10^(expoente+1); keep the digits up to `casas` decimals.
    const int manter = expoente + 1 + casas;
    if (manter < 0)
        return 0;
    i128 n = 0;
    for (int i = 0; i < manter && i < digitos.size(); ++i)
        n = n * 10 + digitos[i].digitValue();
    for (int i = digitos.size(); i < manter; ++i)
        n *= 10;
    if (manter < digitos.size()) {
        const int primeiro = digitos[manter].digitValue();
        bool restoZero = true;
        for (int i = manter + 1; i < digitos.size(); ++i)
            restoZero = restoZero && digitos[i] == QLatin1Char('0');
        const bool metade = primeiro == 5 && restoZero;
        if (primeiro > 5 || (primeiro == 5 && !metade) || (metade && (!par || n % 2 != 0)))
            n += 1;
    }
    return negativo ? -n : n;
}

} // namespace

Currency Currency::deDouble(double v)
{
    const double escalado = v * double(Escala);
    // nearbyint follows the current rounding mode, which is round-to-nearest-even.
    return deBruto(static_cast<std::int64_t>(std::nearbyint(escalado)));
}

Currency Currency::deTexto(const QString& textoOriginal)
{
    QString t = textoOriginal.trimmed();
    t.remove(QLatin1Char(' '));
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool negativo = false;
    if (t.startsWith(QLatin1Char('-'))) { negativo = true; t.remove(0, 1); }
    else if (t.startsWith(QLatin1Char('+'))) t.remove(0, 1);
    const int ponto = t.indexOf(QLatin1Char('.'));
    QString inteiro = ponto < 0 ? t : t.left(ponto);
    QString fracao = ponto < 0 ? QString() : t.mid(ponto + 1);
    auto soDigitos = [](const QString& s) {
        for (QChar c : s)
            if (!c.isDigit()) return false;
        return true;
    };
    if ((inteiro.isEmpty() && fracao.isEmpty()) || !soDigitos(inteiro) || !soDigitos(fracao) || inteiro.size() > 14)
        throw Erro(QStringLiteral("Valor inválido: \"%1\"").arg(textoOriginal));
    // Extra decimals round ties to even, like any conversion into the money type.
    i128 n = inteiro.isEmpty() ? 0 : inteiro.toLongLong();
    i128 escala = 1;
    for (QChar c : fracao) {
        n = n * 10 + c.digitValue();
        escala *= 10;
        if (escala > i128(1) << 100) break;
    }
    std::int64_t bruto = divideParidade(n * Escala, escala);
    return deBruto(negativo ? -bruto : bruto);
}

Currency Currency::deVariant(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return {};
    switch (v.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString s = v.toString().trimmed();
        return s.isEmpty() ? Currency() : deTexto(s);
    }
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return deInteiro(v.toLongLong());
    default:
        if (v.canConvert<Currency>() && v.typeId() == qMetaTypeId<Currency>())
            return v.value<Currency>();
        return deDouble(v.toDouble());
    }
}

QString Currency::paraTextoBanco() const
{
    const std::int64_t a = std::llabs(m_bruto);
    return QStringLiteral("%1%2.%3")
        .arg(m_bruto < 0 ? QStringLiteral("-") : QString())
        .arg(a / Escala)
        .arg(a % Escala, 4, 10, QLatin1Char('0'));
}

Currency Currency::arredondaFormatado(int casas) const
{
    const std::int64_t passo = potencia10(4 - casas);
    return deBruto(divideAfastando(m_bruto, passo) * passo);
}

Currency Currency::arredondaPar(int casas) const
{
    const std::int64_t passo = potencia10(4 - casas);
    return deBruto(divideParidade(m_bruto, passo) * passo);
}

Currency Currency::trunca(int casas) const
{
    const std::int64_t passo = potencia10(4 - casas);
    return deBruto((m_bruto / passo) * passo);
}

QString Currency::formata(int casas, bool milhar) const
{
    casas = std::clamp(casas, 0, 4);
    const std::int64_t passo = potencia10(4 - casas);
    const std::int64_t r = divideAfastando(m_bruto, passo);
    const std::int64_t a = std::llabs(r);
    const std::int64_t div = potencia10(casas);
    QString inteiro = QString::number(a / div);
    if (milhar)
        inteiro = agrupaMilhar(inteiro);
    QString s = (r < 0 ? QStringLiteral("-") : QString()) + inteiro;
    if (casas > 0)
        s += QLatin1Char(',') + QStringLiteral("%1").arg(a % div, casas, 10, QLatin1Char('0'));
    return s;
}

Currency operator*(Currency a, Currency b)
{
    return Currency::deBruto(divideParidade(i128(a.m_bruto) * b.m_bruto, Currency::Escala));
}

Currency operator*(Currency a, double b) { return Currency::deDouble(a.paraDouble() * b); }

Currency operator/(Currency a, Currency b)
{
    if (b.m_bruto == 0)
        throw Erro(QStringLiteral("Divisão por zero"));
    return Currency::deBruto(divideParidade(i128(a.m_bruto) * Currency::Escala, b.m_bruto));
}

Currency operator/(Currency a, std::int64_t b)
{
    if (b == 0)
        throw Erro(QStringLiteral("Divisão por zero"));
    return Currency::deBruto(divideParidade(a.m_bruto, b));
}

double arredondaFormatado(double valor, int casas)
{
    if (!std::isfinite(valor))
        return valor;
    const i128 n = decimal15(valor, casas, false);
    const double r = double(n < 0 ? -n : n) / std::pow(10.0, casas);
    return n < 0 || (n == 0 && std::signbit(valor)) ? -r : r;
}

Currency Currency::paraQuatroCasas(double v)
{
    if (!std::isfinite(v))
        return deDouble(v);
    return deBruto(static_cast<std::int64_t>(decimal15(v, 4, true)));
}

Currency Currency::arredondaCasas(double v, int casas)
{
    casas = std::clamp(casas, 0, 4);
    if (!std::isfinite(v))
        return deDouble(v);
    return deBruto(static_cast<std::int64_t>(decimal15(v, casas, false)) * potencia10(4 - casas));
}

QString formataNumero(double valor, int casas, bool milhar)
{
    const double r = arredondaFormatado(valor, casas);
    QString s = QString::number(std::fabs(r), 'f', casas);
    const int ponto = s.indexOf(QLatin1Char('.'));
    QString inteiro = ponto < 0 ? s : s.left(ponto);
    QString fracao = ponto < 0 ? QString() : s.mid(ponto + 1);
    if (milhar)
        inteiro = agrupaMilhar(inteiro);
    QString saida = (r < 0 ? QStringLiteral("-") : QString()) + inteiro;
    if (casas > 0)
        saida += QLatin1Char(',') + fracao;
    return saida;
}

} // namespace zv
