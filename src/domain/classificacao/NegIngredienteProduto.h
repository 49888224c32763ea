#pragma once
#include "domain/classificacao/Ingrediente.h"
#include "domain/classificacao/IngredienteProduto.h"

#include <QList>

// Rules of the product–ingredient links: TDaoIngredienteProduto's operations, a failure raised
// again as "Erro ao <ação> ingrediente(s) do produto. Motivo: " followed by its message.
class TNegIngredienteProduto {
public:
    static void SalvaIngredienteProduto(const TIngredienteProduto& i);
    static void ExcluiIngredienteProduto(const TIngredienteProduto& i);
    static void ExcluiIngredientesProduto(int cdProduto);
    static QList<TIngrediente> GetIngredientesProduto(int cdProduto, bool isApp);
    static QList<TIngredienteProduto> GetIngredientesProduto(int cdProduto, int cdGrupoIngrediente);
};
