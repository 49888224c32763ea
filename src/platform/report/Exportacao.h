#pragma once
#include "platform/report/Modelo.h"

#include <QByteArray>
#include <QString>

namespace zv::rel {

// Spreadsheet of a laid-out report: the title in the first row, the column titles in the second,
// then one row per printed detail (numbers and dates as such, with the masks' formats). A report
// without row fields gives its texts line by line. zv::Erro when the file cannot be written.
void salvaXlsx(const ModeloPaginas& m, const QString& caminho);

// RTF of the laid-out texts: one paragraph per printed line, tab stops at the items' positions,
// each report page on a page of its own.
QByteArray rtf(const ModeloPaginas& m);
void salvaRtf(const ModeloPaginas& m, const QString& caminho);

} // namespace zv::rel
