/*
 * Lays out the cost centre list as three bands: column headings, one detail line per row, and a
 * summary with the count. No query is prepared or run here; the bands only name the fields cdTipo
 * and dsCusto, which the caller's query must supply under those names.
 */
#include "people/parametros/RelCentroCusto.h"

using namespace zv::rel;

TFrmRelCentroCusto::TFrmRelCentroCusto(QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelCentroCusto"));
    setWindowTitle(QStringLiteral("Relatório de Centro de Custo"));
    const double l = QRMdRel.larguraUtil();

    Banda& colunas = QRMdRel.banda(TipoBanda::CabecalhoColunas, 7);
    // Headings and fields share the same left edges, 0 and 25, so moving a column means changing
    // both bands.
    colunas.texto(0, 1, 20, 5, QStringLiteral("Código")).negrito().aDireita().chamado(QStringLiteral("QRLabel1"));
    colunas.texto(25, 1, 100, 5, QStringLiteral("Descrição")).negrito().chamado(QStringLiteral("QRLabel2"));
    colunas.linha(0, 6.5, l, 6.5);

    Banda& detalhe = QRMdRel.banda(TipoBanda::Detalhe, 5);
    detalhe.campo(0, 0, 20, 5, QStringLiteral("cdTipo")).aDireita().chamado(QStringLiteral("QRDBText1"));
    detalhe.campo(25, 0, 120, 5, QStringLiteral("dsCusto")).chamado(QStringLiteral("QRDBText2"));

    Banda& resumo = QRMdRel.banda(TipoBanda::Resumo, 9);
    resumo.linha(0, 1, l, 1);
    resumo.texto(0, 2.5, 20, 5, QStringLiteral("Listados:")).negrito().chamado(QStringLiteral("QRLabel3"));
    resumo.total(25, 2.5, 30, 5, Agregado::Contagem, QString()).negrito().chamado(QStringLiteral("QRExpr1"));
}

#include "moc_RelCentroCusto.cpp"
