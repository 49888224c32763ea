/*
 * Wraps the writes and reads of product-ingredient links in comMotivo, which puts a text naming
 * the operation before the reason of a failure. Arguments go to the data access as received, and
 * results come back unchanged.
 */
#include "domain/classificacao/NegIngredienteProduto.h"

#include "domain/classificacao/DaoIngredienteProduto.h"
#include "domain/comum/Dominio.h"

using zv::dominio::comMotivo;

void TNegIngredienteProduto::SalvaIngredienteProduto(const TIngredienteProduto& i)
{
    comMotivo(QStringLiteral("Erro ao salvar ingrediente do produto. Motivo: "),
              [&] { TDaoIngredienteProduto::SalvaIngredienteProduto(i); });
}

void TNegIngredienteProduto::ExcluiIngredienteProduto(const TIngredienteProduto& i)
{
    comMotivo(QStringLiteral("Erro ao excluir ingrediente do produto. Motivo: "),
              [&] { TDaoIngredienteProduto::ExcluiIngredienteProduto(i); });
}

void TNegIngredienteProduto::ExcluiIngredientesProduto(int cdProduto)
{
    comMotivo(QStringLiteral("Erro ao excluir ingredientes do produto. Motivo: "),
              [&] { TDaoIngredienteProduto::ExcluiIngredientesProduto(cdProduto); });
}

// The type of the second argument picks the overload: a bool lands here and yields plain
// ingredients, while an int picks the one that yields links. Passing 0 instead of false therefore
// calls the other query.
QList<TIngrediente> TNegIngredienteProduto::GetIngredientesProduto(int cdProduto, bool isApp)
{
    return comMotivo(QStringLiteral("Erro ao buscar ingrediente do produto. Motivo: "),
                     [&] { return TDaoIngredienteProduto::GetIngredientesProduto(cdProduto, isApp); });
}

// Returns the links themselves, each with its own key and product code around the ingredient,
// narrowed by the group code.
QList<TIngredienteProduto> TNegIngredienteProduto::GetIngredientesProduto(int cdProduto, int cdGrupoIngrediente)
{
    return comMotivo(QStringLiteral("Erro ao buscar ingrediente do produto. Motivo: "),
                     [&] { return TDaoIngredienteProduto::GetIngredientesProduto(cdProduto, cdGrupoIngrediente); });
}
