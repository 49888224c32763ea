#pragma once
#include <QFont>
#include <QString>

// The font every report prints in, the same on every workstation. Reports were drawn for Arial:
// asking the system for "Arial" gives whatever it maps to (DejaVu Sans where only the program's
// packages are installed, Nimbus Sans where the URW fonts came with another package), and a page
// then lays out differently on each workstation. The engine carries its own font instead: Liberation
// Sans (Debian package fonts-liberation2), drawn to Arial's metrics, and Liberation Mono, drawn to
// Courier New's, built into the program from the package's files and loaded from there, never looked
// up among the system's fonts.
namespace zv::rel {

// The family of the report font, "Liberation Sans" (loaded on the first call).
QString familiaRelatorio();
// The family of the fixed-pitch report font, "Liberation Mono".
QString familiaRelatorioFixa();

// A report font of that size in points.
QFont fonteRelatorio(double pontos = 8, bool negrito = false);

// The font a report text is measured and drawn in: the one asked for with its family replaced by
// the report font's (the fixed-pitch one for Courier New, Courier and other fixed families); size,
// weight and style kept.
QFont fonteImpressa(const QFont& pedida);

} // namespace zv::rel
