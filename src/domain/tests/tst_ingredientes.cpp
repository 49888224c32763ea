/*
 * Runs the ingredient rules and the product-to-ingredient link rules against a real test database,
 * then reads back what they left there. The fixture seeds six ingredients and gives short helpers
 * to look up codes, save links and list a product's ingredients. Tests call semeia first, because
 * the link helpers find ingredients by name in the seeded rows. The checks cover server-given
 * codes, read order and group filters, refused deletions, replacing links inside a caller's
 * transaction, and the error text when tables are missing.
 */
#include "domain/classificacao/NegIngrediente.h"
#include "domain/classificacao/NegIngredienteProduto.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"
#include "TesteDominio.h"

#include <QSet>
#include <functional>
#include <gtest/gtest.h>

using zv::teste::TesteDominio;

namespace {

class Ingredientes : public TesteDominio {
protected:
    // Ingredient groups 1 MOLHOS and 2 QUEIJOS; OREGANO is in group 3, which has no row.
    void semeia()
    {
        sql(QStringLiteral("INSERT INTO GrupoIngrediente (cdCodigo, nmNome) VALUES (1, 'MOLHOS'), (2, 'QUEIJOS')"));
        // The names are not in alphabetical order, so a sorted list in a test cannot come from
        // insertion order. Spelling out std::pair in the first element fixes the type that the
        // other braces take.
        for (const auto& [nome, grupo] : {std::pair{"MUSSARELA", 2}, {"TOMATE", 1}, {"CATUPIRY", 2},
                                          {"BARBECUE", 1}, {"OREGANO", 3}, {"PARMESAO", 2}}) {
            if (grupo == 3) {
                // A row left by older versions: the save refuses a group that is gone.
                sql(QStringLiteral("INSERT INTO Ingrediente (dsIngrediente, cdCodigo) VALUES ('%1', 3)").arg(QString::fromUtf8(nome)));
                continue;
            }
            TIngrediente i;
            i.setdsIngrediente(QString::fromUtf8(nome));
            i.setcdCodigo(grupo);
            TNegIngrediente::SalvarIngrediente(i);
        }
    }
    // The server gives the codes, so tests find them by name instead of assuming numbers.
    int id(const char* nome)
    {
        return zv::db::escalar(db(), QStringLiteral("SELECT cdIngrediente FROM Ingrediente WHERE dsIngrediente = :n"),
                               {{"n", QString::fromUtf8(nome)}}).toInt();
    }
    // Builds the link in memory and saves nothing. The ingredient is read from the database, so
    // its row must exist by then, and the link's own key idIngrediente is left unset.
    TIngredienteProduto link(int cdProduto, const char* ingrediente)
    {
        TIngredienteProduto l;
        l.setcdProduto(cdProduto);
        l.setIngrediente(TNegIngrediente::GetIngrediente(id(ingrediente)));
        return l;
    }
    // Saves the links one at a time and opens no transaction. An exception stops the loop, and
    // whether the earlier links stay depends on the caller having a transaction open.
    void liga(int cdProduto, std::initializer_list<const char*> ingredientes)
    {
        for (const char* i : ingredientes)
            TNegIngredienteProduto::SalvaIngredienteProduto(link(cdProduto, i));
    }
    // The second argument must stay a bool: an int there picks the overload that filters by group
    // and returns links instead of ingredients.
    QStringList doProduto(int cdProduto)
    {
        QStringList n;
        for (const TIngrediente& i : TNegIngredienteProduto::GetIngredientesProduto(cdProduto, true))
            n << i.dsIngrediente();
        return n;
    }
};

// Keeps the order of the list, so comparing the result checks the sorting as well as the content.
QStringList nomesDosIngredientes(const QList<TIngrediente>& lista)
{
    QStringList n;
    for (const TIngrediente& i : lista)
        n << i.dsIngrediente();
    return n;
}

} // namespace

TEST_F(Ingredientes, CadastroComCodigoDoServidor)
{
    semeia();
    // The unfiltered list includes OREGANO, although its group 3 has no row.
    EXPECT_EQ(nomesDosIngredientes(TNegIngrediente::GetIngredientes()),
              QStringList({"BARBECUE", "CATUPIRY", "MUSSARELA", "OREGANO", "PARMESAO", "TOMATE"}));
    EXPECT_EQ(nomesDosIngredientes(TNegIngrediente::GetIngredientes(2)), QStringList({"CATUPIRY", "MUSSARELA", "PARMESAO"}));
    EXPECT_TRUE(TNegIngrediente::GetIngredientes(9).isEmpty());

    // The entity's code is not used: the server gives the next one.
    TIngrediente novo;
    novo.setcdIngrediente(999);
    // The apostrophe and the accented letter must come through the save, the lookup by name and
    // the read unchanged.
    novo.setdsIngrediente(QStringLiteral("PIMENTA D'ÁGUA"));
    novo.setcdCodigo(1);
    TNegIngrediente::SalvarIngrediente(novo);
    const int cd = id("PIMENTA D'ÁGUA");
    EXPECT_GT(cd, 0);
    EXPECT_NE(cd, 999);
    // Six seeded rows plus this one make seven different codes, so no code was given twice.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(DISTINCT cdIngrediente) FROM Ingrediente")).toInt(), 7);

    TIngrediente lido = TNegIngrediente::GetIngrediente(cd);
    EXPECT_EQ(lido.cdIngrediente(), cd);
    EXPECT_EQ(lido.dsIngrediente(), QStringLiteral("PIMENTA D'ÁGUA"));
    EXPECT_EQ(lido.cdCodigo(), 1);

    lido.setdsIngrediente(QStringLiteral("PIMENTA"));
    lido.setcdCodigo(2);
    TNegIngrediente::AlterarIngrediente(lido);
    EXPECT_EQ(TNegIngrediente::GetIngrediente(cd).dsIngrediente(), QStringLiteral("PIMENTA"));
    EXPECT_EQ(TNegIngrediente::GetIngrediente(cd).cdCodigo(), 2);

    // A code without a row reads as an ingredient with zeros, not as none.
    const TIngrediente vazio = TNegIngrediente::GetIngrediente(999);
    EXPECT_EQ(vazio.cdIngrediente(), 0);
    EXPECT_EQ(vazio.cdCodigo(), 0);
    EXPECT_TRUE(vazio.dsIngrediente().isEmpty());
}

TEST_F(Ingredientes, IngredientesDoProdutoPorGrupoENome)
{
    semeia();
    // Saved in neither group nor name order. The read must put group 1 first (BARBECUE, TOMATE),
    // then group 2 (CATUPIRY, MUSSARELA), then OREGANO of group 3.
    liga(100, {"MUSSARELA", "TOMATE", "CATUPIRY", "BARBECUE", "OREGANO"});
    liga(101, {"PARMESAO"});

    // By group, then by name inside each group.
    EXPECT_EQ(doProduto(100), QStringList({"BARBECUE", "TOMATE", "CATUPIRY", "MUSSARELA", "OREGANO"}));
    EXPECT_EQ(doProduto(100), nomesDosIngredientes(TNegIngredienteProduto::GetIngredientesProduto(100, false)));
    EXPECT_TRUE(TNegIngredienteProduto::GetIngredientesProduto(200, true).isEmpty()) << "sem ingredientes: lista vazia";

    // Groups 0 and -1 mean no filter, and the names then run alphabetically across groups, unlike
    // the group-first order above. OREGANO shows up there but not under its own group 3.
    const struct {
        int grupo;
        QStringList esperado;
    } casos[] = {
        {0, {"BARBECUE", "CATUPIRY", "MUSSARELA", "OREGANO", "TOMATE"}},
        {-1, {"BARBECUE", "CATUPIRY", "MUSSARELA", "OREGANO", "TOMATE"}},
        {2, {"CATUPIRY", "MUSSARELA"}},
        {3, {}}, // the ingredients' group has no row
        {7, {}},
    };
    // Shared by the cases on purpose: they read 5 + 5 + 2 = 12 links, which must collapse to five
    // keys. A link therefore keeps its key from one read to the next.
    QSet<int> ids;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.grupo);
        QStringList n;
        for (const TIngredienteProduto& l : TNegIngredienteProduto::GetIngredientesProduto(100, c.grupo)) {
            n << l.Ingrediente().dsIngrediente();
            EXPECT_EQ(l.cdProduto(), 100);
            EXPECT_EQ(l.Ingrediente().cdIngrediente(), id(l.Ingrediente().dsIngrediente().toUtf8().constData()));
            EXPECT_GT(l.idIngrediente(), 0);
            ids.insert(l.idIngrediente());
        }
        EXPECT_EQ(n, c.esperado);
    }
    EXPECT_EQ(ids.size(), 5) << "cada ligação tem a sua chave, dada pelo servidor";
}

TEST_F(Ingredientes, ExclusoesDeLigacoes)
{
    semeia();
    liga(100, {"MUSSARELA", "TOMATE"});
    liga(101, {"MUSSARELA"});
    // This link is newly built and carries no key, so the deletion has to match on product and
    // ingredient. Product 101's link to the same ingredient must stay.
    TNegIngredienteProduto::ExcluiIngredienteProduto(link(100, "MUSSARELA"));
    EXPECT_EQ(doProduto(100), QStringList({"TOMATE"}));
    EXPECT_EQ(doProduto(101), QStringList({"MUSSARELA"}));
    EXPECT_FALSE(zv::db::Transacao::aberta(db())) << "a gravação sem transação do chamador confirma a sua";

    TNegIngredienteProduto::ExcluiIngredientesProduto(101);
    EXPECT_TRUE(doProduto(101).isEmpty());

    // An ingredient a product still offers is not deleted: its link would name nothing. Once no
    // product offers it, it goes.
    const int tomate = id("TOMATE");
    EXPECT_THROW(TNegIngrediente::ExcluirIngrediente(tomate), zv::Erro);
    // The refused deletion must leave both the ingredient and its link in place.
    EXPECT_EQ(TNegIngrediente::GetIngrediente(tomate).cdIngrediente(), tomate);
    EXPECT_EQ(doProduto(100), QStringList({"TOMATE"}));
    TNegIngredienteProduto::ExcluiIngredientesProduto(100);
    TNegIngrediente::ExcluirIngrediente(tomate);
    EXPECT_EQ(TNegIngrediente::GetIngrediente(tomate).cdIngrediente(), 0);
}

// The product screen replaces a product's links: delete them all, insert the list again. Inside
// the caller's transaction that is all or nothing.
TEST_F(Ingredientes, TrocaDasLigacoesNaTransacaoDoChamadorETudoOuNada)
{
    semeia();
    liga(100, {"MUSSARELA", "TOMATE"});
    // If liga throws, confirma is not reached and the transaction's destructor undoes the deletion
    // too.
    const auto troca = [&](std::initializer_list<const char*> novos) {
        zv::db::Transacao t(db());
        TNegIngredienteProduto::ExcluiIngredientesProduto(100);
        liga(100, novos);
        t.confirma();
    };
    troca({"CATUPIRY", "BARBECUE"});
    EXPECT_EQ(doProduto(100), QStringList({"BARBECUE", "CATUPIRY"}));

    // An insert the database refuses (here a repeated link under a unique index of the test) in
    // the middle of the list: the deleted links come back, none of the new ones stays.
    sql(QStringLiteral("CREATE UNIQUE INDEX ux_teste_IngredienteProduto ON IngredienteProduto (cdProduto, cdIngrediente)"));
    try {
        // OREGANO and PARMESAO go in first; the second OREGANO then breaks the unique index.
        troca({"OREGANO", "PARMESAO", "OREGANO"});
        ADD_FAILURE() << "a troca devia falhar";
    } catch (const zv::Erro& e) {
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Erro ao salvar ingrediente do produto. Motivo: "))) << e.mensagem().toStdString();
    }
    EXPECT_EQ(doProduto(100), QStringList({"BARBECUE", "CATUPIRY"}));

    // A caller that swallows the failure and commits anyway keeps nothing either.
    {
        // The inner block ends the transaction before the final read, so that read sees the state
        // after the undo.
        zv::db::Transacao t(db());
        TNegIngredienteProduto::ExcluiIngredientesProduto(100);
        try {
            liga(100, {"TOMATE", "TOMATE"});
        } catch (const zv::Erro&) {
        }
        // The first TOMATE was accepted and the second refused. After a swallowed failure confirma
        // must throw, or the product would be left with half a list.
        EXPECT_THROW(t.confirma(), zv::Erro);
    }
    EXPECT_EQ(doProduto(100), QStringList({"BARBECUE", "CATUPIRY"}));
}

// Every rules operation raises a database failure again with its own reason prefix.
TEST_F(Ingredientes, FalhasComMotivo)
{
    semeia();
    liga(100, {"MUSSARELA"});
    // Must be built before the tables are hidden, because link itself queries Ingrediente.
    const TIngredienteProduto l = link(100, "MUSSARELA");
    TIngrediente i = l.Ingrediente();
    escondeTabela(QStringLiteral("IngredienteProduto"));
    escondeTabela(QStringLiteral("Ingrediente"));
    // The last two entries differ by argument type: true and 1 reach different overloads, which
    // share one prefix.
    const std::pair<const char*, std::function<void()>> casos[] = {
        {"Erro ao salvar ingrediente. Motivo: ", [&] { TNegIngrediente::SalvarIngrediente(i); }},
        {"Erro ao alterar ingrediente. Motivo: ", [&] { TNegIngrediente::AlterarIngrediente(i); }},
        {"Erro ao excluir ingrediente. Motivo: ", [&] { TNegIngrediente::ExcluirIngrediente(1); }},
        {"Erro ao buscar ingrediente. Motivo: ", [&] { TNegIngrediente::GetIngrediente(1); }},
        {"Erro ao buscar ingredientes. Motivo: ", [&] { TNegIngrediente::GetIngredientes(); }},
        {"Erro ao buscar ingredientes. Motivo: ", [&] { TNegIngrediente::GetIngredientes(1); }},
        {"Erro ao salvar ingrediente do produto. Motivo: ", [&] { TNegIngredienteProduto::SalvaIngredienteProduto(l); }},
        {"Erro ao excluir ingrediente do produto. Motivo: ", [&] { TNegIngredienteProduto::ExcluiIngredienteProduto(l); }},
        {"Erro ao excluir ingredientes do produto. Motivo: ", [&] { TNegIngredienteProduto::ExcluiIngredientesProduto(100); }},
        {"Erro ao buscar ingrediente do produto. Motivo: ", [&] { TNegIngredienteProduto::GetIngredientesProduto(100, true); }},
        {"Erro ao buscar ingrediente do produto. Motivo: ", [&] { TNegIngredienteProduto::GetIngredientesProduto(100, 1); }},
    };
    for (const auto& [prefixo, operacao] : casos) {
        SCOPED_TRACE(prefixo);
        try {
            operacao();
            ADD_FAILURE() << "sem falha";
        } catch (const zv::Erro& e) {
            EXPECT_TRUE(e.mensagem().startsWith(QString::fromUtf8(prefixo))) << e.mensagem().toStdString();
            // A strictly longer message proves that the database's reason was added after the
            // prefix.
            EXPECT_GT(e.mensagem().size(), QString::fromUtf8(prefixo).size()) << "o motivo segue o prefixo";
        }
        // A transaction left open by one failed operation would also carry over into the next
        // case.
        EXPECT_FALSE(zv::db::Transacao::aberta(db()));
    }
}
