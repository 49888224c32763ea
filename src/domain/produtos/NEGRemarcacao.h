#pragma once
#include "domain/produtos/DAORemarcacao.h"
#include "frame/session/Permissoes.h"
#include "platform/core/Erro.h"

// The re-marking rules the screens call; each hands its arguments to TDAORemarcacao.
class TNEGRemarcacao {
public:
    static void SalvarRemarcacao(TRemarcacao& remarcacao, int opcao) { TDAORemarcacao::SalvarRemarcacao(remarcacao, opcao); }
    // Giving prices back changes them as a re-marking does: the re-marking screen's right to alter
    // (813 "A") is required, whichever screen asks; without it nothing changes (zv::Erro).
    static int CancelarUltimaRemarcacao(const std::function<void()>& antesDeTravar = {})
    {
        if (VerificaPermissao(QStringLiteral("813"), QStringLiteral("A"), false) != QLatin1String("S"))
            throw zv::Erro(QStringLiteral("Acesso Negado! Cancelar a última remarcação exige a permissão de alterar "
                                          "a remarcação de preços."));
        return TDAORemarcacao::CancelarUltimaRemarcacao(antesDeTravar);
    }
    static void RemarcarTodosProdutosEmAberto() { TDAORemarcacao::RemarcarTodosProdutosEmAberto(); }
};
