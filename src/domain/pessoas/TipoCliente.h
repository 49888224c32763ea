#pragma once
#include "platform/core/Propriedade.h"

#include <QString>

// A customer type (table TpCliente: cdCodigo, nmTipo).
class TDOMTipoCliente {
    ZV_PROPRIEDADE(int, codigo)
    ZV_PROPRIEDADE(QString, tipo)
};
