#pragma once
#include "domain/produtos/DAORemarcacao.h"

#include <functional>

// The re-marking rules the screens call; each hands its arguments to TDAORemarcacao.
class TNEGRemarcacao {
public:
    static void SalvarRemarcacao(TRemarcacao& remarcacao, int opcao) { TDAORemarcacao::SalvarRemarcacao(remarcacao, opcao); }
    // Answers how many products got their prices back (-1: no re-marking is recorded).
    static int CancelarUltimaRemarcacao(const std::function<void()>& antesDeTravar = {})
    {
        return TDAORemarcacao::CancelarUltimaRemarcacao(antesDeTravar);
    }
    static void RemarcarTodosProdutosEmAberto() { TDAORemarcacao::RemarcarTodosProdutosEmAberto(); }
};
