#pragma once
#include <QString>
#include <QStringList>
#include <ostream>

// Texts as readable text in the card tests' failure messages.
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(QStringLiteral(" | ")).toStdString() << ']'; }
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
