#pragma once
#include "platform/core/Propriedade.h"

#include <QString>

// An operation nature of the NF-e: description, type (0 outgoing, 1 incoming) and the code the
// database gave it.
class TNaturezaOperacao {
    ZV_PROPRIEDADE(QString, dsNatOperacao)
    ZV_PROPRIEDADE(int, itTipo)
    ZV_PROPRIEDADE(int, idNatOperacao)
};
