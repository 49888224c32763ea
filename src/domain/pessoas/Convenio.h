#pragma once
#include "platform/core/Propriedade.h"

#include <QString>

// A health-plan agreement: a person of role "V".
class TConvenio {
    ZV_PROPRIEDADE(int, Codigo)
    ZV_PROPRIEDADE(QString, Nome)
};
