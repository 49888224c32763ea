#pragma once
#include "platform/core/Propriedade.h"

#include <QString>

// A cost centre (table TpLancto): cdTipo, dsCusto, dsStatus ("D" debit, "C" credit), dsFlag "S"
// (ativo) and dsMemo (what it is for).
class TCentroCusto {
    ZV_PROPRIEDADE(int, cdCentroCusto)
    ZV_PROPRIEDADE(QString, dsCentroCusto)
    ZV_PROPRIEDADE(QString, tipo)
    ZV_PROPRIEDADE(bool, ativo)
    ZV_PROPRIEDADE(QString, aplicacao)
};
