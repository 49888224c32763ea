/*
 * Lays out the printed commission report in the form's constructor: column titles, a group with
 * its header and footer, the detail row and a closing summary. No query is run here; elements are
 * tied to the query by column name, so a renamed amount column has to be changed in the detail row
 * and in both total bands. The bands share the same column positions, which keeps titles, values
 * and totals aligned.
 */
#include "payables/comissao/ComissaoFormaPagamento.h"

using namespace zv::rel;

TfrmComissaoGrupoFormaPagamento::TfrmComissaoGrupoFormaPagamento(QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("frmComissaoGrupoFormaPagamento"));
    setWindowTitle(QStringLiteral("Comissões por grupo e forma de pagamento"));
    const double l = QRMdRel.larguraUtil();
    const QString mascara = QStringLiteral("#,##0.00");
    // Left edges and common width of the two amount columns: they cover 90 to 122 and 130 to 162,
    // which leaves 8 units between them.
    const double xValor = 90, xComissao = 130, largura = 32;

    Banda& titulos = QRMdRel.banda(TipoBanda::CabecalhoColunas, 13);
    titulos.nome = QStringLiteral("QRBandTitulos");
    // Starts empty; the pointer is kept in a public member so code outside the form can fill in
    // this line.
    QrlDados = &titulos.texto(0, 0.5, l, 5, QString()).negrito().chamado(QStringLiteral("QrlDados"));
    titulos.texto(xValor, 7, largura, 5, QStringLiteral("Valor")).negrito().aDireita();
    titulos.texto(xComissao, 7, largura, 5, QString::fromUtf8("Comissão")).negrito().aDireita();
    titulos.linha(0, 12.5, l, 12.5);

    Grupo& g = QRMdRel.grupo(QStringLiteral("nmgrupo"));
    Banda& cab = g.cabecalho(6);
    cab.nome = QStringLiteral("QRGroup1");
    cab.texto(0, 0.5, 14, 5, QStringLiteral("Grupo:")).negrito();
    cab.campo(15, 0.5, 80, 5, QStringLiteral("nmgrupo")).negrito().chamado(QStringLiteral("QRDBText1"));

    Banda& det = QRMdRel.banda(TipoBanda::Detalhe, 5);
    det.nome = QStringLiteral("QRBand1");
    det.campo(15, 0, 40, 5, QStringLiteral("formapag")).chamado(QStringLiteral("QRDBText2"));
    // The rules sit 2 units inside each column, at 92 and 132, and span the full band height of 5,
    // so those of consecutive rows meet.
    det.linha(xValor + 2, 0, xValor + 2, 5, 0.1);
    det.campo(xValor, 0, largura, 5, QStringLiteral("vlvalor")).comMascara(mascara).aDireita().chamado(QStringLiteral("QRDBText3"));
    det.linha(xComissao + 2, 0, xComissao + 2, 5, 0.1);
    det.campo(xComissao, 0, largura, 5, QStringLiteral("vlcomissao")).comMascara(mascara).aDireita()
        .chamado(QStringLiteral("QRDBText4"));

    Banda& rod = g.rodape(7);
    rod.nome = QStringLiteral("QRBand3");
    rod.linha(xValor, 0.5, xComissao + largura, 0.5);
    rod.texto(15, 1, 40, 5, QStringLiteral("Total")).negrito();
    rod.total(xValor, 1, largura, 5, Agregado::Soma, QStringLiteral("vlvalor")).emMoeda().comMascara(mascara).negrito().aDireita()
        .chamado(QStringLiteral("QRExpr1"));
    rod.total(xComissao, 1, largura, 5, Agregado::Soma, QStringLiteral("vlcomissao")).emMoeda().comMascara(mascara).negrito()
        .aDireita().chamado(QStringLiteral("QRExpr2"));

    Banda& res = QRMdRel.banda(TipoBanda::Resumo, 8);
    res.nome = QStringLiteral("QRBand4");
    res.linha(0, 0.5, l, 0.5);
    res.texto(15, 1.5, 40, 5, QStringLiteral("Totais")).negrito();
    res.total(xValor, 1.5, largura, 5, Agregado::Soma, QStringLiteral("vlvalor")).emMoeda().comMascara(mascara).negrito().aDireita()
        .chamado(QStringLiteral("QRExpr3"));
    res.total(xComissao, 1.5, largura, 5, Agregado::Soma, QStringLiteral("vlcomissao")).emMoeda().comMascara(mascara).negrito()
        .aDireita().chamado(QStringLiteral("QRExpr4"));
}

#include "moc_ComissaoFormaPagamento.cpp"
