#pragma once
#include "platform/core/Propriedade.h"
#include "platform/core/Currency.h"

#include <QDateTime>
#include <QString>

// One past sale of a product to a customer, with its price.
class TVendaDeProduto {
public:
    ZV_PROPRIEDADE(QString, descricaoProduto)
    ZV_PROPRIEDADE(int, codigoProduto)
    ZV_PROPRIEDADE(zv::Currency, precoVenda)
    ZV_PROPRIEDADE(QDateTime, dataLancamento)
    ZV_PROPRIEDADE(QString, lancamento)
    ZV_PROPRIEDADE(double, quantidadeVendida)
};
