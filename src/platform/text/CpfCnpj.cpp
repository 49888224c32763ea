/*
 * Reduces a CPF or CNPJ to its bare characters and puts it back into its mask. The formatters
 * choose by length alone and do not verify check digits; all of them count what caracteres leaves.
 */
#include "platform/text/CpfCnpj.h"

namespace zv::documento {

namespace {

// Compares with the ASCII range because QChar::isDigit would also accept digits of other scripts.
bool digito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool letra(QChar c) { return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')); }

// The characters fill the places marked '#' of the mask; the mask's other characters stay.
QString preenche(const QString& c, const char* mascara)
{
    QString r;
    int p = 0;
    // The mask must not hold more '#' than c has characters; the callers check the length first.
    for (const char* m = mascara; *m; ++m)
        r += *m == '#' ? c.at(p++) : QLatin1Char(*m);
    return r;
}

} // namespace

QString caracteres(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        if (digito(c))
            r += c;
        else if (letra(c))
            r += c.toUpper();
    }
    return r;
}

QString formataCnpj(const QString& texto)
{
    const QString c = caracteres(texto);
    return c.size() == 14 ? preenche(c, "##.###.###/####-##") : texto.trimmed();
}

QString formataCpf(const QString& texto)
{
    const QString c = caracteres(texto);
    return c.size() == 11 ? preenche(c, "###.###.###-##") : texto.trimmed();
}

QString formataCpfCnpj(const QString& texto)
{
    const int n = int(caracteres(texto).size());
    return n == 14 ? formataCnpj(texto) : n == 11 ? formataCpf(texto) : texto.trimmed();
}

QString mascaraEntradaCnpj(bool obrigatorio)
{
    // In Qt masks N and 9 require a character, n and 0 allow a blank; ">" turns letters into
    // capitals.
    return obrigatorio ? QStringLiteral(">NN.NNN.NNN/NNNN-99;_") : QStringLiteral(">nn.nnn.nnn/nnnn-00;_");
}

QString mascaraEntradaCpf(bool obrigatorio)
{
    return obrigatorio ? QStringLiteral("999.999.999-99;_") : QStringLiteral("000.000.000-00;_");
}

} // namespace zv::documento
