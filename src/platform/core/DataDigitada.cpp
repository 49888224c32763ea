/*
 * Reads a typed date in two steps: a pattern fixes the shape and splits out day, month and year,
 * then QDate decides whether that day exists.
 */
#include "platform/core/DataDigitada.h"

#include "platform/core/Erro.h"

#include <QRegularExpression>

namespace zv {

bool dataEmBranco(const QString& texto)
{
    QString t = texto;
    t.remove(u'/').remove(u' ');
    return t.isEmpty();
}

QDate dataDigitada(const QString& texto, const QString& campo)
{
    if (dataEmBranco(texto))
        return {};
    static const QRegularExpression forma(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})\\s*$"));
    const QRegularExpressionMatch m = forma.match(texto);
    QDate d;
    if (m.hasMatch()) {
        int ano = m.captured(3).toInt();
        // "05/03/24" gives 24 + 2000 = 2024, while "05/03/0024" has four digits and stays in the
        // year 24.
        if (m.captured(3).size() == 2)
            ano += 2000;
        d = QDate(ano, m.captured(2).toInt(), m.captured(1).toInt());
    }
    // One test covers both refusals: without a match d is still null, and for 31/02/2024 QDate
    // itself comes out invalid.
    if (!d.isValid()) {
        const QString nome = campo.isEmpty() ? QString() : QStringLiteral(" no campo \"%1\"").arg(campo);
        throw Erro(QStringLiteral("\"%1\" não é uma data válida%2. Digite a data como dd/mm/aaaa.").arg(texto.trimmed(), nome));
    }
    return d;
}

} // namespace zv
