// School book lists' store and line rules: codes taken while saving, lines replaced whole in one
// transaction, refusals that leave nothing written, the year kept on any day, the consultation's
// filters and the line entry rules.
#include "LojaTeste.h"
#include "platform/core/Erro.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Relogio.h"
#include "sales/escolar/LinhasLista.h"
#include "sales/escolar/ListasEscolares.h"

using namespace zv::vendas::escolar;

namespace {

// Seeds two schools, two grades and three products, enough for lists that differ in each field.
// Lists are built in memory with lista, stored through ListasEscolares and read back either
// through it or by plain queries.
class ListaEscolarLoja : public LojaTeste {
protected:
    void SetUp() override
    {
        LojaTeste::SetUp();
        sql("INSERT INTO Escola (cdEscola, dsEscola) VALUES (1, 'ESCOLA X'), (2, 'COLEGIO Y')");
        sql("INSERT INTO SerieEscolar (cdSerie, dsSerie) VALUES (5, '5º ano'), (6, '6º ano')");
        // The price is half the code: 5,00, 10,00 and 15,00. The totals checked further down rely
        // on it.
        for (int p : {10, 20, 30})
            insere(QStringLiteral("Produto"), {{"cdProduto", p}, {"nmProduto", QStringLiteral("LIVRO %1").arg(p)},
                                               {"vlPreco", p / 2.0}, {"dsAtivo", QStringLiteral("S")}});
    }
    void sql(const char* s) { zv::db::executa(db(), QString::fromUtf8(s)); }
    int conta(const char* tabela)
    {
        // A table name cannot be a bound parameter, so it is placed in the text; callers pass
        // literals.
        return zv::db::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromUtf8(tabela))).toInt();
    }
    // Leaves cdLista untouched, which makes salva treat the result as a new list and write the
    // code it took back into the structure.
    static ListaEscolarDados lista(int escola, int serie, int ano, QList<ItemLista> itens)
    {
        ListaEscolarDados l;
        l.cdEscola = escola;
        l.cdSerie = serie;
        l.ano = ano;
        l.itens = itens;
        return l;
    }
    // Reads forward from the query's current position, so it must be given a query whose rows have
    // not been read yet.
    QStringList coluna(QSqlQuery q, const char* campo)
    {
        QStringList r;
        while (q.next())
            r << q.value(QString::fromUtf8(campo)).toString();
        return r;
    }
};

TEST_F(ListaEscolarLoja, NovaAlteraEExcluiEmUmaTransacao)
{
    // With no list stored the proposal starts at 1.
    EXPECT_EQ(ListasEscolares::proximoCodigoProposto(db()), 1);
    auto a = lista(1, 5, 2025, {{20, "LIVRO 20", 1}, {10, "LIVRO 10", 2}});
    ListasEscolares::salva(db(), a);
    EXPECT_EQ(a.cdLista, 1);
    // The lines come back as they were typed.
    EXPECT_EQ(ListasEscolares::carrega(db(), 1)->itens, a.itens);
    // 20 was typed before 10, so an order by product code would fail here.
    EXPECT_EQ(coluna(ListasEscolares::itens(db(), 1), "CdObjeto"), (QStringList{QStringLiteral("20"), QStringLiteral("10")}));
    auto b = lista(2, 6, 2025, {{30, "LIVRO 30", 4}});
    ListasEscolares::salva(db(), b);
    EXPECT_EQ(b.cdLista, 2);

    // A change replaces header and lines.
    a.cdSerie = 6;
    a.ano = 2026;
    a.itens = {{30, "LIVRO 30", 3}};
    // The same call now changes list 1 instead of adding one, because the first save left the code
    // 1 in the structure.
    ListasEscolares::salva(db(), a);
    const auto lido = ListasEscolares::carrega(db(), 1);
    ASSERT_TRUE(lido.has_value());
    EXPECT_EQ(lido->cdSerie, 6);
    EXPECT_EQ(lido->ano, 2026);
    EXPECT_EQ(lido->itens, (QList<ItemLista>{{30, "LIVRO 30", 3}}));
    // One line of list 1 and one of list 2. Had the two old lines of list 1 stayed behind, there
    // would be four.
    EXPECT_EQ(conta("ItensLista"), 2);

    ListasEscolares::exclui(db(), 1);
    EXPECT_FALSE(ListasEscolares::carrega(db(), 1).has_value());
    // Deleting the list took its line with it; the one left belongs to list 2.
    EXPECT_EQ(conta("ItensLista"), 1);
    // The years offered come from the stored lists, so 2026 disappears with the list that used it.
    EXPECT_EQ(ListasEscolares::anos(db()), QList<int>{2025});
}

// A list whose year was stored on another day than 1 January: changing its year from the copy loaded
// is no conflict with another station (the screen showed that same year); a year another station
// changed meanwhile still refuses.
TEST_F(ListaEscolarLoja, AnoGuardadoForaDe1DeJaneiroAlteradoSemRecusaFalsa)
{
    // Written past the store on purpose, since the store itself keeps 1 January and could not
    // produce this date.
    zv::db::executa(db(), QStringLiteral("INSERT INTO ListaEscolar (cdLista, cdSerie, Ano, cdEscola) VALUES (7, 5, :a, 1)"),
                    {{"a", QDateTime(QDate(2026, 3, 5), QTime(0, 0))}});
    const auto carregada = ListasEscolares::carrega(db(), 7);
    ASSERT_TRUE(carregada.has_value());
    ASSERT_EQ(carregada->ano, 2026);
    // altera needs both copies: the one loaded, to tell what changed in the database meanwhile,
    // and the edited one, to tell what the user wants.
    auto nova = *carregada;
    nova.ano = 2027;
    ListasEscolares::altera(db(), *carregada, nova);
    EXPECT_EQ(ListasEscolares::carrega(db(), 7)->ano, 2027);

    // Loaded at 2027; another station moves it to 2028; this one types 2029: refused, 2028 stays.
    const auto deNovo = ListasEscolares::carrega(db(), 7);
    // The other station's change must alter the year itself. A mere change of day within 2027
    // would look the same to the user.
    zv::db::executa(db(), QStringLiteral("UPDATE ListaEscolar SET Ano = :a WHERE cdLista = 7"),
                    {{"a", QDateTime(QDate(2028, 6, 1), QTime(0, 0))}});
    nova = *deNovo;
    nova.ano = 2029;
    EXPECT_THROW(ListasEscolares::altera(db(), *deNovo, nova), zv::db::CopiaVencida);
    // The refusal has to come before anything is written: neither 2027 nor 2029 may replace the
    // other station's value.
    EXPECT_EQ(ListasEscolares::carrega(db(), 7)->ano, 2028);
}

// A change that leaves the lines as loaded keeps their stored order, one another station set
// meanwhile included; a change of the lines writes the user's order.
TEST_F(ListaEscolarLoja, OrdemDasLinhasSoGravadaQuandoOUsuarioMudaAsLinhas)
{
    auto l = lista(1, 5, 2026, {{10, "LIVRO 10", 1}, {20, "LIVRO 20", 1}});
    ListasEscolares::salva(db(), l);
    const auto carregada = ListasEscolares::carrega(db(), l.cdLista);
    ASSERT_TRUE(carregada.has_value());
    // Swaps the two order numbers as another station would: 3 - 1 = 2 and 3 - 2 = 1.
    zv::db::executa(db(), QStringLiteral("UPDATE ItensLista SET nrOrdem = 3 - nrOrdem WHERE cdLista = :l"), {{"l", l.cdLista}});

    auto nova = *carregada;
    // Just the grade differs from the loaded copy, so the lines must be left alone and the swapped
    // order 20, 10 must survive the save.
    nova.cdSerie = 6;
    ListasEscolares::altera(db(), *carregada, nova);
    EXPECT_EQ(coluna(ListasEscolares::itens(db(), l.cdLista), "CdObjeto"), (QStringList{QStringLiteral("20"), QStringLiteral("10")}));

    // Loaded again so the comparison starts from the swapped order; the new lines then put 10
    // first and add 30, and that order wins.
    const auto deNovo = ListasEscolares::carrega(db(), l.cdLista);
    nova = *deNovo;
    nova.itens = {{10, "LIVRO 10", 1}, {20, "LIVRO 20", 1}, {30, "LIVRO 30", 2}};
    ListasEscolares::altera(db(), *deNovo, nova);
    EXPECT_EQ(coluna(ListasEscolares::itens(db(), l.cdLista), "CdObjeto"),
              (QStringList{QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30")}));
}

// Two stations add a line each to the list they loaded: each line gets an order number of its own,
// the second station's after the user's (both used to take the number after the loaded lines).
TEST_F(ListaEscolarLoja, LinhasIncluidasPorDuasEstacoesTemOrdensDistintas)
{
    insere(QStringLiteral("Produto"), {{"cdProduto", 40}, {"nmProduto", QStringLiteral("LIVRO 40")}, {"vlPreco", 20.0},
                                       {"dsAtivo", QStringLiteral("S")}});
    auto l = lista(1, 5, 2026, {{10, "LIVRO 10", 1}, {20, "LIVRO 20", 1}});
    ListasEscolares::salva(db(), l);
    const auto carregada = ListasEscolares::carrega(db(), l.cdLista);
    ASSERT_TRUE(carregada.has_value());
    auto daOutra = *carregada;
    daOutra.itens << ItemLista{30, "LIVRO 30", 1};
    // The other station saves first, through a connection of its own, and its line for product 30
    // takes number 3.
    ListasEscolares::altera(outraEstacao(), *carregada, daOutra);
    auto minha = *carregada;
    minha.itens << ItemLista{40, "LIVRO 40", 1};
    ListasEscolares::altera(db(), *carregada, minha);
    // Ordering by product after the number keeps the result stable even if two lines shared a
    // number, so a failure would read the same each time.
    zv::db::Consulta q(db(), QStringLiteral("SELECT cdObjeto, nrOrdem FROM ItensLista WHERE cdLista = :l ORDER BY nrOrdem, cdObjeto"));
    q.executa({{"l", l.cdLista}});
    QStringList linhas;
    while (q.proxima())
        linhas << q.valor(0).toString() + QLatin1Char(':') + q.valor(1).toString();
    // The user's own lines keep 1 to 3 and the line that came from elsewhere moves from 3 to 4.
    // Nothing is lost and no number is used twice.
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("10:1"), QStringLiteral("20:2"), QStringLiteral("40:3"), QStringLiteral("30:4")}));
}

TEST_F(ListaEscolarLoja, CodigoNovoTomadoAoSalvarNaoAoAbrir)
{
    // Another workstation saved list 1 after this one proposed it: the save takes the next free code.
    const int proposto = ListasEscolares::proximoCodigoProposto(db());
    // A list without lines is accepted, which is enough to occupy code 1.
    auto outra = lista(2, 6, 2025, {});
    ListasEscolares::salva(db(), outra);
    auto l = lista(1, 5, 2025, {{10, "LIVRO 10", 1}});
    ListasEscolares::salva(db(), l);
    EXPECT_EQ(proposto, 1);
    // The proposal was just a number to show. The code is taken at the save, so the second list
    // gets 2 and does not overwrite the first.
    EXPECT_EQ(l.cdLista, 2);
}

TEST_F(ListaEscolarLoja, AnoGuardadoEmQualquerDiaInclusive29DeFevereiro)
{
    // There is no 29 February 2027, so joining the server's day and month to the typed year would
    // give an invalid date. The store uses 1 January of the year, which exists in each one.
    zv::db::Relogio::fixaServidor(QDateTime(QDate(2028, 2, 29), QTime(9, 0)));
    EXPECT_EQ(ListasEscolares::anoServidor(db()), 2028);
    auto l = lista(1, 5, 2027, {{10, "LIVRO 10", 1}});
    ListasEscolares::salva(db(), l);
    EXPECT_EQ(ListasEscolares::carrega(db(), l.cdLista)->ano, 2027);
    EXPECT_EQ(ListasEscolares::dataExercicio(2027), QDate(2027, 1, 1));
}

TEST_F(ListaEscolarLoja, RecusasNaoGravamNada)
{
    auto existente = lista(1, 5, 2025, {{10, "LIVRO 10", 2}});
    ListasEscolares::salva(db(), existente);
    // Each case is one invalid list and the exact message that must refuse it.
    struct Caso {
        const char* nome;
        ListaEscolarDados dados;
        QString mensagem;
    };
    // The first case puts a valid line ahead of the unknown product, so a save that wrote lines
    // while still checking them would leave product 10 behind.
    const Caso casos[] = {
        {"produto desconhecido", lista(1, 5, 2025, {{10, "LIVRO 10", 1}, {999, "NAO EXISTE", 1}}), QStringLiteral("O produto 999 não está cadastrado!")},
        {"produto repetido", lista(1, 5, 2025, {{10, "A", 1}, {10, "A", 2}}), QStringLiteral("O produto 10 está mais de uma vez na lista!")},
        {"quantidade zero", lista(1, 5, 2025, {{20, "B", 0}}), QStringLiteral("A quantidade do produto 20 deve ser maior que zero!")},
        {"sem escola", lista(0, 5, 2025, {}), QStringLiteral("Selecione uma Escola!")},
        {"sem série", lista(1, 0, 2025, {}), QStringLiteral("Selecione uma Série!")},
        {"sem ano", lista(1, 5, 0, {}), QStringLiteral("Informe o exercício (ano) da lista!")},
    };
    for (const Caso& c : casos) {
        for (int cd : {0, existente.cdLista}) { // as a new list and as a change of the existing one
            SCOPED_TRACE(std::string(c.nome) + (cd ? " (alteração)" : " (nova)"));
            // A copy for each round, because salva may write a code into what it receives and the
            // same case is used twice.
            ListaEscolarDados d = c.dados;
            d.cdLista = cd;
            try {
                ListasEscolares::salva(db(), d);
                // Reached when no exception came, so a list that should have been refused fails
                // the test. An exception of a type other than zv::Erro is not caught here and
                // fails it too.
                ADD_FAILURE() << "aceita";
            } catch (const zv::Erro& e) {
                EXPECT_EQ(e.mensagem(), c.mensagem);
            }
            EXPECT_EQ(conta("ListaEscolar"), 1);
            // The count alone would miss a refused change that had already altered the existing
            // list, so its lines are compared as well.
            EXPECT_EQ(ListasEscolares::carrega(db(), existente.cdLista)->itens, existente.itens);
        }
    }
}

TEST_F(ListaEscolarLoja, FalhaNoMeioDesfazTudo)
{
    auto l = lista(1, 5, 2025, {{10, "LIVRO 10", 2}, {20, "LIVRO 20", 1}});
    ListasEscolares::salva(db(), l);
    // From here on the database refuses new lines, so the saves fail after passing the checks on
    // the data.
    recusa(QStringLiteral("ItensLista"), QStringLiteral("INSERT"));
    l.cdSerie = 6;
    l.itens = {{30, "LIVRO 30", 1}};
    // The change carries both a new grade and new lines; the header change must be undone together
    // with the lines.
    EXPECT_ANY_THROW(ListasEscolares::salva(db(), l));
    auto nova = lista(2, 6, 2025, {{30, "LIVRO 30", 1}});
    // The same for a new list: a header left without its lines would raise the count below to 2.
    EXPECT_ANY_THROW(ListasEscolares::salva(db(), nova));
    const auto lido = ListasEscolares::carrega(db(), 1);
    // The structure in memory still holds grade 6; what matters is that the database is back at
    // grade 5 with both original lines.
    EXPECT_EQ(lido->cdSerie, 5);
    EXPECT_EQ(lido->itens.size(), 2);
    EXPECT_EQ(conta("ListaEscolar"), 1);
}

TEST_F(ListaEscolarLoja, ConsultaPorAnoEFiltros)
{
    // Lists 1..11 of 2025 alternate between the schools; list 12 is of 2024.
    for (int i = 1; i <= 12; ++i) {
        // Odd codes get school 1 and grade 5, even codes school 2 and grade 6, so each school
        // filter and grade filter has a known half to return.
        auto l = lista(i % 2 ? 1 : 2, i % 2 ? 5 : 6, i == 12 ? 2024 : 2025, {});
        ListasEscolares::salva(db(), l);
    }
    // List 3 loses its school and list 5 its grade behind the store's back.
    semChavesEstrangeiras(QStringLiteral("ListaEscolar"), {QStringLiteral("UPDATE ListaEscolar SET cdEscola = 77 WHERE cdLista = 3"),
                                                           QStringLiteral("UPDATE ListaEscolar SET cdSerie = 88 WHERE cdLista = 5")});

    const auto codigos = [&](FiltroLista f, const QString& t, int ano = 2025) {
        return coluna(ListasEscolares::consulta(db(), ano, f, t), "cdLista");
    };
    // Codes 1, 10 and 11 match the text "1". List 10 comes first because rows follow the school's
    // name, COLEGIO Y before ESCOLA X. List 12 also contains a 1 but belongs to 2024.
    EXPECT_EQ(codigos(FiltroLista::Codigo, QStringLiteral("1")), (QStringList{"10", "1", "11"}));
    // With this filter the text is ignored. Eleven lists are of 2025, and list 5 is missing
    // because its grade no longer exists, which leaves ten.
    EXPECT_EQ(codigos(FiltroLista::Todos, QStringLiteral("xyz")).size(), 10);
    // Lower-case text finds ESCOLA X. Of its odd lists, 3 has lost its school and 5 its grade, so
    // 1, 7, 9 and 11 remain.
    EXPECT_EQ(codigos(FiltroLista::Escola, QStringLiteral("esc")), (QStringList{"1", "7", "9", "11"}));
    EXPECT_EQ(codigos(FiltroLista::Serie, QStringLiteral("6º")), (QStringList{"2", "4", "6", "8", "10"}));
    EXPECT_EQ(codigos(FiltroLista::Todos, QString(), 2024), QStringList{"12"});
    // The list without its school shows first, with an empty school name; the one without grade is gone.
    auto todas = ListasEscolares::consulta(db(), 2025, FiltroLista::Todos, QString());
    ASSERT_TRUE(todas.next());
    // The empty school name sorts ahead of the others, which puts the damaged list where the user
    // will notice it.
    EXPECT_EQ(todas.value("cdLista").toInt(), 3);
    EXPECT_TRUE(todas.value("Escola").toString().isEmpty());
    EXPECT_FALSE(codigos(FiltroLista::Todos, QString()).contains("5"));
}

TEST_F(ListaEscolarLoja, ItensComProdutoEPreco)
{
    auto l = lista(1, 5, 2025, {{10, "LIVRO 10", 2}, {30, "LIVRO 30", 3}});
    ListasEscolares::salva(db(), l);
    auto q = ListasEscolares::itens(db(), l.cdLista);
    double total = 0;
    int linhas = 0;
    while (q.next()) {
        total += q.value("Total").toDouble();
        ++linhas;
    }
    EXPECT_EQ(linhas, 2);
    // The price comes from the product and not from the list: 2 x 5,00 + 3 x 15,00 = 55,00.
    EXPECT_DOUBLE_EQ(total, 2 * 5.0 + 3 * 15.0);
    EXPECT_EQ(ListasEscolares::nomeProduto(db(), 20), QStringLiteral("LIVRO 20"));
    // An unknown code gives no value, which a caller can tell apart from a product with an empty
    // name.
    EXPECT_FALSE(ListasEscolares::nomeProduto(db(), 999).has_value());
}

// Needs no database: the product search is passed in as a function, so the rules for a typed line
// can be checked alone.
TEST(ListaEscolarLinhas, AdicionaRecusaERemove)
{
    const LinhasLista::Buscador busca = [](int cd) -> std::optional<QString> {
        if (cd == 999)
            return std::nullopt;
        return QStringLiteral("LIVRO %1").arg(cd);
    };
    using R = LinhasLista::Resultado;
    LinhasLista linhas;
    struct Caso {
        const char* codigo;
        const char* qtd;
        R esperado;
    };
    // The order of the cases matters, since they share one set of lines. The second 10 is a
    // duplicate because the first was accepted, and the last 30 is accepted because the refused
    // ones before it added nothing. A blank quantity gives Nada, distinct from the Invalida of
    // zero, negative, non-numeric or fractional ones.
    const Caso casos[] = {
        {"10", "2", R::Adicionada}, {"20", " 1 ", R::Adicionada}, {"10", "5", R::Duplicada},
        {"30", "", R::Nada},        {"30", "  ", R::Nada},        {"30", "0", R::Invalida},
        {"30", "-1", R::Invalida},  {"30", "abc", R::Invalida},   {"30", "1,5", R::Invalida},
        {"", "3", R::Invalida},     {"999", "1", R::Desconhecido}, {"30", "4", R::Adicionada},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + " x " + c.qtd);
        EXPECT_EQ(linhas.adiciona(QString::fromUtf8(c.codigo), QString::fromUtf8(c.qtd), busca), c.esperado);
    }
    // The duplicate did not add its 5 to the line already there: product 10 keeps quantity 2.
    EXPECT_EQ(linhas.itens(), (QList<ItemLista>{{10, "LIVRO 10", 2}, {20, "LIVRO 20", 1}, {30, "LIVRO 30", 4}}));
    EXPECT_EQ(LinhasLista::mensagem(R::Duplicada), QStringLiteral("Esse produto já está incluso nessa lista!"));
    EXPECT_EQ(LinhasLista::mensagem(R::Invalida), QStringLiteral("Escolha o produto e insira a quantidade"));

    linhas.remove(0);
    EXPECT_EQ(linhas.itens().first().cdObjeto, 20);
    // Positions are counted after the earlier removal: with 20 and 30 left, position 1 is 30. The
    // next call names a position that does not exist and must change nothing.
    linhas.remove(1);
    linhas.remove(5);
    EXPECT_EQ(linhas.itens(), (QList<ItemLista>{{20, "LIVRO 20", 1}}));
    linhas.remove(0);
    EXPECT_EQ(linhas.textoContagem(), QStringLiteral("Listados -> 0"));
}

} // namespace
