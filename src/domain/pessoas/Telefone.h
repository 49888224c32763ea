#pragma once
#include "platform/core/Propriedade.h"

#include <QString>

// One phone of a person (table Telefone). ramal is the stored extension (dsRamal), kept so that
// rewriting a person's phones does not lose it.
class TTelefone {
    ZV_PROPRIEDADE(QString, numero)
    ZV_PROPRIEDADE(QString, tipo)
    ZV_PROPRIEDADE(QString, ddd)
    ZV_PROPRIEDADE(QString, ramal)
};
