#pragma once
#include <QString>
#include <QVariant>
#include <cstdint>
#include <limits>
#include <optional>

namespace zv {

// Fixed-point money: a 64-bit integer scaled by 10 000 (four decimals), from
// -922 337 203 685 477,5807 to 922 337 203 685 477,5807. It never wraps and never takes a value that
// is not a number: a conversion or a computation past the limits throws zv::Erro (naming the
// field when the caller gives its name) instead of storing a wrong amount.
// Rounding rules are explicit:
//  - conversion from a floating-point number rounds ties to even (as the money type always did);
//  - products and quotients round ties to even at the fourth decimal;
//  - arredondaFormatado() is "format with 0.00 and read back": half away from zero.
class Currency {
public:
    static constexpr std::int64_t Escala = 10000;
    // The largest raw value; its negative is the smallest (the 64-bit minimum is left out, so
    // every value has its opposite).
    static constexpr std::int64_t BrutoMaximo = std::numeric_limits<std::int64_t>::max();

    constexpr Currency() = default;
    static constexpr Currency deBruto(std::int64_t bruto) { Currency c; c.m_bruto = bruto; return c; }
    static Currency deInteiro(std::int64_t v);
    // Ties to even. NaN, infinities and values past the limits throw zv::Erro naming `campo`.
    static Currency deDouble(double v, const QString& campo = {});
    // The two rounding words of the cost and price rules:
    //  - "to four decimals" (paraQuatroCasas): the conversion into the money type, halves to
    //    even; the double is read as its 15-significant-digit decimal first, so binary noise of
    //    the arithmetic before it (33.33 * 10 / 100 = 3.33299999...) never decides the tie;
    //  - "to two (three) decimals" (arredondaCasas): format with "0.00" ("0.000") and read back,
    //    halves away from zero.
    // 0.00125 gives 0.0012 to four decimals, 0.125 gives 0.13 to two.
    // Both refuse NaN, infinities and values past the limits (zv::Erro naming `campo`).
    static Currency paraQuatroCasas(double v, const QString& campo = {});
    static Currency arredondaCasas(Currency v, int casas) { return v.arredondaFormatado(casas); }
    static Currency arredondaCasas(double v, int casas, const QString& campo = {});
    // Reads "1.234,56", "1234,56", "-0,5" and engine texts such as "123.4500". Throws zv::Erro when invalid.
    static Currency deTexto(const QString& texto);
    // From a database value: number or numeric text; null reads as zero.
    static Currency deVariant(const QVariant& v);

    constexpr std::int64_t bruto() const { return m_bruto; }
    double paraDouble() const { return double(m_bruto) / Escala; }
    // Exact decimal text with a point, for binding and storing ("123.4500").
    QString paraTextoBanco() const;
    // The value for binding into a NUMERIC column.
    QVariant paraVariant() const { return paraTextoBanco(); }

    // "#,##0.00" style with decimal comma and point for thousands ("1.234,56"); casas from 0 to 4,
    // rounded half away from zero.
    QString formata(int casas = 2, bool milhar = true) const;
    // Rounded to `casas` decimals, half away from zero ("format with 0.00 and read back").
    Currency arredondaFormatado(int casas = 2) const;
    // Rounded to `casas` decimals, ties to even.
    Currency arredondaPar(int casas = 2) const;
    // Cut (not rounded) to `casas` decimals.
    Currency trunca(int casas = 2) const;

    constexpr bool ehZero() const { return m_bruto == 0; }

    // Arithmetic past the limits throws zv::Erro.
    friend Currency operator+(Currency a, Currency b);
    friend Currency operator-(Currency a, Currency b);
    friend Currency operator-(Currency a);
    friend Currency operator*(Currency a, Currency b);
    friend Currency operator*(Currency a, double b);
    friend Currency operator*(Currency a, std::int64_t b);
    friend Currency operator/(Currency a, Currency b);
    friend Currency operator/(Currency a, std::int64_t b);
    Currency& operator+=(Currency b) { return *this = *this + b; }
    Currency& operator-=(Currency b) { return *this = *this - b; }
    friend constexpr auto operator<=>(Currency a, Currency b) = default;

private:
    std::int64_t m_bruto = 0;
};

// Rounds a double to `casas` decimals as formatting with "0.00" and reading back does:
// the value is taken at 15 significant digits, then rounded half away from zero.
double arredondaFormatado(double valor, int casas = 2);

// Formats a number "#,##0.00" style (decimal comma, point for thousands), half away from zero.
// A value that is not a number or infinite gives an empty text (an empty field, never "nan").
QString formataNumero(double valor, int casas = 2, bool milhar = true);

// Reads a number as the screens show and take it: decimal comma with points for thousands
// ("1.234,56"), or a typed point as the decimal point when the text has no comma ("2.5").
// An empty, unreadable or infinite text gives none.
std::optional<double> leNumeroTexto(const QString& texto);

// Reads an amount typed in a field as `Currency::deTexto` does; an empty or unreadable text gives none.
std::optional<Currency> leMoedaTexto(const QString& texto);

} // namespace zv

Q_DECLARE_METATYPE(zv::Currency)
