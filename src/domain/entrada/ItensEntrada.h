#pragma once
#include "platform/core/Propriedade.h"
#include "platform/core/Currency.h"
#include "domain/entrada/Veiculo.h"
#include "domain/produtos/Produto.h"

#include <QString>
#include <optional>

// One received item of a goods receipt (one row of the receipt grid): the product as read from
// the registry when the row was filled (its "before" prices), quantities and units, taxes and the
// new prices and costs. Every number starts at zero, every text empty.
class TItensEntrada {
public:
    TItensEntrada() = default;

    ZV_PROPRIEDADE(std::optional<TDOMProduto>, produto)
    ZV_PROPRIEDADE(QString, isModificado)      // the row's prices were edited (not stored)
    ZV_PROPRIEDADE(QString, flag)              // row marker of the screen (not stored)
    ZV_PROPRIEDADE(QString, cfop)
    ZV_PROPRIEDADE(QString, codigoBusca)       // code the product was looked up by (not stored)
    ZV_PROPRIEDADE(double, qtd)                // quantity in the stock unit
    ZV_PROPRIEDADE(QString, und)               // stock (sale) unit
    ZV_PROPRIEDADE(QString, nrLote)
    ZV_PROPRIEDADE(double, fatorConversao)     // stock units per purchase unit
    ZV_PROPRIEDADE(double, qtd_Compra)         // quantity in the purchase unit
    ZV_PROPRIEDADE(QString, und_Compra)
    ZV_PROPRIEDADE(zv::Currency, vlUnitario)   // net unit value (stock unit): the new purchase price
    ZV_PROPRIEDADE(zv::Currency, vlUnitarioBruto)
    ZV_PROPRIEDADE(zv::Currency, vlUnitarioCompra) // price per purchase unit
    ZV_PROPRIEDADE(zv::Currency, vlProduto)    // line value
    ZV_PROPRIEDADE(QString, cst_Csosn)         // ICMS CST or CSOSN
    ZV_PROPRIEDADE(zv::Currency, bcPis)
    ZV_PROPRIEDADE(zv::Currency, bcCofins)
    ZV_PROPRIEDADE(QString, cstPIS)
    ZV_PROPRIEDADE(QString, cstCofins)
    ZV_PROPRIEDADE(QString, cstIPI)
    ZV_PROPRIEDADE(double, aliqPIS)
    ZV_PROPRIEDADE(double, aliqCofins)
    ZV_PROPRIEDADE(zv::Currency, vlPIS)
    ZV_PROPRIEDADE(zv::Currency, vlCofins)
    ZV_PROPRIEDADE(zv::Currency, vlFrete)
    ZV_PROPRIEDADE(zv::Currency, vlDesconto)
    ZV_PROPRIEDADE(double, percDesconto)       // at exactly 100 the registry is not updated
    ZV_PROPRIEDADE(double, aliqIPI)
    ZV_PROPRIEDADE(zv::Currency, bcIPI)
    ZV_PROPRIEDADE(zv::Currency, vlIPI)
    ZV_PROPRIEDADE(zv::Currency, pMVAXML)      // MVA read from the XML
    ZV_PROPRIEDADE(zv::Currency, percMVAST)
    ZV_PROPRIEDADE(zv::Currency, bcICMSST)
    ZV_PROPRIEDADE(double, aliqICMSST)
    ZV_PROPRIEDADE(double, vlICMSST)
    ZV_PROPRIEDADE(double, percRedICMSST)
    ZV_PROPRIEDADE(zv::Currency, aliqICMS)
    ZV_PROPRIEDADE(zv::Currency, bcICMS)
    ZV_PROPRIEDADE(zv::Currency, vlICMS)
    ZV_PROPRIEDADE(zv::Currency, vlIcmsDesonerado)
    ZV_PROPRIEDADE(zv::Currency, percRedICMS)
    ZV_PROPRIEDADE(double, markupV)            // retail markup
    ZV_PROPRIEDADE(zv::Currency, vlSugeridoV)
    ZV_PROPRIEDADE(zv::Currency, vlVarejo)     // new retail price
    ZV_PROPRIEDADE(double, margemVarejo)
    ZV_PROPRIEDADE(double, margemAtacado)
    ZV_PROPRIEDADE(double, markupA)            // wholesale markup
    ZV_PROPRIEDADE(zv::Currency, vlSugeridoA)
    ZV_PROPRIEDADE(zv::Currency, vlAtacado)    // new wholesale price
    ZV_PROPRIEDADE(zv::Currency, vlDespesasAcc) // accessory expenses per unit
    ZV_PROPRIEDADE(zv::Currency, vlSeguro)
    ZV_PROPRIEDADE(zv::Currency, vlCustoFinalA)
    ZV_PROPRIEDADE(zv::Currency, vlCustoFinalV)
    ZV_PROPRIEDADE(zv::Currency, vlCustoAquisicao)
    ZV_PROPRIEDADE(std::optional<TVeiculo>, veic)
    ZV_PROPRIEDADE(QString, codigoFCI)
    ZV_PROPRIEDADE(zv::Currency, vlDescontoICMS)
    ZV_PROPRIEDADE(QString, cEAN)              // "SEM GTIN" when none
    ZV_PROPRIEDADE(QString, cEANTrib)          // "SEM GTIN" when none
    ZV_PROPRIEDADE(double, vlICMSDeson)
    ZV_PROPRIEDADE(double, vlFCP)
    ZV_PROPRIEDADE(double, vlFCPST)
    ZV_PROPRIEDADE(double, vlFCPSTRet)
};
