/*
 * Builds a one-page landscape Letter report whose title band fills the space between the margins
 * and holds a picture, with an optional heading above it. The paper is set first, since the
 * margins are percentages of the resulting page size and the band's height is what they leave.
 * Printing builds that report without a heading, lays it out and hands the model to the print
 * dialog.
 */
#include "platform/report/ImagemPaisagem.h"

#include "platform/report/Pintor.h"

namespace zv::rel {

std::unique_ptr<Relatorio> relatorioImagemPaisagem(const QImage& imagem, const QMarginsF& margensPercentuais,
                                                   const QString& titulo)
{
    auto r = std::make_unique<Relatorio>();
    r->definePapel(Papel::Carta, true);
    const QSizeF pagina = r->tamanhoPagina();
    r->margens = QMarginsF(pagina.width() * margensPercentuais.left() / 100, pagina.height() * margensPercentuais.top() / 100,
                           pagina.width() * margensPercentuais.right() / 100,
                           pagina.height() * margensPercentuais.bottom() / 100);
    r->imprimeVazio = true;
    const double altura = pagina.height() - r->margens.top() - r->margens.bottom();
    Banda& b = r->banda(TipoBanda::Titulo, altura);
    // The title takes a line above the picture; the picture keeps the rest of the page.
    const double topo = titulo.isEmpty() ? 0 : 10;
    if (!titulo.isEmpty()) {
        r->titulo = titulo;
        b.texto(0, 0, r->larguraUtil(), 8, titulo).centralizado().negrito().tamanhoFonte(12).chamado(QStringLiteral("QRLblTitulo"));
    }
    // With a band 200 high and a title, the picture starts at 10 and is 190 high; without one it
    // takes all 200.
    b.imagem(0, topo, r->larguraUtil(), altura - topo, imagem, true).chamado(QStringLiteral("Imagem"));
    return r;
}

bool imprimeImagemPaisagem(const QImage& imagem, QPrinter& impressora, QWidget* pai, const QMarginsF& margensPercentuais)
{
    // The report is a temporary destroyed at the end of this statement; printing goes on with the
    // laid-out model.
    const auto modelo = relatorioImagemPaisagem(imagem, margensPercentuais)->monta();
    return imprimeComDialogo(*modelo, impressora, pai);
}

} // namespace zv::rel
