#pragma once
#include "platform/core/Propriedade.h"

#include <QString>

// A doctor: a person of role "M". CRM (the registration number) is not read from the database.
class TMedico {
    ZV_PROPRIEDADE(int, Codigo)
    ZV_PROPRIEDADE(QString, Nome)
    ZV_PROPRIEDADE(QString, CRM)
};
