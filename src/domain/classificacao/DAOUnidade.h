#pragma once
#include "domain/classificacao/Unidade.h"

#include <QString>
#include <optional>

// Data access of the units of measure (table Unidade).
class TDAOUnidade {
public:
    static std::optional<TUnidade> getUnidade(const QString& und);
    // Stores the unit and answers it as given; none when the unit is already registered (nothing
    // is written) or the insert fails.
    static std::optional<TUnidade> inserirUnidade(const TUnidade& unidade);
    // The unit's stored fracionado flag (true: whole quantities only); true for an unregistered unit.
    static bool isFracionada(const QString& unidade);
};
