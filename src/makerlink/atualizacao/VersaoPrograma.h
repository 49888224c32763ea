#pragma once
#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

namespace zv::makerlink {

// A program version: four whole numbers (major.minor.release.build).
using VersaoPrograma = std::array<int, 4>;

// The four numbers of a version text, each field trimmed of blanks; nullopt unless the text has
// exactly four fields that are all whole numbers ("0" or "2.1" are not versions).
std::optional<VersaoPrograma> leVersao(const QString& texto);

// The program file carries its own version as this mark followed by the version text and a NUL
// byte (the program defines it once, from its build version). The maker's signature covers the
// whole file, so the version found there is as trustworthy as the file: the self-update installs
// a stored copy only when that version is the one stored beside it and newer than its own.
#define ZV_MARCA_VERSAO "@(#)Zivavideze versao "

// The version marked in a program file's bytes; nullopt when no mark holds a version, or when two
// marks hold different versions.
std::optional<VersaoPrograma> versaoNoArquivo(const QByteArray& bytes);
// "major.minor.release.build".
QString textoVersao(const VersaoPrograma& v);

// Numeric comparison, major first: below 0 when `a` is older than `b`, 0 when equal, above 0 when
// newer (2.10.0.0 is newer than 2.9.0.0).
int comparaVersoes(const VersaoPrograma& a, const VersaoPrograma& b);

} // namespace zv::makerlink
