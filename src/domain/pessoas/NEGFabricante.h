#pragma once
#include "domain/pessoas/DAOFabricante.h"

#include <optional>

// Rules of manufacturers: forward to TDAOFabricante.
class TNEGFabricante {
public:
    static std::optional<TFabricante> buscarFabricante(int cdPessoa) { return TDAOFabricante::buscarFabricante(cdPessoa); }
    // None at once, without touching the database, when there is no manufacturer to store.
    static std::optional<TFabricante> inserirFabricante(const std::optional<TFabricante>& fabricante)
    {
        if (!fabricante)
            return std::nullopt;
        return TDAOFabricante::inserirFabricante(*fabricante);
    }
};
