/*
 * Runs each ingredient operation of the data access inside comMotivo, so that a failure reaches
 * the caller with a Portuguese text naming the operation that failed. No data is checked or
 * changed on the way.
 */
#include "domain/classificacao/NegIngrediente.h"

#include "domain/classificacao/DaoIngrediente.h"
#include "domain/comum/Dominio.h"

using zv::dominio::comMotivo;

void TNegIngrediente::SalvarIngrediente(const TIngrediente& ingrediente)
{
    // The prefix ends in a colon and a space because the reason is joined directly behind it.
    comMotivo(QStringLiteral("Erro ao salvar ingrediente. Motivo: "), [&] { TDaoIngrediente::SalvarIngrediente(ingrediente); });
}

void TNegIngrediente::AlterarIngrediente(const TIngrediente& ingrediente)
{
    comMotivo(QStringLiteral("Erro ao alterar ingrediente. Motivo: "), [&] { TDaoIngrediente::AlterarIngrediente(ingrediente); });
}

void TNegIngrediente::ExcluirIngrediente(int cdIngrediente)
{
    comMotivo(QStringLiteral("Erro ao excluir ingrediente. Motivo: "), [&] { TDaoIngrediente::ExcluirIngrediente(cdIngrediente); });
}

TIngrediente TNegIngrediente::GetIngrediente(int cdIngrediente)
{
    return comMotivo(QStringLiteral("Erro ao buscar ingrediente. Motivo: "), [&] { return TDaoIngrediente::GetIngrediente(cdIngrediente); });
}

QList<TIngrediente> TNegIngrediente::GetIngredientes()
{
    return comMotivo(QStringLiteral("Erro ao buscar ingredientes. Motivo: "), [] { return TDaoIngrediente::GetIngredientes(); });
}

QList<TIngrediente> TNegIngrediente::GetIngredientes(int cdGrupoIngrediente)
{
    // Both listings use the same prefix, so the message alone does not tell whether the full list
    // or one group's list failed.
    return comMotivo(QStringLiteral("Erro ao buscar ingredientes. Motivo: "),
                     [&] { return TDaoIngrediente::GetIngredientes(cdGrupoIngrediente); });
}
