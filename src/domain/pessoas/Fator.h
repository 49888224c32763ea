#pragma once
#include "platform/core/Propriedade.h"
#include "platform/core/Currency.h"

#include <QString>

// A loyalty factor (table Fator): vlFator turns money into points, which expire after
// diasExpiracao days.
class TFator {
    ZV_PROPRIEDADE(zv::Currency, vlFator)
    ZV_PROPRIEDADE(QString, dsFator)
    ZV_PROPRIEDADE(int, idFator)
    ZV_PROPRIEDADE(int, diasExpiracao)
};
