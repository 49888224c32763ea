#include "data/SegredosConfiguracao.h"

// Placeholder bodies; the encryption at rest replaces them.
namespace zv::segredos {

QString cifra(const QString& texto) { return texto; }
QString decifra(const QString& guardado, const QString&) { return guardado; }
bool ehSegredo(const QString&) { return false; }

} // namespace zv::segredos
