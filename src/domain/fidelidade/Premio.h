#pragma once
#include "platform/core/Propriedade.h"
#include "platform/core/Currency.h"
#include "domain/fidelidade/TipoPremio.h"
#include "domain/produtos/Produto.h"

#include <QDateTime>
#include <QString>
#include <optional>

// A loyalty prize (table Premio): the points it takes, its value, its validity in whole days and
// the product given, if any.
class TPremio {
public:
    ZV_PROPRIEDADE(int, idPremio)
    ZV_PROPRIEDADE(QString, dsPremio)
    ZV_PROPRIEDADE(int, nrPontos)
    ZV_PROPRIEDADE(zv::Currency, vlValor)
    ZV_PROPRIEDADE(QDateTime, dtInicial)
    ZV_PROPRIEDADE(QDateTime, dtFinal)
    ZV_PROPRIEDADE(TTipoPremio, tipo)
    ZV_PROPRIEDADE(std::optional<TDOMProduto>, produto)
};
