#pragma once
#include "domain/pessoas/Fabricante.h"

#include <optional>

// Data access of manufacturers: suppliers whose flag dsFlag is "S".
class TDAOFabricante {
public:
    // The manufacturer of that code with its document and main address; none when the code is no
    // supplier or a supplier that is no manufacturer.
    static std::optional<TFabricante> buscarFabricante(int cdPessoa);
    // Makes the supplier with the same document (exactly as stored) a manufacturer, or stores a new
    // one (person, supplier row, natural or legal part, main address), in one transaction, and
    // reads it back. A failure is rolled back without a message: the read-back then answers what
    // it finds for the code taken, or none when none was taken.
    static std::optional<TFabricante> inserirFabricante(const TFabricante& fabricante);
};
