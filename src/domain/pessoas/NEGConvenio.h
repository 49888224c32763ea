#pragma once
#include "domain/pessoas/DAOConvenio.h"

// Rules of the health-plan agreements: forward to TDAOConvenio.
class TNEGConvenio {
public:
    static TConvenio GetConvenio(int cdConvenio) { return TDAOConvenio::GetConvenio(cdConvenio); }
};
