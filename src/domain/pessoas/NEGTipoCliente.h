#pragma once
#include "domain/pessoas/DAOTipoCliente.h"

// Rules of the customer types: forward to TDAOTipoCliente.
class TNEGTipoCliente {
public:
    static QList<TDOMTipoCliente> getListaTiposCliente() { return TDAOTipoCliente::getListaTiposCliente(); }
    static TDOMTipoCliente getTipoCliente(int cdCodigo) { return TDAOTipoCliente::getTipoCliente(cdCodigo); }
};
