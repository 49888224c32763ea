/*
 * Lays out the composed-products report on Letter paper; the constructor does all the work and
 * loads no rows. One table of columns drives both the headings in the page header and the fields
 * of the detail band, so the two stay aligned. The summary band then counts and sums the same data
 * columns, which must carry the names the query gives them.
 */
#include "reports/sales/vendedores/RelSaidaProdutoComposto.h"

using namespace zv::rel;

TfrmRelSaidaProdutoComposto::TfrmRelSaidaProdutoComposto(QWidget* parent)
    : TformMDRel3(parent)
{
    setObjectName(QStringLiteral("frmRelSaidaProdutoComposto"));
    QuickRep1.definePapel(Papel::Carta);
    const double l = QuickRep1.larguraUtil();
    QRLabel8->visivel = true;
    struct Coluna {
        const char* titulo;
        const char* campo;
        double x, largura;
        bool numero;
    };
    // The right-hand columns are measured back from the usable width, and the description takes
    // what is left. With l = 200, quantity runs from 150 to 174, value from 174 to 200, and the
    // description is 150 - 19 - 40 = 91 wide, ending at 110, just before the reference at 111.
    const double xQtd = l - 50, xValor = l - 26;
    const Coluna colunas[] = {
        {"Código", "cdProduto", 0, 18, false},
        {"Descrição dos produtros", "nmProduto", 19, xQtd - 19 - 40, false},
        {"Referência", "dsReferencia", xQtd - 39, 26, false},
        {"UND", "dsUnidade", xQtd - 12, 10, false},
        {"Quantidade", "Quantidade", xQtd, 24, true},
        {"Valor", "Valor", xValor, 26, true},
    };
    const double yTitulos = 44;
    QRBand1->altura = yTitulos + 6;
    Banda& d = QuickRep1.banda(TipoBanda::Detalhe, 4.5);
    d.nome = QStringLiteral("QRBand2");
    for (const Coluna& c : colunas) {
        // Headings carry accents and need fromUtf8; the field names are plain ASCII.
        Elemento& t = QRBand1->texto(c.x, yTitulos, c.largura, 5, QString::fromUtf8(c.titulo)).negrito().tamanhoFonte(7);
        Elemento& e = d.campo(c.x, 0, c.largura, 4.5, QString::fromLatin1(c.campo)).tamanhoFonte(7).chamado(QString::fromLatin1(c.campo));
        // A product's reference runs to 20 characters: it wraps inside its column, the line growing,
        // instead of running under the unit.
        if (QLatin1String(c.campo) == QLatin1String("dsReferencia"))
            e.comQuebra();
        if (c.numero) {
            t.aDireita();
            e.comMascara(QLatin1String(c.campo) == QLatin1String("Valor") ? QStringLiteral("#,##0.00") : zv::casas::mascaraQtd(false, 2)).aDireita();
        }
    }
    QRBand1->linha(0, yTitulos + 5.5, l, yTitulos + 5.5);

    Banda& s = QuickRep1.banda(TipoBanda::Resumo, 7);
    s.linha(0, 0.5, l, 0.5);
    s.texto(0, 1.5, 22, 4.5, QStringLiteral("Listados --> ")).negrito().tamanhoFonte(7);
    s.total(22, 1.5, 20, 4.5, Agregado::Contagem, QStringLiteral("cdProduto"))
        .comMascara(QStringLiteral("0"))
        .tamanhoFonte(7)
        .chamado(QStringLiteral("QRLblListados"));
    s.texto(xQtd - 22, 1.5, 22, 4.5, QStringLiteral("Totais --> ")).negrito().tamanhoFonte(7);
    // Position and width repeat those of the quantity column, so the sum ends under its figures; a
    // change to the table above must be made here too.
    s.total(xQtd, 1.5, 24, 4.5, Agregado::Soma, QStringLiteral("Quantidade"))
        .comMascara(zv::casas::mascaraQtd(true, 2))
        .aDireita()
        .tamanhoFonte(7)
        .chamado(QStringLiteral("QRLblTotalQuantidade"));
    s.total(xValor, 1.5, 26, 4.5, Agregado::Soma, QStringLiteral("Valor"))
        .emMoeda()
        .comMascara(QStringLiteral("#,##0.00"))
        .aDireita()
        .tamanhoFonte(7)
        .chamado(QStringLiteral("QRLblTotalValor"));
}

#include "frame/session/CasasDecimais.h"
#include "moc_RelSaidaProdutoComposto.cpp"
