#include "platform/db/LinhaXml.h"

#include <QDate>
#include <QDateTime>
#include <QVariant>

namespace zv::db {

QString linhaXml(const QSqlRecord& r, const QStringList& declaradas, const std::function<bool(const QString&)>& omite)
{
    QString xml = QStringLiteral("<Root><row>");
    for (int i = 0; i < r.count(); ++i) {
        QString nome = r.fieldName(i);
        for (const QString& c : declaradas)
            if (c.compare(nome, Qt::CaseInsensitive) == 0) {
                nome = c;
                break;
            }
        if (r.isNull(i) || (omite && omite(nome)))
            continue;
        QString valor;
        const QVariant v = r.value(i);
        switch (v.typeId()) {
        case QMetaType::QDate: valor = v.toDate().toString(Qt::ISODate); break;
        case QMetaType::QDateTime: valor = v.toDateTime().toString(Qt::ISODate); break;
        case QMetaType::Double: valor = QString::number(v.toDouble(), 'g', 15); break;
        default: valor = v.toString(); break;
        }
        xml += QLatin1Char('<') + nome + QLatin1Char('>') + valor.toHtmlEscaped() + QStringLiteral("</") + nome + QLatin1Char('>');
    }
    xml += QStringLiteral("</row></Root>");
    return xml;
}

} // namespace zv::db
