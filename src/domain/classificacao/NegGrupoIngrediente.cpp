#include "domain/classificacao/NegGrupoIngrediente.h"

#include "domain/classificacao/DaoGrupoIngrediente.h"
#include "domain/comum/Dominio.h"

QList<TGrupoIngrediente> TNegGrupoIngrediente::GetGrupoIngredientes()
{
    // The prefix has no separator before the reason: callers show the text as it comes.
    return zv::dominio::comMotivo(QStringLiteral("Erro obter uma lista de grupo dos ingredientes. Motivo"),
                                  [] { return TDaoGrupoIngrediente::GetGrupoIngredientes(); });
}
