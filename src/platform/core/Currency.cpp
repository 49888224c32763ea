#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/core/LimiteNumero.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace zv {
namespace {

using i128 = __int128;

// A computation whose result the money type cannot hold.
[[noreturn]] void estouro()
{
    throw Erro(QStringLiteral("O resultado do cálculo ultrapassa o limite de valores (%1).").arg(formataNumero(LimiteValor)));
}

// The raw value of a wide result, refused past the limits.
std::int64_t estreita(i128 v)
{
    if (v > Currency::BrutoMaximo || v < -i128(Currency::BrutoMaximo))
        estouro();
    return static_cast<std::int64_t>(v);
}

std::uint64_t modulo(std::int64_t v) { return v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v); }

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
    return estreita(q);
}

// Divides with half away from zero.
std::int64_t divideAfastando(i128 n, i128 d)
{
    if (d < 0) { n = -n; d = -d; }
    i128 q = n / d;
    i128 r = n % d;
    if (r != 0 && (r < 0 ? -r : r) * 2 >= d)
        q += n < 0 ? -1 : 1;
    return estreita(q);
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

// A finite double as formatting routines take it (15 significant digits), rounded to `casas`
// decimals and scaled by 10^casas, as decimal digits: halves to even when `par`, otherwise away
// from zero. Digits, not an integer type, so 1e308 is as exact as 1,5.
struct Decimal {
    bool negativo = false;
    std::string digitos; // without leading zeros; "0" for zero
};

Decimal decimal15(double valor, int casas, bool par)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", valor);
    Decimal d;
    const char* p = buf;
    if (*p == '-') {
        d.negativo = true;
        ++p;
    }
    std::string significativos;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            significativos += *p;
    const int expoente = *p == 'e' ? std::atoi(p + 1) : 0;
    const int tamanho = int(significativos.size());
    // value = 0.d1d2...d15 * 10^(expoente+1); keep the digits up to `casas` decimals.
    const int manter = expoente + 1 + casas;
    std::string n;
    if (manter > 0) {
        n = significativos.substr(0, size_t(std::min(manter, tamanho)));
        if (manter > tamanho)
            n.append(size_t(manter - tamanho), '0');
    }
    if (manter >= 0 && manter < tamanho) {
        const int primeiro = significativos[size_t(manter)] - '0';
        bool restoZero = true;
        for (int i = manter + 1; i < tamanho; ++i)
            restoZero = restoZero && significativos[size_t(i)] == '0';
        const bool metade = primeiro == 5 && restoZero;
        const bool impar = !n.empty() && (n.back() - '0') % 2 != 0;
        if (primeiro > 5 || (primeiro == 5 && !metade) || (metade && (!par || impar))) {
            int i = int(n.size()) - 1;
            while (i >= 0 && n[size_t(i)] == '9')
                n[size_t(i--)] = '0';
            if (i < 0)
                n.insert(n.begin(), '1');
            else
                ++n[size_t(i)];
        }
    }
    const size_t primeiro = n.find_first_not_of('0');
    d.digitos = primeiro == std::string::npos ? std::string("0") : n.substr(primeiro);
    return d;
}

// The raw money value of a double rounded to `casas` decimals (ties to even when `par`); NaN,
// infinities and values past the limits are refused naming `campo`.
std::int64_t brutoDe(double v, int casas, bool par, const QString& campo)
{
    if (!std::isfinite(v))
        recusaNaoNumero(campo);
    const Decimal d = decimal15(v, casas, par);
    const i128 passo = potencia10(4 - casas);
    // 19 digits of the scaled value times the step reach past the 64-bit range already.
    i128 n = 0;
    bool cabe = d.digitos.size() <= 19;
    for (size_t i = 0; cabe && i < d.digitos.size(); ++i)
        n = n * 10 + (d.digitos[i] - '0');
    cabe = cabe && n * passo <= Currency::BrutoMaximo;
    if (!cabe)
        recusaLimite(campo, textoNumero(v));
    return static_cast<std::int64_t>(d.negativo ? -n * passo : n * passo);
}

} // namespace

Currency Currency::deInteiro(std::int64_t v) { return deBruto(estreita(i128(v) * Escala)); }

Currency Currency::deDouble(double v, const QString& campo)
{
    if (!std::isfinite(v))
        recusaNaoNumero(campo);
    // nearbyint follows the current rounding mode, which is round-to-nearest-even. 2^63 is the
    // first double past the limit.
    const double escalado = std::nearbyint(v * double(Escala));
    if (!(std::fabs(escalado) < 9223372036854775808.0))
        recusaLimite(campo, textoNumero(v));
    return deBruto(static_cast<std::int64_t>(escalado));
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
    // Extra decimals round ties to even, like any conversion into the money type: five decimals
    // decide, and any digit other than zero after them only tells that the value lies above the
    // fifth (so no run of decimals can overflow the computation).
    i128 n = inteiro.isEmpty() ? 0 : inteiro.toLongLong();
    i128 escala = 1;
    for (int i = 0; i < fracao.size() && i < 5; ++i) {
        n = n * 10 + fracao[i].digitValue();
        escala *= 10;
    }
    if (fracao.size() > 5 && fracao.mid(5).contains(QRegularExpression(QStringLiteral("[1-9]")))) {
        n = n * 10 + 1;
        escala *= 10;
    }
    const std::int64_t bruto = divideParidade(n * Escala, escala);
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
    // Written digit by digit: a save binds thousands of these.
    const std::uint64_t a = modulo(m_bruto);
    char texto[32];
    char* fim = texto + sizeof texto;
    char* p = fim;
    std::uint64_t fracao = a % Escala;
    for (int i = 0; i < 4; ++i, fracao /= 10)
        *--p = char('0' + fracao % 10);
    *--p = '.';
    std::uint64_t inteiro = a / Escala;
    do {
        *--p = char('0' + inteiro % 10);
        inteiro /= 10;
    } while (inteiro > 0);
    if (m_bruto < 0)
        *--p = '-';
    return QString::fromLatin1(p, qsizetype(fim - p));
}

Currency Currency::arredondaFormatado(int casas) const
{
    const std::int64_t passo = potencia10(4 - casas);
    return deBruto(estreita(i128(divideAfastando(m_bruto, passo)) * passo));
}

Currency Currency::arredondaPar(int casas) const
{
    const std::int64_t passo = potencia10(4 - casas);
    return deBruto(estreita(i128(divideParidade(m_bruto, passo)) * passo));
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
    // Rounded on the raw value's magnitude: the largest amount still rounds up without overflow.
    const std::uint64_t m = modulo(m_bruto);
    const std::uint64_t resto = m % std::uint64_t(passo);
    const std::uint64_t a = m / std::uint64_t(passo) + (resto * 2 >= std::uint64_t(passo) ? 1 : 0);
    const bool negativo = m_bruto < 0 && a != 0;
    const std::uint64_t div = std::uint64_t(potencia10(casas));
    QString inteiro = QString::number(a / div);
    if (milhar)
        inteiro = agrupaMilhar(inteiro);
    QString s = (negativo ? QStringLiteral("-") : QString()) + inteiro;
    if (casas > 0)
        s += QLatin1Char(',') + QStringLiteral("%1").arg(a % div, casas, 10, QLatin1Char('0'));
    return s;
}

Currency operator+(Currency a, Currency b) { return Currency::deBruto(estreita(i128(a.m_bruto) + b.m_bruto)); }

Currency operator-(Currency a, Currency b) { return Currency::deBruto(estreita(i128(a.m_bruto) - b.m_bruto)); }

Currency operator-(Currency a) { return Currency::deBruto(estreita(-i128(a.m_bruto))); }

Currency operator*(Currency a, std::int64_t b) { return Currency::deBruto(estreita(i128(a.m_bruto) * b)); }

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
    casas = std::max(casas, 0);
    // The rounded digits read back as a double (the sign of a zero kept).
    const Decimal d = decimal15(valor, casas, false);
    const std::string texto = (d.negativo ? "-" : "") + d.digitos + "e-" + std::to_string(casas);
    return std::strtod(texto.c_str(), nullptr);
}

Currency Currency::paraQuatroCasas(double v, const QString& campo) { return deBruto(brutoDe(v, 4, true, campo)); }

Currency Currency::arredondaCasas(double v, int casas, const QString& campo)
{
    return deBruto(brutoDe(v, std::clamp(casas, 0, 4), false, campo));
}

QString formataNumero(double valor, int casas, bool milhar)
{
    if (!std::isfinite(valor))
        return {};
    casas = std::max(casas, 0);
    const Decimal d = decimal15(valor, casas, false);
    QString digitos = QString::fromLatin1(d.digitos.c_str());
    if (digitos.size() <= casas)
        digitos = QString(casas + 1 - digitos.size(), QLatin1Char('0')) + digitos;
    QString inteiro = digitos.left(digitos.size() - casas);
    const QString fracao = digitos.right(casas);
    if (milhar)
        inteiro = agrupaMilhar(inteiro);
    QString saida = (d.negativo && d.digitos != "0" ? QStringLiteral("-") : QString()) + inteiro;
    if (casas > 0)
        saida += QLatin1Char(',') + fracao;
    return saida;
}

std::optional<Currency> leMoedaTexto(const QString& texto)
{
    try {
        return Currency::deTexto(texto);
    } catch (const Erro&) {
        return std::nullopt;
    }
}

std::optional<double> leNumeroTexto(const QString& texto)
{
    QString t = texto.trimmed();
    if (t.contains(QLatin1Char(',')))
        t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

} // namespace zv
