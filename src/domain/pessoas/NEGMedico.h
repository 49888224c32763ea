#pragma once
#include "domain/pessoas/DAOMedico.h"

// Rules of the doctors: forward to TDAOMedico.
class TNEGMedico {
public:
    static TMedico GetMedico(int cdPessoa) { return TDAOMedico::GetMedico(cdPessoa); }
};
