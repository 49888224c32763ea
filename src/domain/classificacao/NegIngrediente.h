#pragma once
#include "domain/classificacao/Ingrediente.h"

#include <QList>

// Rules of the ingredients: TDaoIngrediente's operations, a failure raised again as
// "Erro ao <ação> ingrediente(s). Motivo: " followed by its message.
class TNegIngrediente {
public:
    static void SalvarIngrediente(const TIngrediente& ingrediente);
    static void AlterarIngrediente(const TIngrediente& ingrediente);
    static void ExcluirIngrediente(int cdIngrediente);
    static TIngrediente GetIngrediente(int cdIngrediente);
    static QList<TIngrediente> GetIngredientes();
    static QList<TIngrediente> GetIngredientes(int cdGrupoIngrediente);
};
