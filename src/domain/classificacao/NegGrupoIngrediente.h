#pragma once
#include "domain/classificacao/GrupoIngrediente.h"

#include <QList>

// Rules of the ingredient groups.
class TNegGrupoIngrediente {
public:
    // Every group by code (an empty list when there is none); a failure is raised again as
    // "Erro obter uma lista de grupo dos ingredientes. Motivo" directly followed by its message.
    static QList<TGrupoIngrediente> GetGrupoIngredientes();
};
