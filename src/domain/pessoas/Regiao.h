#pragma once
#include "platform/core/Propriedade.h"

#include <QString>

// A customers' region (table Regiao).
class TRegiao {
    ZV_PROPRIEDADE(QString, dsRegiao)
    ZV_PROPRIEDADE(int, cdRegiao)
};
