#pragma once
#include "platform/core/Propriedade.h"

#include <QString>

// A light product for the delivery and ordering lists.
class TDOMProdutoDelivery {
    ZV_PROPRIEDADE(int, cdProduto)
    ZV_PROPRIEDADE(QString, descricao)
    ZV_PROPRIEDADE(double, vlPreco)      // retail, or the retail promotion price while it is on
    ZV_PROPRIEDADE(double, vlAtacado)
    ZV_PROPRIEDADE(bool, composto)       // kind composto
    ZV_PROPRIEDADE(bool, usaIngredientes) // has rows in IngredienteProduto
    ZV_PROPRIEDADE(bool, usaTamanho)     // priced by size: the upper-cased name contains "PIZZA"
};
