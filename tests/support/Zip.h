#pragma once
#include <QByteArray>
#include <QString>

namespace zv::teste {

// One entry of a zip package (an .xlsx part, say), for looking at what a writer produced;
// empty when the package or the entry is missing.
QByteArray leDoZip(const QString& arquivo, const char* entrada);

} // namespace zv::teste
