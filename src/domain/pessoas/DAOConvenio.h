#pragma once
#include "domain/pessoas/Convenio.h"

// Data access of the health-plan agreements (people of role "V").
class TDAOConvenio {
public:
    // The agreement of that code; always an agreement: code 0 and an empty name when none matches.
    static TConvenio GetConvenio(int cdConvenio);
};
