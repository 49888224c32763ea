#pragma once
#include "domain/classificacao/GrupoIngrediente.h"

#include <QList>

// Data access of the ingredient groups (table GrupoIngrediente, read only).
class TDaoGrupoIngrediente {
public:
    // Every group by code; an empty list when there is none. Database errors pass through.
    static QList<TGrupoIngrediente> GetGrupoIngredientes();
};
