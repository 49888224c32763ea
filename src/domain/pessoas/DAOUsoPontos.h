#pragma once
#include "pessoas/Cliente.h"

#include <QDateTime>

// Data access of the loyalty-point uses (table UsoPontos, with the sale of each use in Lancto).
class TDAOUsoPontos {
public:
    // The date and time of the sale of the customer's most recent use whose sale is not cancelled;
    // a null moment when there is none.
    static QDateTime GetUltimaDataDeUsoDePontos(const TCliente& cliente);
    // The moment of the customer's most recent points reset (a use of the prize "ZERAR
    // PONTUAÇÃO"); a null moment when there is none.
    static QDateTime GetUltimaDataZerouPontos(const TCliente& cliente);
};
