#include "reports/sales/rotatividade/RelRotat.h"

#include "frame/session/CasasDecimais.h"

using namespace zv::rel;

TFrmRelRotat::TFrmRelRotat(QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelRotat"));
    setWindowTitle(QStringLiteral("Relatório de rotatividade"));
    const double l = cartaPaisagem();
    QRB1->altura = 36;
    // Two lines a product: the code and the description (wrapping over the page's width), then the
    // stock or reference, the twelve months (as wide as their largest figures) and the total.
    const double y1 = 25, y = 30;
    const double xRef = 0, wRef = 41, xMes = xRef + wRef + 1.5, wMes = zv::relvendas::ColunasMesesRel::LarguraMinima,
                 xTotal = xMes + 12 * wMes;
    QRB1->texto(0, y1, 14, 5, QStringLiteral("Cod.")).negrito().tamanhoFonte(7);
    QRB1->texto(14, y1, 100, 5, QStringLiteral("Descricao")).negrito().tamanhoFonte(7);
    QRLabel17 = &QRB1->texto(xRef, y, wRef, 5, QStringLiteral("Estoque")).negrito().tamanhoFonte(7).aDireita().chamado(QStringLiteral("QRLabel17"));
    QRB1->texto(xTotal, y, l - xTotal, 5, QStringLiteral("TOTAL")).negrito().tamanhoFonte(7).aDireita();
    zv::relvendas::legendaDestaques(*QRB1, l, QStringLiteral("Mais vendeu"), QStringLiteral("Menos vendeu"));
    QRB1->linha(0, 35.5, l, 35.5);

    Banda& d = QRMdRel.banda(TipoBanda::Detalhe, 9);
    d.nome = QStringLiteral("QRBand1");
    d.campo(0, 0, 14, 4.5, QStringLiteral("cdProduto")).tamanhoFonte(7).chamado(QStringLiteral("QRExprCod"));
    // A name longer than the line wraps, the figures' line moving down.
    d.quebraEmpurrando(d.campo(14, 0, l - 14, 4.5, QStringLiteral("nmProduto")).tamanhoFonte(7).chamado(QStringLiteral("QRExprNome")));
    QrEstoque = &d.campo(xRef, 4.5, wRef, 4.5, QStringLiteral("nrqtdreal")).tamanhoFonte(7).aDireita().comMascara(zv::casas::mascaraQtd())
                     .chamado(QStringLiteral("QrEstoque"));
    m_meses.monta(*QRB1, d, xMes, y, wMes, 4.5, 4.5);
    QRLTOTAL = &d.campo(xTotal, 4.5, l - xTotal, 4.5, QStringLiteral("TOTAL")).tamanhoFonte(7).aDireita().chamado(QStringLiteral("QRLTOTAL"));
    // The row's best month blue, then its worst red (a month both prints red).
    m_meses.destacaNaBanda(d);

    Banda& s = QRMdRel.banda(TipoBanda::Resumo, 7);
    s.nome = QStringLiteral("QRBand2");
    s.linha(0, 0.5, l, 0.5);
    s.texto(0, 1.5, 30, 5, QStringLiteral("Listados --> ")).negrito();
    s.total(30, 1.5, 20, 5, Agregado::Contagem, QStringLiteral("cdProduto")).comMascara(QStringLiteral("0")).chamado(QStringLiteral("QRExprListados"));
}

void TFrmRelRotat::defineMeses(const QStringList& cabecalhos)
{
    m_meses.defineMeses(cabecalhos);
}

void TFrmRelRotat::mostraReferencia(bool referencia)
{
    QRLabel17->texto = referencia ? QStringLiteral("Referência") : QStringLiteral("Estoque");
    QrEstoque->coluna = referencia ? QStringLiteral("dsReferencia") : QStringLiteral("nrqtdreal");
    QrEstoque->mascara = referencia ? QString() : zv::casas::mascaraQtd();
    QrEstoque->alinhamento = referencia ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter;
    // The reference a size smaller, wrapping in the stock's column (the line growing) only where
    // it runs longer than its 20 characters take.
    QrEstoque->tamanhoFonte(referencia ? 6 : 7);
    QrEstoque->quebraLinha = QrEstoque->estica = referencia;
}

#include "moc_RelRotat.cpp"
