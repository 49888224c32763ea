// The re-marking store: the record rows and, through the product store, the prices they put
// into force or give back.
#include "domain/produtos/DAORemarcacao.h"

#include "domain/comum/Dominio.h"
#include "domain/produtos/DAOProduto.h"
#include "domain/produtos/TravaProdutos.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

using zv::Currency;
using zv::db::Consulta;
using zv::db::Transacao;

namespace {

// The two tests never both hold, so one SalvarRemarcacao call puts prices into force on one side
// at most.
bool ladoAtacado(int opcao) { return opcao == 1 || opcao == 3; }
bool ladoVarejo(int opcao) { return opcao == 0 || opcao == 2; }

} // namespace

// Works on its own copy of the items and hands the codes back to `remarcacao` only after the
// commit call, so a failure on the way leaves the caller's object as it was.
void TDAORemarcacao::SalvarRemarcacao(TRemarcacao& remarcacao, int opcao)
{
    QList<TItemRemarcacao> itens = remarcacao.itens();
    if (itens.isEmpty())
        return;
    Transacao t(zv::dominio::conexao());
    const QSqlDatabase& db = t.db();
    QList<int> codigos;
    for (const TItemRemarcacao& i : itens)
        codigos << i.codigoProduto();
    // All the products are locked before the first price is written. CancelarUltimaRemarcacao
    // takes the same locks before it compares prices, so it cannot judge a product halfway through
    // this save.
    zv::dominio::travaProdutos(db, codigos, zv::dominio::TravaProduto::Alterar);

    const int cdOperador = remarcacao.cdOperador();
    // The header row goes in first because each item row needs its generated code.
    const int codigo = zv::db::escalar(db,
                                       QStringLiteral("INSERT INTO Remarcacao (data, cdOperador) VALUES (zv_agora(), :cdOperador) "
                                                      "RETURNING codigo"),
                                       {{"cdOperador", cdOperador}})
                           .toInt();
    {
        Consulta insere(db, QStringLiteral("INSERT INTO ItemRemarcacao (codigoRemarcacao, codigoProduto, precoVarejoAntigo, "
                                           "precoVarejoNovo, precoAtacadoAntigo, precoAtacadoNovo) VALUES (:codigoRemarcacao, "
                                           ":codigoProduto, :precoVarejoAntigo, :precoVarejoNovo, :precoAtacadoAntigo, "
                                           ":precoAtacadoNovo) RETURNING codigo"));
        for (TItemRemarcacao& i : itens) {
            // Only the selected side reaches the product, while the item row below records old and
            // new prices of both sides, which the undo later compares.
            if (ladoVarejo(opcao))
                TDAOProduto::GravaPrecoRemarcado(t, i.codigoProduto(), false, i.precoVarejoNovo().paraDouble(),
                                                 i.nrCustoFinal_V_Antes());
            else if (ladoAtacado(opcao))
                TDAOProduto::GravaPrecoRemarcado(t, i.codigoProduto(), true, i.precoAtacadoNovo().paraDouble(),
                                                 i.nrCustoFinal_A_Antes());
            insere.executa({{"codigoRemarcacao", codigo},
                            {"codigoProduto", i.codigoProduto()},
                            {"precoVarejoAntigo", i.precoVarejoAntigo().paraVariant()},
                            {"precoVarejoNovo", i.precoVarejoNovo().paraVariant()},
                            {"precoAtacadoAntigo", i.precoAtacadoAntigo().paraVariant()},
                            {"precoAtacadoNovo", i.precoAtacadoNovo().paraVariant()}});
            if (insere.proxima())
                i.setcodigo(insere.valor(0).toInt());
            // Reading past the last row finishes the statement, so it can be executed again for
            // the next item.
            while (insere.proxima()) {
            }
        }
    } // the statement ends before the commit
    t.confirma();
    remarcacao.setcodigo(codigo);
    remarcacao.setitens(itens);
}

// Works in a fixed order: pick the last re-marking, lock its products, compare their prices,
// restore, delete. The answers -1 and 0 both leave before anything is written.
int TDAORemarcacao::CancelarUltimaRemarcacao(const std::function<void()>& antesDeTravar)
{
    Transacao t(zv::dominio::conexao());
    const QSqlDatabase& db = t.db();
    // One undo at a time: two workstations never restore the same re-marking twice.
    zv::db::travaAteOFim(db, QStringLiteral("Remarcacao.codigo"));
    // MAX over an empty table is NULL; COALESCE turns it into 0, which the next test answers with
    // -1.
    const int ultima = zv::db::escalar(db, QStringLiteral("SELECT COALESCE(MAX(codigo), 0) FROM Remarcacao")).toInt();
    if (ultima <= 0)
        return -1;
    // Its products locked in code order first, as every writer of prices takes them; what they
    // carry is compared after, so a price another workstation gave meanwhile is seen here.
    QList<int> produtos;
    {
        // DISTINCT lists a product once even if it has several items. NULLS FIRST is spelled out
        // because SQLite and PostgreSQL place nulls differently by default; a null code is read as
        // 0.
        Consulta q(db, QStringLiteral("SELECT DISTINCT codigoProduto FROM ItemRemarcacao WHERE codigoRemarcacao = :ultima "
                                      "ORDER BY codigoProduto NULLS FIRST"));
        q.executa({{"ultima", ultima}});
        while (q.proxima())
            produtos << q.valor(0).toInt();
    }
    // Calling an empty std::function throws, hence the test.
    if (antesDeTravar)
        antesDeTravar();
    zv::dominio::travaProdutos(db, produtos, zv::dominio::TravaProduto::Alterar);

    struct Item {
        int codigo;
        int produto;
        double varejoAntigo;
        double atacadoAntigo;
    };
    QList<Item> restaurar;
    {
        // Has to run after the locks, or the pending prices read here could already be out of
        // date. Values 2 to 5 are the item's old and new prices, 6 and 7 the product's pending
        // ones; the LEFT JOIN leaves 6 and 7 null when the product no longer exists.
        Consulta q(db, QStringLiteral("SELECT IR.codigo, IR.codigoProduto, IR.precoVarejoAntigo, IR.precoVarejoNovo, "
                                      "IR.precoAtacadoAntigo, IR.precoAtacadoNovo, P.vlPrecoNovo, P.vlAtacadoNovo "
                                      "FROM ItemRemarcacao IR LEFT JOIN Produto P ON P.cdProduto = IR.codigoProduto "
                                      "WHERE IR.codigoRemarcacao = :ultima ORDER BY IR.codigo"));
        q.executa({{"ultima", ultima}});
        while (q.proxima()) {
            if (q.valor(6).isNull())
                continue; // the product is gone
            // The product still carries this re-marking's new prices on both sides (compared as
            // the record keeps them, to four decimals).
            const bool varejoIgual = Currency::paraQuatroCasas(q.valor(6).toDouble()) == Currency::deVariant(q.valor(3));
            // Bringing the product's double to four decimals first keeps binary noise from
            // counting as a new price: 7.30000001 equals a recorded 7.3000.
            const bool atacadoIgual = Currency::paraQuatroCasas(q.valor(7).toDouble()) == Currency::deVariant(q.valor(5));
            // One side that differs is enough to leave the product alone: with new prices of 10
            // and 8 recorded, a product now pending at 10 and 7.50 has been re-priced since and
            // keeps its prices.
            if (varejoIgual && atacadoIgual)
                restaurar.append({q.valor(0).toInt(), q.valor(1).toInt(),
                                  Currency::deVariant(q.valor(2)).paraDouble(), Currency::deVariant(q.valor(4)).paraDouble()});
        }
    }
    // Leaving before the deletes keeps the re-marking as the last one, so the next call meets it
    // again.
    if (restaurar.isEmpty())
        return 0;
    for (const Item& i : restaurar)
        TDAOProduto::RestauraPrecosEmVigor(t, i.produto, i.varejoAntigo, i.atacadoAntigo);
    // The re-marking goes whole, also the items of products re-priced since (they cannot be given
    // back any more): the one before it becomes the last and can be undone in turn.
    zv::db::executa(db, QStringLiteral("DELETE FROM ItemRemarcacao WHERE codigoRemarcacao = :ultima"), {{"ultima", ultima}});
    // The header goes after its items, so no item is left pointing to a re-marking that no longer
    // exists.
    zv::db::executa(db, QStringLiteral("DELETE FROM Remarcacao WHERE codigo = :ultima"), {{"ultima", ultima}});
    t.confirma();
    return static_cast<int>(restaurar.size());
}

// Gathers the whole list first and leaves the transaction, the locks and the writes to
// SalvarRemarcacao.
void TDAORemarcacao::RemarcarTodosProdutosEmAberto()
{
    TRemarcacao r;
    r.setcdOperador(0);
    QList<TItemRemarcacao> itens;
    // A comparison with NULL is not true, so a side with a missing price does not select the
    // product by itself; the other side still can.
    Consulta q(zv::dominio::conexao(),
               QStringLiteral("SELECT cdProduto, vlPreco, vlPrecoNovo, vlAtacado, vlAtacadoNovo FROM Produto "
                              "WHERE (vlPreco <> vlPrecoNovo) OR (vlAtacado <> vlAtacadoNovo) ORDER BY cdProduto"));
    q.executa();
    while (q.proxima()) {
        TItemRemarcacao i;
        i.setcodigoProduto(q.valor(0).toInt());
        // Prices are brought to the record's four decimals here, the same form in which the undo
        // compares them later.
        i.setprecoVarejoAntigo(Currency::paraQuatroCasas(q.valor(1).toDouble()));
        i.setprecoVarejoNovo(Currency::paraQuatroCasas(q.valor(2).toDouble()));
        i.setprecoAtacadoAntigo(Currency::paraQuatroCasas(q.valor(3).toDouble()));
        i.setprecoAtacadoNovo(Currency::paraQuatroCasas(q.valor(4).toDouble()));
        i.setnrCustoFinal_V_Antes(0);
        i.setnrCustoFinal_A_Antes(0);
        itens.append(i);
    }
    r.setitens(itens);
    // With nothing pending the list is empty and SalvarRemarcacao returns without recording
    // anything.
    SalvarRemarcacao(r, 2);
}
