/*
 * Lays out the discount report and works out its percentages. One table of columns drives the
 * header titles, the detail fields and the totals, so the three stay aligned. The detail
 * percentage is calculated row by row while printing, whereas the summary's is worked out
 * beforehand in QRMdRelBeforePrint from all the rows and written into a text the constructor left
 * empty. The background rectangle of the detail band carries the shade from one line to the next,
 * which is why it is reset before each run.
 */
#include "reports/sales/resumos/RelVendasSimplificad.h"

#include "platform/core/Currency.h"
#include "reports/sales/resumos/DescontosVendas.h"

using namespace zv::rel;

const QColor TfrmRelVendasSimplificad::CorBarraMenu(240, 240, 240);
const QColor TfrmRelVendasSimplificad::CorBarraRolagem(212, 208, 200);

namespace {

// A null coluna marks the calculated percentage, which has no field in the query. The flag valor
// chooses right alignment and the number mask and, together with a coluna, a total in the summary.
struct ColunaSimplificado {
    const char* titulo;
    const char* coluna;
    double x, w;
    bool valor;
};
// Each x is the previous x plus its width: 0 + 22 = 22, 22 + 14 = 36, 36 + 54 = 90, and so on up
// to 172 + 22 = 194. Widening one column means moving all those after it.
const ColunaSimplificado ColunasSimplificado[] = {
    {"Lancamento", "dsLancamento", 0, 22, false}, {"Código", "cdPessoa", 22, 14, false},
    {"Cliente", "nmPessoa", 36, 54, false},      {"Valor", "valorNF", 90, 20, true},
    {"Acréscimo", "NFAcrescimo", 110, 20, true}, {"Desconto", "NFDesconto", 130, 20, true},
    {"Val.Liquid.", "valorCDescItens", 150, 22, true}, {"Desconto %", nullptr, 172, 22, true},
};

} // namespace

TfrmRelVendasSimplificad::TfrmRelVendasSimplificad(QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("frmRelVendasSimplificad"));
    QRMdRel.definePapel(Papel::Carta);
    const double l = QRMdRel.larguraUtil();
    // The header grows by 6 to make room for the column titles, which are 5 high and end 0.5 above
    // its lower edge.
    QRB1->altura += 6;
    const double y = QRB1->altura - 5.5;
    // The header's shade, under its texts.
    Elemento& fundoTopo = QRB1->retangulo(0, 0, l, QRB1->altura, 0);
    fundoTopo.fundo = CorBarraMenu;
    fundoTopo.nome = QStringLiteral("QRShapeTopo");
    // The rectangle was added last and would cover the titles; copying it to the front and
    // dropping the last entry puts it behind them. Shade and name are set first because the copy
    // takes them along, and the reference must not be used after pop_back.
    QRB1->elementos.push_front(fundoTopo);
    QRB1->elementos.pop_back();
    for (const ColunaSimplificado& c : ColunasSimplificado) {
        Elemento& e = QRB1->texto(c.x, y, c.w, 5, QString::fromUtf8(c.titulo)).negrito();
        if (c.valor)
            e.aDireita();
    }

    QRBand1 = &QRMdRel.banda(TipoBanda::Detalhe, 4.5);
    QRBand1->nome = QStringLiteral("QRBand1");
    QRShapeLinha = &QRBand1->retangulo(0, 0, l, 4.5, 0).acompanhaBanda(); // as tall as the line, a wrapped name too
    QRShapeLinha->nome = QStringLiteral("QRShapeLinha");
    QRShapeLinha->fundo = Qt::white;
    for (const ColunaSimplificado& c : ColunasSimplificado) {
        Elemento& e = c.coluna ? QRBand1->campo(c.x, 0, c.w, 4.5, QString::fromLatin1(c.coluna))
                               : QRBand1->calculado(c.x, 0, c.w, 4.5, [](const Registro& r) {
                                     return zv::relvendas::percentualLiquidoDesconto(
                                         zv::Currency::deVariant(r.valor(QStringLiteral("valorNF"))),
                                         zv::Currency::deVariant(r.valor(QStringLiteral("NFAcrescimo"))),
                                         zv::Currency::deVariant(r.valor(QStringLiteral("NFDesconto"))));
                                 });
        e.nome = c.coluna ? QStringLiteral("QRDB") + QString::fromLatin1(c.coluna) : QStringLiteral("QRExprDesconto");
        // Both kinds of number get the mask, but emMoeda is asked for query columns alone, as the
        // calculated one is a percentage.
        if (c.valor)
            e.comMascara(QStringLiteral("#,##0.00")).aDireita().emMoeda(c.coluna != nullptr);
        else
            e.comQuebra(); // the launch number and a long name wrap, their line growing, and print whole
    }
    // The lines alternate between the two shades, starting with the second.
    QRBand1->antesDeImprimir = [this](Banda&, const Registro&) {
        // The shade starts as white, which is not CorBarraRolagem, so the first line gets
        // CorBarraRolagem, the second CorBarraMenu, and so on.
        QRShapeLinha->fundo = QRShapeLinha->fundo == CorBarraRolagem ? CorBarraMenu : CorBarraRolagem;
        return true;
    };

    QRBand2 = &QRMdRel.banda(TipoBanda::Resumo, 7);
    QRBand2->nome = QStringLiteral("QRBand2");
    Elemento& fundoResumo = QRBand2->retangulo(0, 0, l, 7, 0);
    fundoResumo.fundo = CorBarraMenu;
    QRBand2->texto(36, 1, 54, 5, QStringLiteral("Totais -> ")).negrito().aDireita();
    for (const ColunaSimplificado& c : ColunasSimplificado) {
        // Text columns have nothing to add up, and line percentages must not be summed; four
        // totals remain.
        if (!c.coluna || !c.valor)
            continue;
        QRBand2->total(c.x, 1, c.w, 5, Agregado::Soma, QString::fromLatin1(c.coluna))
            .emMoeda()
            .comMascara(QStringLiteral("#,##0.00"))
            .aDireita()
            .negrito()
            .chamado(QStringLiteral("QRTotal") + QString::fromLatin1(c.coluna));
    }
    // QRMdRelBeforePrint finds this element by its name, so the two texts must stay equal. It sits
    // under the percentage column.
    QRBand2->texto(172, 1, 22, 5, QString()).aDireita().negrito().chamado(QStringLiteral("QRTotalDesconto"));
}

void TfrmRelVendasSimplificad::QRMdRelBeforePrint()
{
    TFrmMdRel::QRMdRelBeforePrint();
    // Back to white, so that a second run begins with the same shade as the first.
    QRShapeLinha->fundo = Qt::white;
    // The summary's percentage: 100 - net items × 100 / launches' value, blank when the value is 0.
    zv::Currency itens, notas;
    const Dados& d = QRMdRel.dados();
    // The total percentage comes from the sums, not from the lines' percentages: net items of 180
    // against launches of 200 give 100 - 180 × 100 / 200 = 10.
    for (int i = 0; i < d.quantidade(); ++i) {
        itens += zv::Currency::deVariant(d.valor(i, QStringLiteral("valorCDescItens")));
        notas += zv::Currency::deVariant(d.valor(i, QStringLiteral("valorNF")));
    }
    const QVariant p = zv::relvendas::percentualTotalDesconto(itens, notas);
    if (Elemento* e = QRMdRel.elemento(QStringLiteral("QRTotalDesconto")))
        e->texto = p.isValid() ? zv::Currency::deDouble(p.toDouble()).formata() : QString();
}

#include "moc_RelVendasSimplificad.cpp"
