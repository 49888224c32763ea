#pragma once
#include "domain/entrada/Financeiro.h"

// Writes the freight-bill and ICMS ST payables of a goods receipt: one launch of kind "A" and,
// with installments (opcaoFinanceiro 0), one Parcela row per installment. Joins the caller's
// transaction; a failure raises zv::Erro with a fixed message, the cause kept as its detail.
class TDAOFinanceiro {
public:
    // The Conhecimento of the argument; "Ocorreu um erro ao salvar o conhecimento da nota." on
    // failure (also when the argument holds no freight bill).
    static bool salvarConhecimentoFrete(const TFinanceiro& Financeiro);
    // The ICMSSubstituto of the argument; "Ocorreu um erro ao salvar o ICMS Substituto da nota."
    // on failure (also when the argument holds no ICMS ST payable).
    static bool salvarICMSSubstituto(const TFinanceiro& Financeiro);
};
