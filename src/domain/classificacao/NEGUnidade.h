#pragma once
#include "domain/classificacao/DAOUnidade.h"

// Rules of the units of measure: forwards to TDAOUnidade.
class TNEGUnidade {
public:
    static std::optional<TUnidade> getUnidade(const QString& und) { return TDAOUnidade::getUnidade(und); }
    static std::optional<TUnidade> inserirUnidade(const TUnidade& unidade) { return TDAOUnidade::inserirUnidade(unidade); }
    static bool isFracionada(const QString& unidade) { return TDAOUnidade::isFracionada(unidade); }
};
