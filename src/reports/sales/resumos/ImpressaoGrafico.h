#pragma once
#include <QString>

class QWidget;

namespace zv::relvendas {

// Prints a chart screen's chart: its picture on one landscape page of the report engine under
// `titulo`, shown in the preview (from where it prints or is saved). False when nothing was shown.
bool imprimeGraficoPaisagem(QWidget* grafico, const QString& titulo, QWidget* pai);

} // namespace zv::relvendas
