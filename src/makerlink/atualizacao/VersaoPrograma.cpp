/*
 * Converts version texts to four-number arrays and back, compares them, and searches a program
 * file's bytes for its marked version. The search relies on the same parser and comparison as the
 * rest of the update.
 */
#include "makerlink/atualizacao/VersaoPrograma.h"

#include <QStringList>

namespace zv::makerlink {

std::optional<VersaoPrograma> leVersao(const QString& texto)
{
    const QStringList campos = texto.split(QLatin1Char('.'));
    if (campos.size() != 4)
        return std::nullopt;
    VersaoPrograma v{};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        // split keeps empty fields, so "2..1.0" has four of them and fails here, as does a number
        // too large for int.
        v[i] = campos[i].trimmed().toInt(&ok);
        if (!ok || v[i] < 0)
            return std::nullopt;
    }
    return v;
}

std::optional<VersaoPrograma> versaoNoArquivo(const QByteArray& bytes)
{
    const QByteArray marca(ZV_MARCA_VERSAO);
    std::optional<VersaoPrograma> achada;
    // Every occurrence is examined, since the bare mark can also occur as a plain string constant:
    // followed directly by its NUL it yields an empty text, which leVersao rejects, and the search
    // goes on.
    for (qsizetype i = bytes.indexOf(marca); i >= 0; i = bytes.indexOf(marca, i + 1)) {
        const qsizetype inicio = i + marca.size();
        const qsizetype fim = bytes.indexOf('\0', inicio);
        // A version is short: a mark without its NUL close by is no version.
        if (fim < 0 || fim - inicio > 64)
            continue;
        const auto v = leVersao(QString::fromLatin1(bytes.mid(inicio, fim - inicio)));
        if (!v)
            continue;
        if (achada && comparaVersoes(*achada, *v) != 0)
            return std::nullopt;
        achada = v;
    }
    return achada;
}

QString textoVersao(const VersaoPrograma& v)
{
    return QStringLiteral("%1.%2.%3.%4").arg(v[0]).arg(v[1]).arg(v[2]).arg(v[3]);
}

int comparaVersoes(const VersaoPrograma& a, const VersaoPrograma& b)
{
    for (int i = 0; i < 4; ++i)
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    return 0;
}

} // namespace zv::makerlink
