/*
 * Turns a typed hour into a QTime, or with a day and a second into a QDateTime, and throws when
 * the text is not a complete hour.
 */
#include "reports/sales/HoraFiltro.h"

#include "platform/core/Erro.h"

#include <QRegularExpression>

namespace zv::relvendas {

QTime horaFiltro(const QString& texto, const char* qual)
{
    // Two digits each: QTime alone would read "12:3" as 12:03.
    static const QRegularExpression Hora(QStringLiteral("^([01][0-9]|2[0-3]):([0-5][0-9])$"));
    const QRegularExpressionMatch m = Hora.match(texto.trimmed());
    if (!m.hasMatch())
        throw zv::Erro(QStringLiteral("Hora %1 inválida: \"%2\".").arg(QString::fromLatin1(qual), texto));
    return QTime(m.captured(1).toInt(), m.captured(2).toInt());
}

QDateTime momentoFiltro(const QDate& dia, const QString& texto, const char* qual, int segundo)
{
    const QTime h = horaFiltro(texto, qual);
    // With "18:30" and second 59 the moment is 18:30:59, so the whole last minute falls inside the
    // period.
    return QDateTime(dia, QTime(h.hour(), h.minute(), segundo));
}

} // namespace zv::relvendas
