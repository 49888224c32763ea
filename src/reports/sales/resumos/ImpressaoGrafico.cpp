/*
 * Lays a title and a snapshot of the chart widget on one landscape A4 page and shows it in the
 * preview.
 */
#include "reports/sales/resumos/ImpressaoGrafico.h"

#include "platform/report/Relatorio.h"

#include <QWidget>

namespace zv::relvendas {

bool imprimeGraficoPaisagem(QWidget* grafico, const QString& titulo, QWidget* pai)
{
    rel::Relatorio r;
    r.titulo = titulo;
    r.definePapel(rel::Papel::A4, true);
    r.imprimeVazio = true;
    const double l = r.larguraUtil();
    // The 12 covers the 10 kept above the picture for the title and 2 more: the band is a + 10
    // high, which leaves 2 of the printable height free.
    const double a = r.tamanhoPagina().height() - r.margens.top() - r.margens.bottom() - 12;
    rel::Banda& b = r.banda(rel::TipoBanda::Titulo, a + 10);
    b.texto(0, 0, l, 8, titulo).centralizado().negrito().tamanhoFonte(12).chamado(QStringLiteral("QRLblTitulo"));
    b.imagem(0, 10, l, a, grafico->grab().toImage(), true).chamado(QStringLiteral("QRImgGrafico"));
    return r.visualiza(pai);
}

} // namespace zv::relvendas
