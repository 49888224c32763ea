#pragma once
#include <QString>

// Who fills a report form shared by several screens: "1" an outgoing (sales) screen, "0" an
// incoming one (goods entries, and the outgoing report with financial data), anything else
// neither. A screen sets it before it fills the shared form; the form's print handlers read it.
// OrigemRelatorio is the same value under the name the entry reports use.
inline QString TipoMovRelatorio;
inline QString& OrigemRelatorio = TipoMovRelatorio;
