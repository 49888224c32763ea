/*
 * Lays out the landscape print of lost sales, one line per sale under an optional seller heading,
 * with a count and a sum at the end. A table of columns drives both the header titles and the
 * detail cells. Before each line prints, its DESTAQUE value sets the colour of the cells gathered
 * in destacadas. The rows have to carry the columns named here, and come sorted by seller when the
 * seller headings are shown.
 */
#include "reports/sales/rotatividade/RelVendasPerdidas.h"

#include "frame/session/CasasDecimais.h"

using namespace zv::rel;

TFrmRelVendasPerdidas::TFrmRelVendasPerdidas(QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelVendasPerdidas"));
    setWindowTitle(QStringLiteral("Relatório das vendas perdidas"));
    QRMdRel.imprimeVazio = true;
    const double l = cartaPaisagem();
    QRB1->altura = 41;
    QrLabelFiltro = &QRB1->texto(0, 22.5, l, 5, QStringLiteral("Filtro: Nenhum")).chamado(QStringLiteral("QrLabelFiltro"));
    QRB1->texto(0, 28, 20, 5, QStringLiteral("Código")).negrito().tamanhoFonte(7);
    QRB1->texto(20, 28, 80, 5, QStringLiteral("Vendedor")).negrito().tamanhoFonte(7);

    // One entry describes a column completely: its title, the data column it reads, the element's
    // name, its position and width, its mask, and whether it takes the highlight colour. Positions
    // are absolute, so widening a column means moving those after it; Valor, for example, starts
    // at 159 and is 17 wide, which puts Total at 176.
    struct Col {
        const char* titulo;
        const char* coluna;
        const char* nome;
        double x, w;
        QString mascara;
        bool destaca;
        bool quebra = false; // wraps inside its column, the line growing
    };
    // The reference, the product's name and the justification (free text) wrap, the first two with
    // room for a 20-letter word on one line; the quantity has the room of its largest figure.
    const Col cols[] = {{"Data", "data", "QRDBdata", 0, 17, "dd/mm/yyyy", false},
                        {"Lancto", "Sequencial", "QRDBsequencial", 17, 13, "", false},
                        {"Código", "cdProduto", "QRDBcdProduto", 30, 14, "", true},
                        {"Referência", "dsReferencia", "QRDBdsReferencia", 44, 47, "", true, true},
                        {"Descrição", "Nmproduto", "QRDBNmproduto", 92, 47, "", true, true},
                        {"Quantd", "QTD", "QRDBQTD", 140, 19, zv::casas::mascaraQtd(), true},
                        {"Valor", "VALOR", "QRExpr13", 159, 17, "#,##0.00", false},
                        {"Total", "TOTAL", "QRExpr5", 176, 19, "#,##0.00", true},
                        {"Estoque", "nrQtdReal", "QRDBnrqtdreal", 195, 17, zv::casas::mascaraQtd(), true},
                        {"Entradas", "ENTRADAS", "QRLabel12", 212, 17, zv::casas::mascaraQtd(false), true},
                        {"Justificativa", "Justificativa", "QRDBJustificativa", 230, l - 230, "", false, true}};
    Banda& d = QRMdRel.banda(TipoBanda::Detalhe, 4.5);
    d.nome = QStringLiteral("QRBand1");
    for (const Col& c : cols) {
        // Tells figures from the rest by the mask: "#,##0.00" contains a 0 and no slash, so title
        // and cell go to the right, while "dd/mm/yyyy" and an empty mask stay on the left.
        const bool numero = c.mascara.contains(QLatin1Char('0')) && !c.mascara.contains(QLatin1Char('/'));
        Elemento& t = QRB1->texto(c.x, 34, c.w, 5, QString::fromUtf8(c.titulo)).negrito().tamanhoFonte(7);
        Elemento& e = d.campo(c.x, 0, c.w, 4.5, QString::fromLatin1(c.coluna)).tamanhoFonte(7).comMascara(c.mascara)
                          .chamado(QString::fromLatin1(c.nome));
        if (numero) {
            t.aDireita();
            e.aDireita();
        }
        // Every cell reads from the line's top, so a wrapped cell's first line stays beside the others.
        e.alinhado((e.alinhamento & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
        if (c.quebra)
            e.comQuebra();
        // Keeps the address of the cell for the colouring below, so the elements must stay where
        // they are for as long as the form lives.
        if (c.destaca)
            destacadas << &e;
    }
    QRB1->linha(0, 40.5, l, 40.5);
    // Red where the stock now covers the quantity asked.
    d.antesDeImprimir = [this](Banda&, const Registro& r) {
        // Black has to be set as well as red: the same elements serve each line, and without it a
        // red line would colour those after it.
        const QColor cor = r.valor(QStringLiteral("DESTAQUE")).toBool() ? QColor(Qt::red) : QColor(Qt::black);
        for (Elemento* e : destacadas)
            e->cor = cor;
        return true;
    };

    // A heading belongs to a run of rows with equal CODIGO, so rows not sorted by seller would
    // repeat the same seller's heading.
    Grupo& vendedor = QRMdRel.grupo(QStringLiteral("CODIGO"));
    QRGroup1 = &vendedor.cabecalho(6);
    QRGroup1->nome = QStringLiteral("QRGroup1");
    QRGroup1->campo(0, 0.5, 20, 5, QStringLiteral("CODIGO")).negrito().chamado(QStringLiteral("QRExpr6"));
    QRGroup1->campo(20, 0.5, 120, 5, QStringLiteral("PESSOA")).negrito().chamado(QStringLiteral("QRLabel6"));

    Banda& s = QRMdRel.banda(TipoBanda::Resumo, 8);
    s.nome = QStringLiteral("QRBand2");
    s.linha(0, 0.5, l, 0.5);
    s.texto(0, 2, 25, 5, QStringLiteral("Listados ->")).negrito();
    s.total(25, 2, 25, 5, Agregado::Contagem, QStringLiteral("Sequencial")).comMascara(QStringLiteral("#,##0.00"))
        .chamado(QStringLiteral("QRExprListados"));
    s.texto(154, 2, 22, 5, QStringLiteral("Total -->")).negrito();
    // Placed at 176 with a width of 19, the same as the Total column, so the sum stands under the
    // figures it adds.
    s.total(176, 2, 19, 5, Agregado::Soma, QStringLiteral("TOTAL")).comMascara(QStringLiteral("#,##0.00")).aDireita().negrito()
        .chamado(QStringLiteral("QRExpr7"));
}

// Changes only whether the heading shows; the order of the rows comes from the query, so the
// caller has to ask for seller order there too.
void TFrmRelVendasPerdidas::agrupaPorVendedor(bool agrupa)
{
    QRGroup1->visivel = agrupa;
}

#include "moc_RelVendasPerdidas.cpp"
