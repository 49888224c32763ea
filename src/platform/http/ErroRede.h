#pragma once
#include "platform/core/Erro.h"

namespace zv::rede {

// A failed transfer. The message names the address without any password.
class ErroRede : public zv::Erro {
public:
    using zv::Erro::Erro;
};

} // namespace zv::rede
