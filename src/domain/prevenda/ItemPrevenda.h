#pragma once
#include "domain/classificacao/Ambiente.h"
#include "platform/core/Propriedade.h"
#include "platform/core/Currency.h"
#include "domain/produtos/Produto.h"

#include <QString>
#include <optional>

// One line of a pre-sale: the product with the sale data of the line (columns of IteOrcamento).
class TItemPrevenda : public TDOMProduto {
public:
    TItemPrevenda() = default;
    // Loads the product of that code (not from the cloud copy) and copies its registry data; the
    // line's own fields start zero, empty or false.
    explicit TItemPrevenda(int codigoProduto);

    ZV_PROPRIEDADE(double, precoVenda)              // vlPreco: net unit price charged
    ZV_PROPRIEDADE(double, quantidade)              // nrQtd
    ZV_PROPRIEDADE(zv::Currency, fatorConversao)    // nrFatorConversao
    ZV_PROPRIEDADE(QString, lote)                   // nrLote
    ZV_PROPRIEDADE(QString, tipoForro)
    ZV_PROPRIEDADE(QString, cfop)                   // dsCFOP
    ZV_PROPRIEDADE(bool, cancelado)                 // saved as situation "C"
    ZV_PROPRIEDADE(std::optional<TAmbiente>, ambiente) // cdAmbiente
    ZV_PROPRIEDADE(double, precoBruto)              // vlDesconto: gross unit price before discount
    ZV_PROPRIEDADE(zv::Currency, SubTotal)
    ZV_PROPRIEDADE(int, cdFabricanteLote)           // cdpessoa
    ZV_PROPRIEDADE(bool, itemLinhaDestacada)
    ZV_PROPRIEDADE(bool, Promocao_desconto_Item)    // descontoItem
    ZV_PROPRIEDADE(bool, itemPromocao)
    ZV_PROPRIEDADE(QString, localEntrega)           // description, " | ", code
};
