#pragma once
#include "domain/produtos/DAORemarcacao.h"

// The re-marking rules the screens call; each hands its arguments to TDAORemarcacao.
class TNEGRemarcacao {
public:
    static void SalvarRemarcacao(TRemarcacao& remarcacao, int opcao) { TDAORemarcacao::SalvarRemarcacao(remarcacao, opcao); }
    static int CancelarUltimaRemarcacao() { return TDAORemarcacao::CancelarUltimaRemarcacao(); }
    static void RemarcarTodosProdutosEmAberto() { TDAORemarcacao::RemarcarTodosProdutosEmAberto(); }
};
