#pragma once
#include "platform/core/Propriedade.h"
#include "domain/produtos/Produto.h"

// A product bought together with a given product over the last twelve months.
class TProdutoVendidoJunto : public TDOMProduto {
public:
    ZV_PROPRIEDADE(int, nrVezes_primario)
    ZV_PROPRIEDADE(double, frequencia)
    ZV_PROPRIEDADE(int, nrVezes_comprados_juntos)
};
