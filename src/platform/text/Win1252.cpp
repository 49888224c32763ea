/*
 * Converts text between Qt strings and Windows-1252 bytes, one byte per UTF-16 unit in either
 * direction. Whole texts go through the single-character functions, which pass ASCII and 0xA0 to
 * 0xFF unchanged and use the table for the range between. Characters with no byte are
 * approximated, so encoding can lose information.
 */
#include "platform/text/Win1252.h"

#include <QStringDecoder>

namespace zv::win1252 {
namespace {

// Bytes 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr char16_t Faixa80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

unsigned char melhorAjuste(char16_t c)
{
    // These letters have no Unicode decomposition: the step below would leave them whole and they
    // would end as '?'.
    switch (c) {
    case 0x0110: return 'D';
    case 0x0111: return 'd';
    case 0x0126: return 'H';
    case 0x0127: return 'h';
    case 0x0131: return 'i';
    case 0x0141: return 'L';
    case 0x0142: return 'l';
    case 0x0166: return 'T';
    case 0x0167: return 't';
    default: break;
    }
    if (c >= 0x0100 && c <= 0x017F) {
        // Accented Latin letters fall back to their base letter.
        const QString base = QString(QChar(c)).normalized(QString::NormalizationForm_D);
        if (!base.isEmpty() && base[0].unicode() < 0x80)
            return static_cast<unsigned char>(base[0].unicode());
    }
    return '?';
}

} // namespace

char16_t paraUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return Faixa80[byte - 0x80];
    return byte;
}

unsigned char deUnicode(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<unsigned char>(c);
    // The exact match comes before the best fit: 0x0160 sits at index 10 and gives 0x8A, where
    // melhorAjuste would give 'S'.
    for (int i = 0; i < 32; ++i)
        if (Faixa80[i] == c)
            return static_cast<unsigned char>(0x80 + i);
    return melhorAjuste(c);
}

QByteArray codifica(const QString& texto)
{
    QByteArray saida;
    saida.reserve(texto.size());
    for (QChar c : texto)
        saida.append(static_cast<char>(deUnicode(c.unicode())));
    return saida;
}

QString decodifica(const QByteArray& bytes)
{
    QString saida;
    saida.reserve(bytes.size());
    for (char b : bytes)
        saida.append(QChar(paraUnicode(static_cast<unsigned char>(b))));
    return saida;
}

QString decodificaUtf8OuWin1252(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoding runs as the result becomes a QString, so hasError() is asked only after this
    // line.
    const QString texto = utf8.decode(bytes);
    return utf8.hasError() ? decodifica(bytes) : texto;
}

} // namespace zv::win1252
