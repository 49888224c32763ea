#pragma once
#include "domain/pessoas/CentroCusto.h"

#include <QList>
#include <QString>

// Data access of the cost centres (table TpLancto). The reads by code and by description always
// answer a cost centre: code 0, empty texts and not active when no row matches.
class TDaoCentroCusto {
public:
    static TCentroCusto GetCentroCusto(int codigo);
    // The first by description of those with that description (ignoring case and accents).
    static TCentroCusto GetCentroCustoPorDescricao(const QString& dsCentroCusto);
    // The cost centres of kind `tipo` ("D", "C") by description (then code); `ativos` "1" keeps those whose
    // dsAtivo is "S", "0" those whose dsAtivo is "N", any other text all of them. Empty when none.
    static QList<TCentroCusto> GetCentrosCustos(const QString& tipo, const QString& ativos);
};
