/*
 * Maintains the links between products and their ingredients in IngredienteProduto. Links can be
 * written one at a time, removed singly or for a whole product, or saved as an edited list
 * compared with the list the caller loaded. The reads join each link to its Ingrediente row and
 * reuse that class's row mapper, giving either plain ingredients or link objects with the
 * ingredient inside.
 */
#include "domain/classificacao/DaoIngredienteProduto.h"

#include "domain/classificacao/DaoIngrediente.h"
#include "domain/comum/Dominio.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Referencias.h"
#include "platform/db/Transacao.h"

using zv::db::Consulta;
using zv::dominio::conexao;
using zv::dominio::grava;

// Only the two codes of the link are stored; the link's own id is left out of the statement. The
// existence check runs after the INSERT but before confirma(), so a link naming a deleted
// ingredient or product throws before it is confirmed.
void TDaoIngredienteProduto::SalvaIngredienteProduto(const TIngredienteProduto& i)
{
    const QSqlDatabase db = conexao();
    zv::db::Transacao t(db);
    zv::db::executa(db, QStringLiteral("INSERT INTO IngredienteProduto (cdIngrediente, cdProduto) VALUES (:cdIngrediente, :cdProduto)"),
                    {{"cdIngrediente", i.Ingrediente().cdIngrediente()}, {"cdProduto", i.cdProduto()}});
    // The ingredient and the product may have been deleted by another station since the choice.
    zv::db::exigeInseridosNomeadosExistem(db, QStringLiteral("IngredienteProduto"),
                                          {QStringLiteral("cdIngrediente"), QStringLiteral("cdProduto")},
                                          {QVariantList{i.Ingrediente().cdIngrediente(), i.cdProduto()}},
                                          QStringLiteral("o ingrediente do produto"));
    t.confirma();
}

// The link is found by its ingredient and product codes, not by its id, so the id in the object
// passed does not matter.
void TDaoIngredienteProduto::ExcluiIngredienteProduto(const TIngredienteProduto& i)
{
    grava(QStringLiteral("DELETE FROM IngredienteProduto WHERE cdIngrediente = :cdIngrediente AND cdProduto = :cdProduto"),
          {{"cdIngrediente", i.Ingrediente().cdIngrediente()}, {"cdProduto", i.cdProduto()}});
}

void TDaoIngredienteProduto::ExcluiIngredientesProduto(int cdProduto)
{
    grava(QStringLiteral("DELETE FROM IngredienteProduto WHERE cdProduto = :cdProduto"), {{"cdProduto", cdProduto}});
}

// `carregados` must be the list as the caller first read it, not a fresh read, because it is the
// base the change is measured against. With 3 and 7 loaded and 3 and 9 wanted, the difference is 7
// out and 9 in. `registro` is the name handed on for messages.
void TDaoIngredienteProduto::GravaIngredientesAlterados(int cdProduto, const QList<int>& carregados,
                                                        const QList<int>& ingredientes, const QString& registro)
{
    // Turns codes into rows of the single column cdIngrediente: the list 3, 7 becomes two rows,
    // and an empty list becomes no rows. The product is not repeated in them, as it is the fixed
    // key of the whole list.
    const auto linhas = [](const QList<int>& codigos) {
        QList<zv::db::Colunas> l;
        for (int c : codigos)
            l.append({{QStringLiteral("cdIngrediente"), c}});
        return l;
    };
    const QSqlDatabase db = conexao();
    zv::db::gravaListaAlterada(db, QStringLiteral("IngredienteProduto"), {{QStringLiteral("cdProduto"), cdProduto}},
                               {QStringLiteral("cdIngrediente")}, linhas(carregados), linhas(ingredientes), registro);
}

// The overloads differ only in the type of the second argument: `true` picks this one, while the
// integer 1 picks the one below and means group 1. Ingredients without a group come first, then
// the groups by code.
QList<TIngrediente> TDaoIngredienteProduto::GetIngredientesProduto(int cdProduto, bool /*isApp*/)
{
    // The ingredient's own row comes with the link (the join finds it or drops the link).
    Consulta q(conexao(), QStringLiteral(
        "SELECT ING.cdIngrediente, ING.dsIngrediente, ING.cdCodigo FROM IngredienteProduto I "
        "INNER JOIN Ingrediente ING ON I.cdIngrediente = ING.cdIngrediente "
        "WHERE I.cdProduto = :cdProduto ORDER BY ING.cdCodigo NULLS FIRST, zv_ordem(ING.dsIngrediente), ING.cdIngrediente"));
    q.param(QStringLiteral("cdProduto"), cdProduto).executa();
    QList<TIngrediente> ingredientes;
    while (q.proxima())
        ingredientes.append(TDaoIngrediente::ingredienteDaLinha(q));
    return ingredientes;
}

QList<TIngredienteProduto> TDaoIngredienteProduto::GetIngredientesProduto(int cdProduto, int cdGrupoIngrediente)
{
    // A group of zero or less means no filter: the product's links come back whatever their group.
    const bool porGrupo = cdGrupoIngrediente > 0;
    QString sql = QStringLiteral(
        "SELECT I.idIngredienteProduto, I.cdProduto, ING.cdIngrediente, ING.dsIngrediente, ING.cdCodigo "
        "FROM IngredienteProduto I INNER JOIN Ingrediente ING ON I.cdIngrediente = ING.cdIngrediente ");
    // The extra join also requires the group to be registered, so an ingredient whose cdCodigo
    // names no GrupoIngrediente row is left out here but still appears in the unfiltered list.
    if (porGrupo)
        sql += QStringLiteral("INNER JOIN GrupoIngrediente GI ON GI.cdCodigo = ING.cdCodigo "
                              "WHERE I.cdProduto = :cdProduto AND GI.cdCodigo = :cdGrupoIngrediente ");
    else
        sql += QStringLiteral("WHERE I.cdProduto = :cdProduto ");
    sql += QStringLiteral("ORDER BY zv_ordem(ING.dsIngrediente), ING.cdIngrediente");
    Consulta q(conexao(), sql);
    q.param(QStringLiteral("cdProduto"), cdProduto);
    // Bound under the same condition that put the placeholder into the text; the two must change
    // together.
    if (porGrupo)
        q.param(QStringLiteral("cdGrupoIngrediente"), cdGrupoIngrediente);
    q.executa();
    QList<TIngredienteProduto> links;
    while (q.proxima()) {
        TIngredienteProduto l;
        // The setter receives the key of the link row, idIngredienteProduto; the ingredient's own
        // code travels inside the ingredient set next.
        l.setidIngrediente(q.valor(QStringLiteral("idIngredienteProduto")).toInt());
        l.setIngrediente(TDaoIngrediente::ingredienteDaLinha(q));
        l.setcdProduto(q.valor(QStringLiteral("cdProduto")).toInt());
        links.append(l);
    }
    return links;
}
