#pragma once
#include "domain/pessoas/TipoCliente.h"

#include <QList>

// Data access of the customer types (table TpCliente).
class TDAOTipoCliente {
public:
    // Every type by name; empty when there is none.
    static QList<TDOMTipoCliente> getListaTiposCliente();
    // The type of that code; always a type: code 0 and an empty name when none matches.
    static TDOMTipoCliente getTipoCliente(int cdCodigo);
};
