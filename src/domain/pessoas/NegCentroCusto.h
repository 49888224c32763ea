/*
 * Passes cost centre lookups, by code, by description or as a list filtered by tipo and ativos,
 * straight to TDaoCentroCusto, adding no check or conversion to arguments or results.
 */
#pragma once
#include "domain/pessoas/DaoCentroCusto.h"

// Rules of the cost centres: forward to TDaoCentroCusto.
class TNegCentroCusto {
public:
    static TCentroCusto GetCentroCusto(int codigo) { return TDaoCentroCusto::GetCentroCusto(codigo); }
    static TCentroCusto GetCentroCustoPorDescricao(const QString& dsCentroCusto)
    {
        return TDaoCentroCusto::GetCentroCustoPorDescricao(dsCentroCusto);
    }
    static QList<TCentroCusto> GetCentrosCustos(const QString& tipo, const QString& ativos)
    {
        return TDaoCentroCusto::GetCentrosCustos(tipo, ativos);
    }
};
