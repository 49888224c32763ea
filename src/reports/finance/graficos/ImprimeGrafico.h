#pragma once
#include <QImage>
#include <functional>

class QWidget;

namespace zv::relfinanceiro {

// Prints a chart as the screen shows it on the default printer, without a dialog, fitted to the
// page in the given orientation, keeping its proportions. Shared by the chart screens.
void imprimeGrafico(QWidget* grafico, bool paisagem);

// Where imprimeGrafico sends the picture (the default printer); tests replace it.
std::function<void(const QImage& figura, bool paisagem)>& saidaGrafico();

} // namespace zv::relfinanceiro
