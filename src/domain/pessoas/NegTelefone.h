#pragma once
#include "domain/pessoas/DaoTelefone.h"

// Rules of a person's phones: forward to TDaoTelefone.
class TNegTelefone {
public:
    static QList<TTelefone> GetTelefones(int cdPessoa) { return TDaoTelefone::GetTelefones(cdPessoa); }
    static void SalvarTelefone(const TTelefone& telefone, int cdPessoa) { TDaoTelefone::SalvarTelefone(telefone, cdPessoa); }
};
