#pragma once
#include "pessoas/DAOUsoPontos.h"

// Rules of the loyalty-point uses.
class TNEGUsoPontos {
public:
    // The moment from which the customer's points count, with today the workstation's date (no
    // time) and D the factor's diasExpiracao: the later of the last use and the last reset when
    // there is one and it is at most D whole days before today; with no use nor reset, the
    // enrolment day when it is at most D days before today; otherwise today minus D days.
    static QDateTime GetUltimaDataDeUsoDePontos(const TCliente& cliente);
};
