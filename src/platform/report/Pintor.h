#pragma once
#include "platform/report/Modelo.h"

#include <QImage>
#include <QPageLayout>
#include <QPointF>

class QPainter;
class QPrinter;
class QWidget;

namespace zv::rel {

// Paints one page of the model at `pxPorMm` device pixels per millimetre, the page's corner at `origem`.
void pinta(QPainter& p, const Pagina& pagina, double pxPorMm, QPointF origem = {});
// One page as a picture (white paper) at a resolution in dots per inch.
QImage imagemPagina(const ModeloPaginas& m, int pagina, double dpi = 96);
// The page layout of the model: its paper (Letter and A4 by name), orientation and no margins.
QPageLayout leiaute(const ModeloPaginas& m);
// A PDF file of every page (zv::Erro when it cannot be written or there is no page); with
// Leitura::SoODono the file is created with mode 0600, and one already there is narrowed.
void salvaPdf(const ModeloPaginas& m, const QString& caminho, Leitura leitura = Leitura::Todos);
// Every page to a printer set up by the caller (its paper is set to the model's).
void imprime(const ModeloPaginas& m, QPrinter& impressora);

// Begins painting on the printer, or throws the message that it could not be opened.
void comecaImpressao(QPainter& p, QPrinter& impressora);
// The print dialog, then printing; false when cancelled.
bool imprimeComDialogo(const ModeloPaginas& m, QWidget* pai);
// The same over a printer of the caller's (which keeps what the dialog set up); nothing is printed
// when the dialog is cancelled.
bool imprimeComDialogo(const ModeloPaginas& m, QPrinter& impressora, QWidget* pai);

} // namespace zv::rel
