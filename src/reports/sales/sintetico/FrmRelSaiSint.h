#pragma once
#include "frame/forms/MdRel.h"

#include <QDate>
#include <QHash>

// The synthetic product report form: one line per product (code, reference or NCM, shelf or the
// PIS/COFINS codes, description, NCM, unit, quantity, average value, 30-day turnover, purchase
// price and cost or IPI, value, number of lines) and a summary of count and totals. It has no
// query of its own: the calling screen sets TipoMovRelatorio, fills ADOQryRelDados (the columns
// nmProduto, cdProduto, cdFabricante, dsReferencia, dsUnidade, Compra, Quantidade, Valor,
// vlAtacado, vlPreco, NrIpi, Comp, nrqtdreal, Saidas, dsPrateleira, nrCustoAquisicao, dsMercosul,
// dsPis_CST, dsCofins_CST), sets the titles and chooses the columns through the items below
// (captions in `texto`, columns in `coluna`, enabling in `visivel`), then previews.
class TRelSaiSint : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TRelSaiSint(QWidget* parent = nullptr);

    // What the outgoing screen hands over while TipoMovRelatorio is "1": the cost cell shows the
    // acquisition cost when `servicos`; the turnover cell divides the quantity by the period's
    // months when `giro`.
    struct OpcoesSaida {
        bool servicos = false; // CkbServicos
        bool giro = false;     // CheckBox2
        QDate inicio, fim;     // DtInicial, dtFinal
    };
    OpcoesSaida opcoesSaida;

    // The turnover of a quantity over a period: d = whole days + 1, m = d / 30 rounded to two
    // decimals, quantity / m.
    static double giroMensal(double quantidade, const QDate& inicio, const QDate& fim);
    // The average unit value; null (an empty cell) when the quantity is 0.
    static QVariant valorMedio(const QVariant& valor, const QVariant& quantidade);
    // Whether a query has rows to print (call after opening ADOQryRelDados).
    bool temLinhas();

    // Page header.
    zv::rel::Elemento *QRLblTitulo1, *QrlCliente, *QRLabel5, *QRLblReferencia, *QRLPrateleira, *QRLabel3, *QRLabel6,
        *QRLabel9, *QRLabel4, *QRLblVl_Medio, *QRLabel12, *QrlCompra, *QRLabel1, *QRLabel7, *QRLabel8, *QRLabel11;
    // Detail.
    zv::rel::Elemento *QRExpr4, *QRExpReferencia, *QRExpNCM, *QrExpPrateleira, *QRExpcstPis, *QRExpCofins, *QreProduto,
        *qrlNCM, *QRExpr9, *QreQtd, *QREVlMedio, *QrM_Mensal, *QRExpr8, *QrExpr11, *QRExpr6, *QRExpr2, *QRExpr12;
    // Summary.
    zv::rel::Elemento *QRExpr7, *QRExpr1, *QRExpr10, *QRExpr3;

private:
    QString ncmDoProduto(int cdProduto);
    QHash<int, QString> m_ncm; // one look-up per product and print run
};
