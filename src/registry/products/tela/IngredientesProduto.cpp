/*
 * Reads and stores the ingredient links of a product. The two look-ups translate between
 * ingredients and their groups through one shared query helper. The save locks the product,
 * resolves the given codes into a list of distinct ingredients and passes that list, with the one
 * loaded earlier, to the link store before confirming the transaction.
 */
#include "products/tela/IngredientesProduto.h"

#include "domain/classificacao/NegIngrediente.h"
#include "domain/classificacao/DaoIngredienteProduto.h"
#include "frame/data/Conexoes.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Transacao.h"

#include <QStringList>

namespace zv::cadprodutos {

namespace {

// Runs a two-column statement (code, name) with the codes bound to its IN list.
QList<ItemIngrediente> comCodigos(const QString& sql, const QList<int>& codigos)
{
    QList<ItemIngrediente> itens;
    // Without codes there is nothing to put in the IN list, so the statement is not run.
    if (codigos.isEmpty())
        return itens;
    QStringList valores;
    for (int c : codigos)
        valores << QString::number(c);
    // The prefix "c" names the markers put in place of %1 and must be the same in paramLista,
    // which binds the values to them.
    zv::db::Consulta q(ConexaoAtual(), sql.arg(zv::db::marcasIn(QStringLiteral("c"), valores.size())));
    q.paramLista(QStringLiteral("c"), valores);
    q.executa();
    while (q.proxima())
        itens.append({q.valor(0).toInt(), q.valor(1).toString()});
    return itens;
}

} // namespace

QList<ItemIngrediente> GruposDosIngredientes(const QList<int>& ingredientes)
{
    // Ingrediente.cdCodigo is the key of the group, not of the ingredient. The GROUP BY folds a
    // group reached through several ingredients into one row.
    return comCodigos(QStringLiteral("SELECT G.cdCodigo, G.nmNome FROM GrupoIngrediente G "
                                     "INNER JOIN Ingrediente I ON I.cdCodigo = G.cdCodigo WHERE I.cdIngrediente %1 "
                                     "GROUP BY G.cdCodigo, G.nmNome ORDER BY zv_ordem(G.nmNome), G.cdCodigo"),
                      ingredientes);
}

QList<ItemIngrediente> IngredientesDosGrupos(const QList<int>& grupos)
{
    return comCodigos(QStringLiteral("SELECT I.cdIngrediente, I.dsIngrediente FROM GrupoIngrediente G "
                                     "INNER JOIN Ingrediente I ON I.cdCodigo = G.cdCodigo WHERE G.cdCodigo %1 "
                                     "ORDER BY zv_ordem(I.dsIngrediente), I.cdIngrediente"),
                      grupos);
}

int GravaIngredientesProduto(int cdProduto, const QList<int>& carregados, const QList<int>& codigos, bool porGrupo,
                             const QString& registro)
{
    const QSqlDatabase db = ConexaoAtual();
    zv::db::Transacao t(db);
    // The product's own lock first: its links are saved only while it is there.
    if (!zv::db::leLinhaTravada(db, QStringLiteral("Produto"), {{QStringLiteral("cdProduto"), cdProduto}}, {}))
        throw zv::db::CopiaVencida(zv::db::CopiaVencida::Motivo::Excluido, registro);
    QList<int> ingredientes;
    // Keeps the first occurrence only, so a code given twice or an ingredient reached again
    // through another group is linked once.
    const auto liga = [&](const TIngrediente& ingrediente) {
        if (!ingredientes.contains(ingrediente.cdIngrediente()))
            ingredientes << ingrediente.cdIngrediente();
    };
    for (int codigo : codigos) {
        if (porGrupo) {
            // A group that yields no ingredients adds nothing and raises no error, unlike an
            // unknown ingredient code below.
            for (const TIngrediente& i : TNegIngrediente::GetIngredientes(codigo))
                liga(i);
            continue;
        }
        const TIngrediente i = TNegIngrediente::GetIngrediente(codigo);
        // The ingredient read must carry the very code asked for; any other result counts as not
        // registered, and the exception leaves before the links are written.
        if (i.cdIngrediente() <= 0 || i.cdIngrediente() != codigo)
            throw zv::Erro(QStringLiteral("Erro ao salvar ingrediente do produto. Motivo: o ingrediente %1 não está cadastrado.")
                               .arg(codigo));
        liga(i);
    }
    // Runs once every code is resolved. With 1 and 2 loaded and 2 and 3 now listed, 3 is inserted,
    // 1 is deleted and 2 is left alone.
    TDaoIngredienteProduto::GravaIngredientesAlterados(cdProduto, carregados, ingredientes, registro);
    t.confirma();
    // Counts the distinct list, not the codes passed in: 5, 5 and 7 give 2.
    return int(ingredientes.size());
}

} // namespace zv::cadprodutos
