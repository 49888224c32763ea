#pragma once
#include "frame/forms/MdRel.h"
#include "products/comum/OpcoesImpressao.h"

// "Relatório de Produto", the inventory list: stock and order quantities, purchase and sale prices
// and the maker or supplier of each product, grouped by the filter's kind; the totals of stock and
// order at purchase and at sale price.
class TFrmRelInvRep : public TFrmMdRel {
    Q_OBJECT
public:
    // Runs the query. `agregaIpiFrete`: the purchase price with freight and IPI.
    TFrmRelInvRep(const zv::cadprodutos::OpcoesImpressao& opcoes, bool agregaIpiFrete, QWidget* parent = nullptr);

    zv::rel::Elemento* QRDBGrupo = nullptr; // the group band's value (no group band for filter 0)
};
