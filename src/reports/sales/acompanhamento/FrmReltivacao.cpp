/*
 * Lays out one report in two shapes, devices sold or activations, over rows that carry the same
 * column names in both cases. The constructor places the titles, the detail fields and the totals
 * once and keeps pointers to the elements that change. defineAtivacoes then switches those
 * elements between the shapes without moving anything, so it has to be called before the report is
 * printed.
 */
#include "reports/sales/acompanhamento/FrmReltivacao.h"

#include "reports/sales/acompanhamento/Aparelhos.h"

using namespace zv::rel;

TFrmRelAtivacao::TFrmRelAtivacao(QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelAtivacao"));
    setWindowTitle(QStringLiteral("Relatório de aparelhos e ativações"));
    // Usable width of the page. The two money columns are measured back from it, 22 mm each, and
    // the description takes what is left: with a width of 190 the cost starts at 146, the sale
    // price at 168, and the description runs from 104 to 146.
    const double l = QRMdRel.larguraUtil();
    QRB1->altura = 37;
    QRB1->texto(0, 23, l, 5, QStringLiteral("Período das vendas")).negrito().chamado(QStringLiteral("QRLabel1"));
    // Columns (mm): code, serial, reference, date, description (or kind), cost, sale price. A
    // 30-character serial and a 20-character reference print whole; the description wraps.
    const double xSerial = 18, xRef = 52, xData = 92, xDesc = 104, xCompra = l - 44, xVenda = l - 22;
    // The titles take 30 to 35 mm, under the period line at 23 to 28 and above the rule at 36, all
    // within the band height of 37 set above. Moving them means adjusting these together.
    const double y = 30;
    QRB1->texto(0, y, xSerial, 5, QStringLiteral("Código")).negrito();
    QRB1->texto(xSerial, y, xRef - xSerial, 5, QStringLiteral("Serial")).negrito();
    QRB1->texto(xRef, y, xData - xRef, 5, QStringLiteral("Referência")).negrito();
    QRB1->texto(xData, y, xDesc - xData, 5, QStringLiteral("Data")).negrito();
    QRB1->texto(xDesc, y, xCompra - xDesc, 5, QStringLiteral("Descrição")).negrito();
    QRB1->texto(xCompra, y, xVenda - xCompra, 5, QStringLiteral("Preço compra")).negrito().aDireita();
    QRLabel4 = &QRB1->texto(xVenda, y, l - xVenda, 5, QStringLiteral("Preco venda")).negrito().aDireita().chamado(QStringLiteral("QRLabel4"));
    QRB1->linha(0, 36, l, 36);

    // The fields reuse the x positions of the titles, so a column stays under its title when a
    // position above is changed.
    Banda& d = QRMdRel.banda(TipoBanda::Detalhe, 5);
    d.nome = QStringLiteral("QRBand1");
    QRExpr1 = &d.campo(0, 0, xSerial, 5, QStringLiteral("cdProduto")).chamado(QStringLiteral("QRExpr1"));
    // Despite its name this element prints dsNumSerie, the serial; the reference is printed by
    // QRExpr2.
    QreReferencia = &d.campo(xSerial, 0, xRef - xSerial, 5, QStringLiteral("dsNumSerie")).tamanhoFonte(7).chamado(QStringLiteral("QreReferencia"));
    QRExpr2 = &d.campo(xRef, 0, xData - xRef, 5, QStringLiteral("dsReferencia")).tamanhoFonte(7).chamado(QStringLiteral("QRExpr2"));
    d.campo(xData, 0, xDesc - xData, 5, QStringLiteral("dtEmissao")).comMascara(QStringLiteral("dd/mm/yyyy")).chamado(QStringLiteral("QRExprData"));
    // Shares its place with QRLabel5 below. The two would print over each other, so
    // defineAtivacoes keeps exactly one of them visible.
    QRExpr3 = &d.campo(xDesc, 0, xCompra - xDesc, 5, QStringLiteral("nmProduto")).tamanhoFonte(7).comQuebra().chamado(QStringLiteral("QRExpr3"));
    // In the activation list nmProduto holds the number of the kind, turned into words here: 1
    // prints "Ativação Pré" and 2 "Troca". Text that is not a number converts to 0 and so prints
    // "Ativação Pós".
    QRLabel5 = &d.calculado(xDesc, 0, xCompra - xDesc, 5, [](const Registro& r) {
                     return zv::relvendas::nomeTipoAtivacao(r.valor(QStringLiteral("nmProduto")).toInt());
                 }).chamado(QStringLiteral("QRLabel5"));
    QRExpr4 = &d.campo(xCompra, 0, xVenda - xCompra, 5, QStringLiteral("vlCompra")).comMascara(QStringLiteral("#,##0.00")).aDireita().chamado(QStringLiteral("QRExpr4"));
    QRExprVenda = &d.campo(xVenda, 0, l - xVenda, 5, QStringLiteral("vlUnitario")).comMascara(QStringLiteral("#,##0.00")).aDireita()
                       .chamado(QStringLiteral("QRExprVenda"));

    Banda& s = QRMdRel.banda(TipoBanda::Resumo, 13);
    s.nome = QStringLiteral("QRBand2");
    s.linha(0, 0.5, l, 0.5);
    s.texto(0, 1.5, 25, 5, QStringLiteral("Listados ->")).negrito();
    // Counted on dtEmissao, a column both lists have, so the count stays visible in either shape.
    s.total(25, 1.5, 20, 5, Agregado::Contagem, QStringLiteral("dtEmissao")).comMascara(QStringLiteral("0")).chamado(QStringLiteral("QRExprListados"));
    s.texto(xDesc, 7, 25, 5, QStringLiteral("Total  ->")).negrito();
    // The totals are 30 mm wide against 22 for their columns, leaving room for larger sums. They
    // grow to the left: this one ends at xVenda, so its right-aligned digits stand under the cost
    // column.
    QRExpr14 = &s.total(xVenda - 30, 7, 30, 5, Agregado::Soma, QStringLiteral("vlCompra")).comMascara(QStringLiteral("#,##0.00")).aDireita()
                    .chamado(QStringLiteral("QRExpr14"));
    QRExprTotalVenda = &s.total(l - 30, 7, 30, 5, Agregado::Soma, QStringLiteral("vlUnitario")).comMascara(QStringLiteral("#,##0.00"))
                            .aDireita().chamado(QStringLiteral("QRExprTotalVenda"));
    // Starts as the device list, so a report printed without a further call already has a
    // consistent shape.
    defineAtivacoes(false);
}

// Sets each switched element from the argument and not by toggling, so it may be called repeatedly
// and in either direction. The vlUnitario column and its total are not switched: they hold the
// sale price in one shape and the activation's value in the other.
void TFrmRelAtivacao::defineAtivacoes(bool ativacoes)
{
    // The kind prints where the description stands; the cost, serial and reference only for devices.
    QRLabel5->visivel = ativacoes;
    QRExpr3->visivel = !ativacoes;
    for (Elemento* e : {QRExpr4, QreReferencia, QRExpr2, QRExpr14})
        e->visivel = !ativacoes;
    QRLabel4->texto = ativacoes ? QStringLiteral("Valor") : QStringLiteral("Preco venda");
    // An activation's value is money; device prices are prices.
    QRExprTotalVenda->moeda = ativacoes;
}

#include "moc_FrmReltivacao.cpp"
