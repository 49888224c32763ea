#include "entrada/DAOFinanceiro.h"

#include "core/Erro.h"

bool TDAOFinanceiro::salvarConhecimentoFrete(const TFinanceiro&)
{
    throw zv::Erro(QStringLiteral("Ocorreu um erro ao salvar o conhecimento da nota."));
}

bool TDAOFinanceiro::salvarICMSSubstituto(const TFinanceiro&)
{
    throw zv::Erro(QStringLiteral("Ocorreu um erro ao salvar o ICMS Substituto da nota."));
}
