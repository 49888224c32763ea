/*
 * Reads typed numbers by way of partes, which splits a text into sign, integer digits and fraction
 * digits, or gives nothing when it is malformed. decimalDigitado applies the limit on decimals and
 * normalises the parts into one text, which numeroDigitado and moedaDigitada then convert.
 * mensagemNumeroInvalido runs partes again to learn why a text failed, so it must get the same
 * rule that the reading used.
 */
#include "platform/core/NumeroDigitado.h"

#include "platform/core/Erro.h"

#include <QRegularExpression>
#include <cmath>
#include <optional>

namespace zv {

namespace {

// Accepts ASCII digits only, where QChar::isDigit would take other scripts' digits too. An empty
// text gives true, so partes tests for emptiness itself.
bool soDigitos(const QString& s)
{
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Digits grouped by points in threes after a first group of one to three ("1.234", "12.345.678").
bool agrupadoEmMilhares(const QString& s)
{
    static const QRegularExpression grupos(QStringLiteral("^\\d{1,3}(\\.\\d{3})+$"));
    return grupos.match(s).hasMatch();
}

struct Partes {
    bool negativo = false;
    QString inteiro; // digits only
    QString fracao;  // digits only
};

// The parts of a well-formed text; none for anything else.
std::optional<Partes> partes(const QString& original, bool milhar)
{
    QString t = original.trimmed();
    Partes p;
    // Only one minus is removed; a second one stays in the text and fails the digit test.
    if (t.startsWith(u'-')) {
        p.negativo = true;
        t.remove(0, 1);
    }
    QString inteiro = t;
    QString fracao;
    // Once there is a comma, points can only group thousands: "1.234,5" gives 1234 and 5. A point
    // or another comma after the first comma stays in fracao and is refused below.
    if (const qsizetype virgula = t.indexOf(u','); virgula >= 0) {
        inteiro = t.left(virgula);
        fracao = t.mid(virgula + 1);
        if (inteiro.contains(u'.')) {
            if (!milhar || !agrupadoEmMilhares(inteiro))
                return std::nullopt;
            inteiro.remove(u'.');
        }
    } else if (t.contains(u'.')) {
        // The order settles the ambiguous "1.234": with milhar it is 1234, without it the next
        // branch reads 1 and 234 thousandths. "2.5" forms no group, so its point is the decimal
        // one under either rule.
        if (milhar && agrupadoEmMilhares(t)) {
            inteiro = t;
            inteiro.remove(u'.');
        } else if (t.count(u'.') == 1) {
            const qsizetype ponto = t.indexOf(u'.');
            inteiro = t.left(ponto);
            fracao = t.mid(ponto + 1);
        } else {
            return std::nullopt;
        }
    }
    if (!soDigitos(inteiro) || !soDigitos(fracao) || (inteiro.isEmpty() && fracao.isEmpty()))
        return std::nullopt;
    p.inteiro = inteiro;
    p.fracao = fracao;
    return p;
}

QString nomeCampo(const QString& campo)
{
    // The phrase brings its own leading space, so an unnamed field leaves no gap in the message.
    return campo.isEmpty() ? QString() : QStringLiteral(" no campo \"%1\"").arg(campo);
}

} // namespace

QString mensagemNumeroInvalido(const QString& texto, const QString& campo, RegraNumero regra)
{
    const QString t = texto.trimmed();
    // A well-formed text with too many decimals, such as "2,501" when casas is 2, gets a message
    // about the decimals rather than about how to write a number.
    if (const std::optional<Partes> p = partes(t, regra.milhar); p && regra.casas >= 0 && p->fracao.size() > regra.casas) {
        const QString casas = regra.casas == 0 ? QStringLiteral("sem casas decimais")
                              : regra.casas == 1 ? QStringLiteral("com no máximo 1 casa decimal")
                                                 : QStringLiteral("com no máximo %1 casas decimais").arg(regra.casas);
        return QStringLiteral("\"%1\" não é um valor válido%2. Digite o valor %3.").arg(t, nomeCampo(campo), casas);
    }
    const QString modo = !regra.milhar ? QStringLiteral("com vírgula antes dos decimais, sem pontos, por exemplo 2,50")
                         : regra.casas < 0 || regra.casas == 2 ? QStringLiteral("com vírgula nos centavos, por exemplo 1.234,56")
                                                                : QStringLiteral("com vírgula antes dos decimais, por exemplo 1.234,5");
    return QStringLiteral("\"%1\" não é um valor válido%2. Digite o valor %3.").arg(t, nomeCampo(campo), modo);
}

QString decimalDigitado(const QString& texto, const QString& campo, RegraNumero regra)
{
    if (texto.trimmed().isEmpty())
        return QStringLiteral("0");
    const std::optional<Partes> p = partes(texto, regra.milhar);
    if (!p || (regra.casas >= 0 && p->fracao.size() > regra.casas))
        throw Erro(mensagemNumeroInvalido(texto, campo, regra));
    QString inteiro = p->inteiro;
    // Stops at the last digit, so "007" becomes "7" and "000" becomes "0".
    while (inteiro.size() > 1 && inteiro.startsWith(u'0'))
        inteiro.remove(0, 1);
    // ",5" has no integer digits and becomes "0.5".
    if (inteiro.isEmpty())
        inteiro = QStringLiteral("0");
    QString r = inteiro;
    if (!p->fracao.isEmpty())
        r += u'.' + p->fracao;
    // A zero loses its minus: "-0,00" gives "0.00", while "-0,05" contains a 5 and gives "-0.05".
    const bool zero = !r.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return p->negativo && !zero ? u'-' + r : r;
}

double numeroDigitado(const QString& texto, const QString& campo, RegraNumero regra)
{
    const QString decimal = decimalDigitado(texto, campo, regra);
    bool ok = false;
    const double v = decimal.toDouble(&ok);
    // Hundreds of digits are well formed but exceed a double, so the result is tested as well as
    // the text.
    if (!ok || !std::isfinite(v))
        throw Erro(mensagemNumeroInvalido(texto, campo, regra));
    return v;
}

Currency moedaDigitada(const QString& texto, const QString& campo, RegraNumero regra)
{
    // Kept outside the try so that a malformed text keeps its own message; only a failure in
    // Currency is reported as too large.
    const QString decimal = decimalDigitado(texto, campo, regra);
    try {
        return Currency::deTexto(decimal);
    } catch (const Erro&) {
        throw Erro(QStringLiteral("\"%1\" passa do maior valor aceito%2.").arg(texto.trimmed(), nomeCampo(campo)));
    }
}

} // namespace zv
