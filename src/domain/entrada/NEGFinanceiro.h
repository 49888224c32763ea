#pragma once
#include "domain/entrada/DAOFinanceiro.h"

// Rules of the goods-receipt payables: forward to the store.
class TNEGFinanceiro {
public:
    static bool salvarConhecimentoFrete(const TFinanceiro& Financeiro) { return TDAOFinanceiro::salvarConhecimentoFrete(Financeiro); }
    static bool salvarICMSSubstituto(const TFinanceiro& Financeiro) { return TDAOFinanceiro::salvarICMSSubstituto(Financeiro); }
};
