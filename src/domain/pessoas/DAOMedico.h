#pragma once
#include "domain/pessoas/Medico.h"

// Data access of the doctors (people of role "M").
class TDAOMedico {
public:
    // The doctor of that code; always a doctor: code 0 and an empty name when none matches.
    static TMedico GetMedico(int cdPessoa);
};
