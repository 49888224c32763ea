#pragma once
#include "platform/core/Propriedade.h"

#include <QString>

// A prize value type (table TipoValorPremio); "%" marks a prize whose value is a percentage.
class TTipoPremio {
public:
    ZV_PROPRIEDADE(int, idTipo)
    ZV_PROPRIEDADE(QString, dsTipo)
};
