#pragma once
#include "domain/fidelidade/DAOTipoPremio.h"

// Rules of the prize value types: each operation forwards to TDAOTipoPremio.
class TNegTipoPremio {
public:
    static TTipoPremio GetTipoPremio(int idTipo) { return TDAOTipoPremio::GetTipoPremio(idTipo); }
    static std::optional<TTipoPremio> GetTipoPremio(const QString& dsTipo) { return TDAOTipoPremio::GetTipoPremio(dsTipo); }
    static QList<TTipoPremio> GetTiposPremios() { return TDAOTipoPremio::GetTiposPremios(); }
};
