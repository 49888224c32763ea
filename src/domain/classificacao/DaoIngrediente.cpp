/*
 * Keeps the ingredients in the Ingrediente table and reads them back one by one, as a whole, or by
 * group. The reads share one row mapper, which the product link queries also call, so the column
 * names it expects are a contract between both classes. Insert and delete pair their statement
 * with a reference check in one transaction, and a check that throws stops the method before
 * confirma().
 */
#include "domain/classificacao/DaoIngrediente.h"

#include "domain/comum/Dominio.h"
#include "platform/db/Referencias.h"
#include "platform/db/Transacao.h"
#include "platform/db/Consulta.h"

using zv::db::Consulta;
using zv::dominio::conexao;

namespace {

// Expects q with its parameters already bound, since it executes the query itself; no rows give an
// empty list.
QList<TIngrediente> listaIngredientes(Consulta& q)
{
    q.executa();
    QList<TIngrediente> ingredientes;
    while (q.proxima())
        ingredientes.append(TDaoIngrediente::ingredienteDaLinha(q));
    return ingredientes;
}

} // namespace

// Reads by column name, so the query must select cdIngrediente, dsIngrediente and cdCodigo under
// these names, in whatever order and with whatever other columns. An ingredient without a group
// (NULL cdCodigo) comes out with group 0.
TIngrediente TDaoIngrediente::ingredienteDaLinha(const Consulta& q)
{
    TIngrediente i;
    i.setcdIngrediente(q.valor(QStringLiteral("cdIngrediente")).toInt());
    i.setdsIngrediente(q.valor(QStringLiteral("dsIngrediente")).toString());
    i.setcdCodigo(q.valor(QStringLiteral("cdCodigo")).toInt());
    return i;
}

// The entity's own cdIngrediente is ignored: the statement leaves the key out, and the new key is
// not handed back.
void TDaoIngrediente::SalvarIngrediente(const TIngrediente& ingrediente)
{
    const QSqlDatabase db = conexao();
    zv::db::Transacao t(db);
    zv::db::executa(db, QStringLiteral("INSERT INTO Ingrediente (dsIngrediente, cdCodigo) VALUES (:dsIngrediente, :cdCodigo)"),
                    {{"dsIngrediente", ingrediente.dsIngrediente()}, {"cdCodigo", ingrediente.cdCodigo()}});
    // The group chosen may have been deleted by another station since.
    zv::db::exigeInseridosNomeadosExistem(db, QStringLiteral("Ingrediente"), {QStringLiteral("cdCodigo")},
                                          {QVariantList{ingrediente.cdCodigo()}}, QStringLiteral("o ingrediente"));
    t.confirma();
}

// cdIngrediente only selects the row and is never changed; the description and the group are both
// written, whichever of them was edited.
void TDaoIngrediente::AlterarIngrediente(const TIngrediente& ingrediente)
{
    zv::db::executa(conexao(),
                    QStringLiteral("UPDATE Ingrediente SET dsIngrediente = :dsIngrediente, cdCodigo = :cdCodigo "
                                   "WHERE cdIngrediente = :cdIngrediente"),
                    {{"dsIngrediente", ingrediente.dsIngrediente()},
                     {"cdCodigo", ingrediente.cdCodigo()},
                     {"cdIngrediente", ingrediente.cdIngrediente()}});
}

// The check has to come before the DELETE and in the same transaction, so that a refusal leaves
// the method with the row still in place.
void TDaoIngrediente::ExcluirIngrediente(int cdIngrediente)
{
    const QSqlDatabase db = conexao();
    zv::db::Transacao t(db);
    // Products that offer the ingredient keep it: their links would name nothing.
    zv::db::exigeSemReferencias(db, QStringLiteral("Ingrediente"), {{QStringLiteral("cdIngrediente"), cdIngrediente}});
    zv::db::executa(db, QStringLiteral("DELETE FROM Ingrediente WHERE cdIngrediente = :cdIngrediente"),
                    {{"cdIngrediente", cdIngrediente}});
    t.confirma();
}

// An unknown code is no error: it gives a default-constructed TIngrediente, so a caller that must
// know whether the row exists has to look at the result's fields.
TIngrediente TDaoIngrediente::GetIngrediente(int cdIngrediente)
{
    Consulta q(conexao(), QStringLiteral("SELECT cdIngrediente, dsIngrediente, cdCodigo FROM Ingrediente WHERE cdIngrediente = :cdIngrediente"));
    q.param(QStringLiteral("cdIngrediente"), cdIngrediente).executa();
    return q.proxima() ? ingredienteDaLinha(q) : TIngrediente();
}

// Sorted by description through zv_ordem; the code breaks ties, so equal descriptions keep a fixed
// order.
QList<TIngrediente> TDaoIngrediente::GetIngredientes()
{
    Consulta q(conexao(), QStringLiteral("SELECT cdIngrediente, dsIngrediente, cdCodigo FROM Ingrediente ORDER BY zv_ordem(dsIngrediente), cdIngrediente"));
    return listaIngredientes(q);
}

// The filter is exact: group 0 is not a wildcard here and does not find ingredients whose cdCodigo
// is NULL.
QList<TIngrediente> TDaoIngrediente::GetIngredientes(int cdGrupoIngrediente)
{
    Consulta q(conexao(), QStringLiteral("SELECT cdIngrediente, dsIngrediente, cdCodigo FROM Ingrediente "
                                         "WHERE cdCodigo = :grupo ORDER BY zv_ordem(dsIngrediente), cdIngrediente"));
    q.param(QStringLiteral("grupo"), cdGrupoIngrediente);
    return listaIngredientes(q);
}
