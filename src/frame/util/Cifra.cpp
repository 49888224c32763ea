/*
 * Scrambles and restores texts by a keyed XOR chain written in hexadecimal, a growing shift cut to
 * single bytes, or a shift by position. The functions share no state, and the key serves only the
 * first. Restoring walks the text in the same order, as each step depends on the position or the
 * preceding pair.
 */
#include "frame/util/Cifra.h"
#include "platform/text/Win1252.h"

#include <QCoreApplication>
#include <QRandomGenerator>

namespace {

const QByteArray Chave = QByteArrayLiteral(
    "QPWO5RIE7UTY8ZMXN2CB4VLAKS9JDHFG3TREWQ6PLOKIJ1UHYGT0FRDESW5AQZXCV8BNMLKJ2HGFDS 7APOIUYT4REWQ3L");

// Position in the key, from 1, wrapping after its last character.
int avanca(int k) { return k < Chave.size() ? k + 1 : 1; }
int codigoChave(int k) { return static_cast<unsigned char>(Chave.at(k - 1)); }

QString hex2(int v) { return QStringLiteral("%1").arg(v & 0xFF, 2, 16, QLatin1Char('0')).toUpper(); }

} // namespace

QString CifraTexto(const QString& modo, const QString& texto)
{
    if (texto.isEmpty())
        return {};
    if (modo == QLatin1String("C")) {
        int offset = static_cast<int>(QRandomGenerator::system()->bounded(256));
        QString saida = hex2(offset);
        // Advancing comes before each key read, so the first character uses position 1 and
        // codigoChave never gets 0.
        int k = 0;
        for (QChar c : texto) {
            // With offset 200, 'A' (65) gives 265 % 255 = 10 before the XOR.
            int v = (c.unicode() + offset) % 255;
            k = avanca(k);
            v ^= codigoChave(k);
            saida += hex2(v);
            offset = v;
        }
        return saida;
    }
    if (modo == QLatin1String("D")) {
        bool ok = false;
        int offset = texto.mid(0, 2).toInt(&ok, 16);
        if (!ok)
            return {};
        QString saida;
        int k = 0;
        // Two digits per character, while a full pair remains.
        for (int pos = 2; pos + 1 < texto.size(); pos += 2) {
            const int s = texto.mid(pos, 2).toInt(&ok, 16);
            // A pair that is not hexadecimal ends the work; the characters restored so far are
            // returned.
            if (!ok)
                break;
            k = avanca(k);
            const int t = s ^ codigoChave(k);
            // Undoes the modulo: 10 is not above 200, so 255 + 10 - 200 = 65.
            const int codigo = t <= offset ? 255 + t - offset : t - offset;
            saida += QChar(static_cast<char16_t>(codigo));
            // The chain runs on the scrambled value, as in mode "C", not on the restored one.
            offset = s;
        }
        return saida;
    }
    return {};
}

QString CodificaSenha(const QString& texto, const QString& modo)
{
    QByteArray bytes;
    int n = 150;
    for (QChar c : texto) {
        const int codigo = modo == QLatin1String("C") ? c.unicode() + n : c.unicode() - n;
        ++n;
        if (bytes.size() < 6)
            bytes.append(static_cast<char>(zv::win1252::deUnicode(static_cast<char16_t>(codigo & 0xFFFF))));
    }
    return zv::win1252::decodifica(bytes);
}

QString EmbaralhaTexto(const QString& texto)
{
    QString r = texto;
    // 16-bit wrapping lets the two shifts undo each other; "AA" becomes "QR".
    for (int i = 0; i < r.size(); ++i)
        r[i] = QChar(static_cast<char16_t>(r[i].unicode() + i + 16));
    return r;
}

QString DesembaralhaTexto(const QString& texto)
{
    QString r = texto;
    for (int i = 0; i < r.size(); ++i)
        r[i] = QChar(static_cast<char16_t>(r[i].unicode() - i - 16));
    return r;
}
