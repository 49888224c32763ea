#pragma once
#include "domain/pessoas/Regiao.h"

#include <optional>

// Data access of the customers' regions.
class TDaoRegiao {
public:
    static std::optional<TRegiao> GetRegiao(int cdRegiao);
};
