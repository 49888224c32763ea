// Precompiled header of the domain: the Qt Core and Sql classes its sources use most (text, dates,
// variants, containers, the database handle and query) and a few standard headers. The domain has
// no screens; its include path holds no widget or GUI module, so a widget header included here
// fails the build. A source that uses any other Qt class includes its header itself.
#pragma once
#ifdef __cplusplus
#include <QByteArray>
#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QPair>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>
#endif
