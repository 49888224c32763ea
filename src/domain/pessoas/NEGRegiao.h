#pragma once
#include "domain/pessoas/DAORegiao.h"

// Rules of the regions: forward to TDaoRegiao.
class TNegRegiao {
public:
    static std::optional<TRegiao> GetRegiao(int cdRegiao) { return TDaoRegiao::GetRegiao(cdRegiao); }
};
