#pragma once
#include "platform/report/Relatorio.h"

#include <QImage>
#include <QMarginsF>
#include <memory>

class QPrinter;
class QWidget;

namespace zv::rel {

// How the chart screens print: the chart's picture alone on a landscape Letter page, scaled to
// fit between margins given in percent of the page (left, top, right, bottom), its proportion
// kept. A non-empty `titulo` is printed centred above the picture (label "QRLblTitulo") and
// names the report.
std::unique_ptr<Relatorio> relatorioImagemPaisagem(const QImage& imagem, const QMarginsF& margensPercentuais = {},
                                                   const QString& titulo = {});
// The print dialog over `impressora`, then that page on it; false, and nothing printed, when the
// dialog is cancelled.
bool imprimeImagemPaisagem(const QImage& imagem, QPrinter& impressora, QWidget* pai,
                           const QMarginsF& margensPercentuais = {});

} // namespace zv::rel
