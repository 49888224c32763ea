/*
 * Converts texts of an imported invoice into the forms a receipt entry takes: freight index, note
 * number, amounts and unit. The functions keep no state; valorNum and valorEstrito both parse what
 * FormataValor returns and throw when it is not a number.
 */
#include "receipt/importacao/TransferenciaNfe.h"

#include "platform/core/Currency.h"
#include "platform/core/Erro.h"

namespace zv::recebimento::importacao {

int indiceFrete(const QString& modFrete)
{
    bool ok = false;
    const int m = modFrete.trimmed().toInt(&ok);
    if (!ok)
        return 0;
    // Codes 1 and 4 share index 1; code 0, unlisted codes and unreadable text all give 0.
    switch (m) {
    case 1:
    case 4:
        return 1;
    case 2:
        return 2;
    case 9:
        return 3;
    default:
        return 0;
    }
}

QString numeroNotaEntrada(const QString& numero)
{
    QString n = numero.trimmed();
    const bool ponto = n.endsWith(QLatin1Char('.'));
    if (ponto)
        n.chop(1);
    // A final point is set aside and put back, so "123." becomes "00000123."; nine characters pass
    // unchanged.
    if (n.size() <= 8) {
        bool ok = false;
        const qlonglong v = n.toLongLong(&ok);
        n = ok ? QStringLiteral("%1").arg(v, 8, 10, QLatin1Char('0')) : n.rightJustified(8, QLatin1Char('0'));
    } else if (n.size() > 9) {
        n = n.mid(n.size() - 10, 9);
    }
    return ponto ? n + QLatin1Char('.') : n;
}

QString FormataValor(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QStringLiteral("0");
    // Only the last comma survives as decimal mark: "1.234,56" gives "1234,56". Points are
    // dropped, so an XML decimal must go through num first.
    const int ultima = t.lastIndexOf(QLatin1Char(','));
    QString r;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == QLatin1Char('.') || (c == QLatin1Char(',') && i != ultima))
            continue;
        r += c;
    }
    return r;
}

double valorNum(const QString& texto)
{
    const std::optional<double> v = zv::leNumeroTexto(FormataValor(texto));
    if (!v)
        throw zv::Erro(QStringLiteral("Valor inválido: \"%1\".").arg(texto.trimmed()));
    return *v;
}

double valorEstrito(const QString& texto, const QString& campo)
{
    const std::optional<double> v = zv::leNumeroTexto(FormataValor(texto));
    if (!v)
        throw zv::Erro(QStringLiteral("Valor inválido em %1: \"%2\".").arg(campo, texto));
    return *v;
}

QString unidadeDaNota(const QString& uCom)
{
    // Cut before replacing; each replacement is one for one, so six characters remain the limit.
    QString u = uCom.left(6);
    u.replace(QChar(0x00B3), QLatin1Char('3'));
    u.replace(QChar(0x00B2), QLatin1Char('2'));
    u.replace(QChar(0x00C7), QLatin1Char('C'));
    u.replace(QChar(0x00E7), QLatin1Char('C'));
    return u;
}

} // namespace zv::recebimento::importacao
