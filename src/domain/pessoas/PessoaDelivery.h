#pragma once
#include "platform/core/Propriedade.h"

#include <QString>

// The short person record of the delivery lists: code and name.
class TPessoaDelivery {
    ZV_PROPRIEDADE(int, codigo)
    ZV_PROPRIEDADE(QString, nome)
};
