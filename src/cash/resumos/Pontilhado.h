#pragma once
#include <QFont>
#include <QString>

namespace zv::caixa {

// A caption followed by a dotted leader that fills `larguraMm` in the given font, ending in `fim`
// (":" or nothing): the summaries' "Dinheiro ..........:" lines.
QString comPontilhado(const QString& rotulo, double larguraMm, const QFont& fonte, const QString& fim = {});

} // namespace zv::caixa
