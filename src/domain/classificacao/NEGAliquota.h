/*
 * Passes tax-rate lookups and the insert straight to the data access, adding no check or message;
 * an empty optional reaches the caller as it came.
 */
#pragma once
#include "domain/classificacao/DAOAliquota.h"

// Rules of the tax rates: forwards to TDAOAliquota.
class TNEGAliquota {
public:
    static std::optional<TAliquota> buscarAliquota(const QString& dsCodTributacao) { return TDAOAliquota::buscarAliquota(dsCodTributacao); }
    static std::optional<TAliquota> buscarAliquotaIPI(const QString& cdIPI) { return TDAOAliquota::buscarAliquotaIPI(cdIPI); }
    static std::optional<TAliquota> InserirAliquota(const TAliquota& aliquota) { return TDAOAliquota::InserirAliquota(aliquota); }
};
