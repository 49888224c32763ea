#pragma once
#include "platform/core/Currency.h"
#include "platform/core/Propriedade.h"

#include <QString>

// One product of a price re-marking: its old and new prices as money (four decimals), unlike the
// product's own prices. Table ItemRemarcacao keeps the retail and wholesale prices only; the
// purchase prices and the final costs before the change live in memory.
class TItemRemarcacao {
public:
    TItemRemarcacao() = default;

    ZV_PROPRIEDADE(zv::Currency, precoVarejoAntigo)
    ZV_PROPRIEDADE(int, codigo)                 // key of the item row (its sequence)
    ZV_PROPRIEDADE(zv::Currency, precoVarejoNovo)
    ZV_PROPRIEDADE(zv::Currency, precoAtacadoNovo)
    ZV_PROPRIEDADE(zv::Currency, precoAtacadoAntigo)
    ZV_PROPRIEDADE(int, codigoProduto)
    ZV_PROPRIEDADE(QString, descricaoProduto)   // Produto.nmProduto in the reads
    ZV_PROPRIEDADE(double, nrCustoFinal_V_Antes)
    ZV_PROPRIEDADE(double, nrCustoFinal_A_Antes)
    ZV_PROPRIEDADE(zv::Currency, precoCompraAntigo)
    ZV_PROPRIEDADE(zv::Currency, precoCompraNovo)
};
