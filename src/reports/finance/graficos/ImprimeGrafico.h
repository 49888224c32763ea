#pragma once
#include <QImage>
#include <functional>

class QPrinter;
class QWidget;

namespace zv::relfinanceiro {

// Prints a chart as the screen shows it on the default printer, without a dialog, fitted to the
// page in the given orientation, keeping its proportions. Shared by the chart screens.
void imprimeGrafico(QWidget* grafico, bool paisagem);

// The print dialog over `impressora`, then the chart as shown alone on a landscape page; false,
// and nothing printed, when the dialog is cancelled.
bool imprimeGraficoComDialogo(QWidget* grafico, QPrinter& impressora, QWidget* pai);

// The picture fitted to one page of `impressora`; zv::Erro when the printer cannot be opened.
void imprimeFigura(const QImage& figura, bool paisagem, QPrinter& impressora);

// Where imprimeGrafico sends the picture (the default printer); tests replace it.
std::function<void(const QImage& figura, bool paisagem)>& saidaGrafico();

} // namespace zv::relfinanceiro
