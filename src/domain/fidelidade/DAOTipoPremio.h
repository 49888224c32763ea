#pragma once
#include "domain/fidelidade/TipoPremio.h"

#include <QList>
#include <QString>
#include <optional>

// Data access of the prize value types (table TipoValorPremio).
class TDAOTipoPremio {
public:
    // The type of the key; a key without a row gives a type with 0 and an empty description.
    static TTipoPremio GetTipoPremio(int idTipo);
    // The type of that description, or none.
    static std::optional<TTipoPremio> GetTipoPremio(const QString& dsTipo);
    // Every type by description.
    static QList<TTipoPremio> GetTiposPremios();
};
