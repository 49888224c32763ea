#pragma once
#include "domain/classificacao/Aliquota.h"

#include <QString>
#include <optional>

// Data access of the ICMS rates (table Aliquotas) and the IPI rates (table AliquotasIPI).
class TDAOAliquota {
public:
    static std::optional<TAliquota> buscarAliquota(const QString& dsCodTributacao);
    // A rate with only vlValor filled, from the IPI rate of that code; none when unregistered.
    static std::optional<TAliquota> buscarAliquotaIPI(const QString& cdIPI);
    // Stores the rate and answers it read back by its code; none when anything fails (a code
    // already registered included; nothing is kept).
    static std::optional<TAliquota> InserirAliquota(const TAliquota& aliquota);
};
