#pragma once
// The item panel's cost and sale-price calculation, without widgets: the panel's values are texts
// with a decimal comma, as the screen shows them; every step writes its result with the field's
// format and the next step reads that text back, so values are rounded at each step in a fixed
// order (the cost rules themselves are TNEGProduto's).
#include "domain/entrada/Entrada.h"
#include "platform/core/Currency.h"

#include <QList>
#include <QString>

namespace zv::recebimento {

// What the calculation knows of the store, the receipt and the product besides the panel.
struct ContextoPreco {
    QString tpEmpresa = QStringLiteral("N"); // tax regime letter: "S" simplified, "R" real profit
    QString dsUf;                            // the store's state
    QString vUf;                             // the receipt person's state
    int tipoEntrada = 0;                     // CbxTipo index
    bool isImportacaoXML = false;
    int tpFrete = 0;                         // RgFrete index: 0 "Emitente CIF", 1 "Destinatário FOB"
    // The product.
    int cdProduto = 0;
    double vAliquota = 0;                    // sale ICMS rate (IcmVenda), 2 decimals
    double vAliquotaMVA = 0;                 // ICMS ST rate
    double vauxi_Credito_PIS_COFINS = 0;     // PIS/COFINS credit rate (regime "R")
    double Desc_Federal = 0;                 // federal deduction of the other taxes
    double nrOutrosImpostos = 0;             // other-taxes percentage of the registry
    QString cstProduto;                      // the product's own CST
    bool zeraIcmsCredito = false;            // the store zeroes this product's ICMS credit
    double aliquotaIPIVenda = 0;             // the product's sale IPI rate (0: none)
};

// The item panel's values, named after its controls (texts with a decimal comma).
struct PainelPreco {
    // Inputs typed or loaded.
    QString EdtPCompra = QStringLiteral("0,00");     // gross unit purchase price
    QString EdtQtd = QStringLiteral("0,000");        // quantity entering stock
    QString EdtAliquotaIpi = QStringLiteral("0,00");
    QString EdtAliquotaIcms = QStringLiteral("0,00");
    QString EdtReducaoIcms = QStringLiteral("0,00");
    QString EdtDesc_Item = QStringLiteral("0,00");
    QString Label35 = QStringLiteral("Descto %");    // "Descto %" or "Descto R$"
    QString EdtFrete = QStringLiteral("0,0000");     // the LINE's freight (all units)
    QString EdtIcmsSub_Prod = QStringLiteral("0,00"); // MVA of the ICMS ST
    QString EdtCST;                                   // ICMS CST or CSOSN of the item
    QString EdtValorImposto;                          // the product's sale ICMS rate of its rate row
    QString LblTributacao;                            // the product's tax code ("FF", "II", "NN" …)
    QString LblOutrosImpostos01 = QStringLiteral("0,00");
    QString LblCustoFixo01 = QStringLiteral("0,00");
    QString LblIcmsC01 = QStringLiteral("0,00");
    QString EdtMarkup = QStringLiteral("0,00"), EdtMarkup_A = QStringLiteral("0,00");
    QString EdtPVenda = QStringLiteral("0,000"), EdtPVenda_A = QStringLiteral("0,000");
    QString EdtPrecoOld = QStringLiteral("0,000"), EdtPrecoOld_A = QStringLiteral("0,000");
    // Header values.
    QString StaticText7 = QStringLiteral("Desconto (%)"); // "Desconto (%)" or "Desconto R$"
    QString EdtDesconto = QStringLiteral("0,00");
    QString EdtTotalProdutos = QStringLiteral("0,00");
    QString EdtVlFrete = QStringLiteral("0,00"), EdtVlFreteCon = QStringLiteral("0,00");
    QString EdtDespesasAcessorias = QStringLiteral("0,00"), EdtSeguro = QStringLiteral("0,00");

    // Results.
    QString LblPCompDesc = QStringLiteral("0");
    QString LblUltCompra = QStringLiteral("0");
    QString LblIpi = QStringLiteral("0"), LblIcms = QStringLiteral("0"), LblIcmsSub = QStringLiteral("0");
    QString LblIcmsFrete = QStringLiteral("0"), LblAquisicao = QStringLiteral("0");
    QString LblIcmsC02 = QStringLiteral("0"), lblICMSC02_A = QStringLiteral("0");
    QString LblOutrosImpostos = QStringLiteral("0"), LblOutrosImpostos_A = QStringLiteral("0");
    QString LblCustoFixo = QStringLiteral("0"), LblCustoFixo_A = QStringLiteral("0");
    QString LblCustoFinal = QStringLiteral("0"), lblCustoFinal_A = QStringLiteral("0");
    QString LblPrecoSugerido = QStringLiteral("0,000"), LblPrecoSugerido_A = QStringLiteral("0,000");
    QString EdtMargem = QStringLiteral("0,00"), EdtMargem_A = QStringLiteral("0,00");
    QString LblMargem = QStringLiteral("0"), LblMargem_A = QStringLiteral("0");
    QString LblMarkup = QStringLiteral("0"), LblMarkup_A = QStringLiteral("0");
    QString EdtIpi = QStringLiteral("0,00");          // IPI of the item line
    QString EdtvOutros = QStringLiteral("0,00");      // other expenses per unit
    QString edtIteSeg = QStringLiteral("0,00");       // insurance per unit
};

// The unit freight: the line's freight over the stock quantity; 0 for an empty or zero quantity.
double freteUnitario(const PainelPreco& p);

// The sale-price calculation of mode `Tipo` (0 both sides, 1 wholesale price, 2 retail price,
// 3 retail margin/markup or freight, 4 wholesale markup or freight, 5 package factor). False when
// it gives up without changing anything (entry kinds 3 to 7, no purchase price, no typed price in
// modes 1 and 2).
bool CalculaPrecoVenda(PainelPreco& p, const ContextoPreco& c, int Tipo);

// The ICMS debit labels of a simplified-regime store (LblIcmsC02, lblICMSC02_A).
void CalculaIcmsSimples(PainelPreco& p, const ContextoPreco& c);

// The working labels cleared before a calculation (for an XML receipt only the ICMS ST).
void ZerarCamposEntrada(PainelPreco& p, bool isImportacaoXML);

// The item's share of the invoice freight (the line's, all units), other expenses and insurance
// (per unit), and of a money discount (RateiaDescontoEmValor).
void CalculaFrete(PainelPreco& p, const ContextoPreco& c);

// The line's freight share: (invoice freight + freight bill) / products total × unit price ×
// quantity, 4 decimals; "0,0000" when the products total or the quantity is not above 0.
QString freteDaLinha(double vlFrete, double vlFreteCon, double totalProdutos, double pCompra, double qtd);

// The item's share of a money discount: quantity × unit price × discount / products total, "0,00"
// (0 for a products total not above 0).
QString RateiaDescontoEmValor(double qtd, double pCompra, double desconto, double totalProdutos);

// The PIS and COFINS of the receipt's items: under regime "R" the bases and values of the credit
// items (CST "50"/"53" with a base), otherwise the items' own sums. Writes the totals (2 decimals)
// and answers the sum of the bases.
zv::Currency calcularTotalPISCOFINS(QList<TItensEntrada>& listaItens, const QString& tpEmpresa, QString& EdtvlPIS,
                                    QString& EdtvlCOFINS);

} // namespace zv::recebimento
