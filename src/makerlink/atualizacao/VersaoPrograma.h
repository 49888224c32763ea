#pragma once
#include <QString>
#include <array>
#include <optional>

namespace zv::makerlink {

// A program version: four whole numbers (major.minor.release.build).
using VersaoPrograma = std::array<int, 4>;

// The four numbers of a version text, each field trimmed of blanks; nullopt unless the text has
// exactly four fields that are all whole numbers ("0" or "2.1" are not versions).
std::optional<VersaoPrograma> leVersao(const QString& texto);

// Numeric comparison, major first: below 0 when `a` is older than `b`, 0 when equal, above 0 when
// newer (2.10.0.0 is newer than 2.9.0.0).
int comparaVersoes(const VersaoPrograma& a, const VersaoPrograma& b);

} // namespace zv::makerlink
