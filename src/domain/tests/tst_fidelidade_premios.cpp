// Loyalty prizes: the value types, loading a prize, the lists and the reach check by the server's
// date (validity by whole days, both ends included), the list statement with bound filters, the
// validation and the writes, on both engines.
#include "platform/db/Consulta.h"
#include "platform/db/Referencias.h"
#include "domain/fidelidade/NegPremio.h"
#include "domain/fidelidade/NegTipoPremio.h"
#include "FidelidadeTeste.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <gtest/gtest.h>

using zv::Currency;
using namespace zv::teste;

namespace {

// Adds nothing to the base fixture but gives these tests a suite of their own. They rely on what
// the base provides: types 1 "R$" and 2 "%", product 7 at 89,90, an inactive product 8, and a
// customer holding 150 points.
class Premios : public TesteFidelidade {};

// Takes types, whatever the name says, and keeps their order, so that a comparison checks the
// sorting as well as the content.
QStringList descricoesDosPremios(const QList<TTipoPremio>& tipos)
{
    QStringList r;
    for (const TTipoPremio& t : tipos)
        r << t.dsTipo();
    return r;
}

} // namespace

// The two look-ups report a miss differently: by key an empty type with idTipo 0 comes back, by
// description a nullopt. Callers must test for the one that fits.
TEST_F(Premios, TiposPorChaveDescricaoELista)
{
    insere("TipoValorPremio", {{"idTipo", 3}, {"dsTipo", QStringLiteral("PONTOS")}});
    const TTipoPremio t = TNegTipoPremio::GetTipoPremio(2);
    EXPECT_EQ(t.idTipo(), 2);
    EXPECT_EQ(t.dsTipo(), QStringLiteral("%"));
    const TTipoPremio vazio = TNegTipoPremio::GetTipoPremio(99);
    EXPECT_EQ(vazio.idTipo(), 0) << "chave sem linha: um tipo vazio";
    EXPECT_TRUE(vazio.dsTipo().isEmpty());

    const auto porDescricao = TNegTipoPremio::GetTipoPremio(QStringLiteral("PONTOS"));
    ASSERT_TRUE(porDescricao);
    EXPECT_EQ(porDescricao->idTipo(), 3);
    EXPECT_EQ(TNegTipoPremio::GetTipoPremio(QStringLiteral("NADA")), std::nullopt);

    // The expected order has keys 2, 3, 1, which shows that the list is sorted by description and
    // not by key.
    EXPECT_EQ(descricoesDosPremios(TNegTipoPremio::GetTiposPremios()),
              (QStringList{QStringLiteral("%"), QStringLiteral("PONTOS"), QStringLiteral("R$")}));
}

// The value a loaded prize shows depends on its type and on its product still existing. Each row
// below stores 10, so any other value must come from the product.
TEST_F(Premios, CargaDoPremioValorDoProdutoOuGuardado)
{
    // Only an existing product under type R$ replaces the stored value, giving 89,90. Under % the
    // stored 10 stays, as a percentage has nothing to do with the price. Product 999 has no row,
    // so the prize loads without a product and falls back to its stored 10.
    const struct {
        const char* caso;
        int idTipo;
        QVariant cdProduto;
        int produtoEsperado; // 0: none
        Currency valor;
    } casos[] = {
        // The product's current retail price, not the stored 10,00.
        {"produto em tipo R$", 1, 7, 7, reais("89,9")},
        {"produto em tipo %", 2, 7, 7, reais("10")},
        {"sem produto", 1, QVariant(), 0, reais("10")},
        {"produto que não existe mais", 1, 999, 0, reais("10")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const int id = premio(QStringLiteral("PRÊMIO"), 100, QDate(2026, 3, 1), QDate(2026, 3, 31), c.idTipo, "10", c.cdProduto);
        const TPremio p = TNegPremio::getPremio(id);
        EXPECT_EQ(p.idPremio(), id);
        EXPECT_EQ(p.tipo().idTipo(), c.idTipo);
        // 0 stands for "no product", so the same comparison serves the cases with and without one.
        EXPECT_EQ(p.produto() ? p.produto()->cdProduto() : 0, c.produtoEsperado);
        EXPECT_EQ(p.vlValor(), c.valor);
    }

    // The retail price goes into the money type at four decimals.
    sql(QStringLiteral("UPDATE Produto SET vlPreco = 12.34567 WHERE cdProduto = 7"));
    const int id = premio(QStringLiteral("CAFETEIRA"), 100, QDate(2026, 3, 1), QDate(2026, 3, 31), 1, "10", 7);
    const TPremio p = TNegPremio::getPremio(id);
    // 12.34567 becomes 12,3457: the fifth decimal, 7, rounds the fourth up from 6.
    EXPECT_EQ(p.vlValor(), reais("12,3457"));
    EXPECT_EQ(p.produto()->descricao(), QStringLiteral("CAFETEIRA"));
    EXPECT_EQ(p.dsPremio(), QStringLiteral("CAFETEIRA"));
    EXPECT_EQ(p.nrPontos(), 100);
    EXPECT_EQ(p.tipo().dsTipo(), QStringLiteral("R$"));
    EXPECT_EQ(p.dtInicial(), em(1, 3));
    EXPECT_EQ(p.dtFinal(), em(31, 3));

    // An unknown key gives an empty prize and no error, so idPremio 0 is the sign that nothing was
    // found.
    const TPremio nenhum = TNegPremio::getPremio(12345);
    EXPECT_EQ(nenhum.idPremio(), 0) << "chave sem linha: um prêmio vazio";
    EXPECT_TRUE(nenhum.dsPremio().isEmpty());
    EXPECT_FALSE(nenhum.produto());
}

TEST_F(Premios, ListasSemZerarPontuacaoEAtivosPelaDataDoServidor)
{
    // Today is 16/03 on the server (30/04 on the workstation).
    const int zerar = premio(QStringLiteral("ZERAR PONTUAÇÃO"), 1, QDate(2026, 1, 1), QDate(2026, 12, 31));
    // Ends on the server's today and must still be active, while on the workstation's 30/04 it
    // would be long over.
    const int ultimoDia = premio(QStringLiteral("ÚLTIMO DIA"), 10, QDate(2026, 3, 1), QDate(2026, 3, 16), 2, "50");
    const int primeiroDia = premio(QStringLiteral("PRIMEIRO DIA"), 10, QDate(2026, 3, 16), QDate(2026, 5, 31), 1, "20");
    // Its null value tests the sorting: in a descending order PostgreSQL puts nulls first by
    // default and SQLite puts them last, so the list has to settle the place itself. It starts on
    // 01/04, so a check by the workstation's date would wrongly call it active.
    const int semValor = premio(QStringLiteral("SEM VALOR"), 10, QDate(2026, 4, 1), QDate(2026, 5, 31), 1, nullptr);
    // FUTURO starts one day after the server's today and VENCIDO ends one day before it, the
    // nearest days outside the validity. In the full list 80 leads type 1 and 90 leads type 2,
    // because the type is compared before the value.
    const int futuro = premio(QStringLiteral("FUTURO"), 10, QDate(2026, 3, 17), QDate(2026, 5, 31), 1, "80");
    const int vencido = premio(QStringLiteral("VENCIDO"), 10, QDate(2026, 3, 1), QDate(2026, 3, 15), 2, "90");

    // By type, then by value from the highest; a missing value last on both engines.
    EXPECT_EQ(chaves(TNegPremio::getPremios()), (QList<int>{futuro, primeiroDia, semValor, vencido, ultimoDia}));
    // Sorted by key because the expected list is written in the order the prizes were created.
    // Unlike the full list above, the active one includes the "ZERAR PONTUAÇÃO" prize.
    QList<int> ativos = chaves(TNegPremio::getPremiosAtivos()); // in no given order
    std::sort(ativos.begin(), ativos.end());
    EXPECT_EQ(ativos, (QList<int>{zerar, ultimoDia, primeiroDia})) << "válidos hoje pelo servidor, primeiro e último dia incluídos";

    const TPremio z = TNegPremio::GetPremioZerarPontuacao();
    EXPECT_EQ(z.idPremio(), zerar);
    EXPECT_EQ(z.dsPremio(), QStringLiteral("ZERAR PONTUAÇÃO"));
    // With the row gone the look-up has to answer with an empty prize, which callers recognise by
    // key 0.
    sql(QStringLiteral("DELETE FROM Premio WHERE idPremio = :id"), {{"id", zerar}});
    EXPECT_EQ(TNegPremio::GetPremioZerarPontuacao().idPremio(), 0) << "sem o prêmio: um prêmio vazio";
}

TEST_F(Premios, AlcanceDosPontosComValidadeDoPrimeiroAoUltimoDia)
{
    // The customer holds 150 points; the server's today is 16/03 (the workstation's is 30/04).
    const TCliente antes = cliente();
    // The limits in the cases below rest on this total; if it were not 150, their results would
    // say nothing, so the test stops here.
    ASSERT_EQ(TNEGCliente::GetTotalPontosClienteFidelidade(&antes), 150);
    // Points are met at equality: 150 reaches and 151 does not. Zero and negative points are never
    // reached, although 150 is greater than both. The validity is compared by day: an end of 16/03
    // is stored as midnight, so comparing moments would already refuse it at 10:00 that day.
    const struct {
        const char* caso;
        int pontos;
        QDate inicio, fim;
        QDateTime servidor;
        bool alcanca;
    } casos[] = {
        {"último dia de validade", 150, QDate(2026, 3, 1), QDate(2026, 3, 16), em(16, 3, 10, 0), true},
        {"último dia, quase meia-noite", 150, QDate(2026, 3, 1), QDate(2026, 3, 16), QDateTime(QDate(2026, 3, 16), QTime(23, 59, 59)), true},
        {"primeiro dia de validade", 100, QDate(2026, 3, 16), QDate(2026, 3, 20), em(16, 3, 10, 0), true},
        {"um dia depois do fim", 100, QDate(2026, 3, 1), QDate(2026, 3, 15), em(16, 3, 10, 0), false},
        {"começa amanhã", 100, QDate(2026, 3, 17), QDate(2026, 5, 31), em(16, 3, 10, 0), false},
        {"pontos insuficientes", 151, QDate(2026, 3, 1), QDate(2026, 3, 31), em(16, 3, 10, 0), false},
        {"prêmio de zero pontos", 0, QDate(2026, 3, 1), QDate(2026, 3, 31), em(16, 3, 10, 0), false},
        {"prêmio de pontos negativos", -5, QDate(2026, 3, 1), QDate(2026, 3, 31), em(16, 3, 10, 0), false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The previous case's prize would otherwise be able to appear in this case's list, which
        // must hold only the new key or nothing.
        sql(QStringLiteral("DELETE FROM Premio"));
        // The server's time is set before the customer is loaded and the checks are made, so that
        // they all see the case's own day.
        zv::db::Relogio::fixaServidor(c.servidor);
        const int id = premio(QStringLiteral("CAFETEIRA"), c.pontos, c.inicio, c.fim);
        const TCliente maria = cliente();
        EXPECT_EQ(TNegPremio::VerificaSeClienteFoiContempladoFidelidade(maria), c.alcanca);
        // The list and the yes-or-no check are separate calls that must apply the same rule; a
        // customer told he has reached a prize must find it in the list.
        EXPECT_EQ(chaves(TNegPremio::getPremios(maria)), c.alcanca ? QList<int>{id} : QList<int>{})
            << "a lista e a verificação concordam";
    }
}

TEST_F(Premios, ListaDoClientePorChaveIgualParaTodoTipoDePremiacao)
{
    // Costs 200 points against the customer's 150, so it must be missing from every list below.
    const int caro = premio(QStringLiteral("CARO"), 200, QDate(2026, 3, 1), QDate(2026, 3, 31));
    // The three prizes within reach cost 50, 150 and 100 points in the order they are created, so
    // the expected order can only come from the key, not from the points.
    const int inativo = premio(QStringLiteral("PRODUTO INATIVO"), 50, QDate(2026, 3, 1), QDate(2026, 3, 31), 1, "5", 8);
    const int cafeteira = premio(QStringLiteral("CAFETEIRA"), 150, QDate(2026, 3, 1), QDate(2026, 3, 31), 1, "10", 7);
    const int desconto = premio(QStringLiteral("DESCONTO"), 100, QDate(2026, 3, 1), QDate(2026, 3, 31), 2, "15");
    Q_UNUSED(caro);
    // Kinds 1 and 2 once ran a longer statement whose added part only repeated rows: every kind
    // gets the same list, the prize of an inactive product without stock included.
    for (int tipo : {0, 1, 2}) {
        SCOPED_TRACE(tipo);
        // Loaded afresh for each kind, then changed only in memory, so the kind is the one thing
        // that differs between rounds.
        TCliente maria = cliente();
        maria.settioPremioFidelizacao(tipo);
        const QList<TPremio> lista = TNegPremio::getPremios(maria);
        EXPECT_EQ(chaves(lista), (QList<int>{inativo, cafeteira, desconto}));
        // Position 1 is the coffee maker: 89,90 is its product's price in place of the stored 10,
        // so the list loads prizes by the same rule as the single look-up.
        EXPECT_EQ(lista.at(1).vlValor(), reais("89,9")) << "cada prêmio carregado inteiro";
    }
}

TEST_F(Premios, ConsultaDaListaComFiltrosLigados)
{
    // Present only to be left out: no expected list below contains its key.
    premio(QStringLiteral("ZERAR PONTUAÇÃO"), 1, QDate(2026, 1, 1), QDate(2026, 12, 31));
    const int cafe = premio(QStringLiteral("CAFÉ D'OURO"), 100, QDate(2026, 3, 1), QDate(2026, 3, 31), 1, "12,3456");
    const int vale = premio(QStringLiteral("VALE COMPRAS"), 200, QDate(2026, 3, 1), QDate(2026, 3, 31), 1, "50");
    // Opens the prepared statement and collects the keys in the order of the rows, so the cases
    // check the sorting too.
    auto lista = [](int id, const QString& ds) {
        QList<int> r;
        const auto q = TNegPremio::getQueryPremio(id, ds).abre();
        while (q->proxima())
            r << q->valor(QStringLiteral("idPremio")).toInt();
        return r;
    };
    // The description is matched as a pattern in which the caller supplies any wildcard: "VALE"
    // alone does not find "VALE COMPRAS", while "VALE%" would. Case is ignored, so "café d'%"
    // finds "CAFÉ D'OURO". Key and description are combined with AND, so the coffee's key together
    // with "VALE%" finds nothing.
    const struct {
        const char* caso;
        int id;
        const char* ds;
        QList<int> esperado;
    } casos[] = {
        {"sem filtro: todos menos zerar", 0, "", {cafe, vale}},
        {"por chave", vale, "", {vale}},
        {"descrição com apóstrofo, sem acento e minúsculas", 0, "café d'%", {cafe}},
        {"descrição sem curinga acrescentado", 0, "VALE", {}},
        {"texto que tenta mudar o comando", 0, "x' OR '1'='1", {}},
        {"chave e descrição", cafe, "VALE%", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(lista(c.id, QString::fromUtf8(c.ds)), c.esperado);
    }
    // A key of 0 or below, with an empty description, adds no condition, so the two statements
    // must be identical text.
    const ConsultaPreparada base = TNegPremio::getQueryPremio(0, QString());
    EXPECT_EQ(base.sql(), TNegPremio::getQueryPremio(-1, QString()).sql()) << "chave 0 ou menor: o comando base";
    // Looks at the statement itself: a bound value is not part of its text, whereas a pasted one
    // would show up here.
    EXPECT_FALSE(TNegPremio::getQueryPremio(0, QStringLiteral("x' OR '1'='1")).sql().contains(QStringLiteral("OR '1'")));

    // The value at two decimals and the validity as days, under the columns' own names.
    const auto q = TNegPremio::getQueryPremio(cafe, QString()).abre();
    ASSERT_TRUE(q->proxima());
    const QSqlRecord r = q->registro();
    // indexOf gives -1 for a column the record lacks, so a renamed or dropped column fails here
    // under its own name.
    for (const char* coluna : {"idPremio", "idTipo", "dsPremio", "nrPontos", "cdProduto", "vlValor", "dtInicio", "dtFinal"})
        EXPECT_GE(r.indexOf(QString::fromLatin1(coluna)), 0) << coluna;
    // The stored 12,3456 is rounded to 12,35 by the list statement, unlike the four decimals kept
    // when a prize with a product is loaded.
    EXPECT_EQ(Currency::deVariant(q->valor(QStringLiteral("vlValor"))), reais("12,35"));
    EXPECT_EQ(zv::db::momentoDe(q->valor(QStringLiteral("dtInicio"))), em(1, 3));
    EXPECT_EQ(zv::db::momentoDe(q->valor(QStringLiteral("dtFinal"))), em(31, 3));
}

TEST_F(Premios, ValidacaoAntesDeGravar)
{
    TTipoPremio reaisTipo;
    reaisTipo.setidTipo(1);
    reaisTipo.setdsTipo(QStringLiteral("R$"));
    TTipoPremio percentual;
    percentual.setidTipo(2);
    percentual.setdsTipo(QStringLiteral("%"));
    // Product 7 exists in the fixture, so the cases that carry it are decided by the validation
    // and not by the save's refusal of a deleted product.
    const TDOMProduto cafeteira(7, QStringLiteral("CAFETEIRA"));
    // Each refused case breaks one rule, and the exact message shows which check answered. A
    // missing type gives the same message as a missing description. The message for a bad value
    // depends on the product and the type: a zero without product, with product under %, and with
    // product under R$ are told in three different ways.
    const struct {
        const char* caso;
        const char* ds;
        std::optional<TTipoPremio> tipo;
        int pontos;
        const char* valor;
        bool comProduto;
        const char* erro; // nullptr: valid
    } casos[] = {
        {"sem descrição", "", reaisTipo, 10, "5", false, "O campo descrição do prêmio não pode ser vazio!"},
        {"sem tipo", "BONE", std::nullopt, 10, "5", false, "O campo descrição do prêmio não pode ser vazio!"},
        {"zero pontos", "BONE", reaisTipo, 0, "5", false, "O número de pontos não pode ser igual a zero!"},
        {"sem produto, valor zero", "BONE", reaisTipo, 10, "0", false, "É necessário informar o valor do prêmio!"},
        {"sem produto, valor negativo", "BONE", reaisTipo, 10, "-1", false, "O valor não pode ser menor ou igual a zero"},
        {"produto e %, valor zero", "BONE", percentual, 10, "0", true, "O valor não pode ser menor ou igual a zero"},
        {"produto e %, valor negativo", "BONE", percentual, 10, "-1", true, "O valor não pode ser menor ou igual a zero"},
        {"produto e R$, valor zero", "BONE", reaisTipo, 10, "0", true, "O valor não pode ser Zero!"},
        {"produto e R$, valor negativo passa", "BONE", reaisTipo, 10, "-1", true, nullptr},
        {"pontos negativos passam", "BONE", reaisTipo, -3, "5", false, nullptr},
        {"sem produto, valor positivo", "BONE", reaisTipo, 10, "5", false, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Empties the table so that the count after the save is exactly 0 or 1 for this case
        // alone.
        sql(QStringLiteral("DELETE FROM Premio"));
        TPremio p;
        p.setdsPremio(QString::fromUtf8(c.ds));
        // Without a type in the case the setter is not called, which leaves the prize as it was
        // constructed.
        if (c.tipo)
            p.settipo(*c.tipo);
        p.setnrPontos(c.pontos);
        p.setvlValor(reais(c.valor));
        if (c.comProduto)
            p.setproduto(cafeteira);
        p.setdtInicial(em(1, 3));
        p.setdtFinal(em(31, 3));
        // erroDe gives the text of the error thrown, or an empty one when the save went through,
        // so valid and refused cases share this comparison.
        EXPECT_EQ(erroDe([&] { TNegPremio::SalvaPremio(p); }), c.erro ? QString::fromUtf8(c.erro) : QString());
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Premio")).toInt(), c.erro ? 0 : 1) << "nada gravado na falha";
    }
}

TEST_F(Premios, InclusaoAlteracaoEExclusao)
{
    TTipoPremio percentual;
    percentual.setidTipo(2);
    percentual.setdsTipo(QStringLiteral("%"));
    TPremio p;
    p.setidPremio(777); // not used: the database gives the key
    p.setdsPremio(QStringLiteral("DESCONTO D'OURO"));
    p.settipo(percentual);
    p.setnrPontos(120);
    p.setvlValor(reais("7,5"));
    // The 15:30 is dropped on writing: the prize is read back with 01/03 at midnight.
    p.setdtInicial(QDateTime(QDate(2026, 3, 1), QTime(15, 30))); // stored as the day
    p.setdtFinal(em(31, 3));
    TNegPremio::SalvaPremio(p);
    // The key is read from the table, since the entity still carries 777. The highest key is the
    // new one, as this is the only prize stored so far.
    const int id = um(QStringLiteral("SELECT MAX(idPremio) FROM Premio")).toInt();
    ASSERT_NE(id, 777);
    // A prize without product must store null and not 0, which would name a product code.
    EXPECT_TRUE(um(QStringLiteral("SELECT cdProduto FROM Premio WHERE idPremio = :id"), {{"id", id}}).isNull())
        << "sem produto: nulo";
    TPremio lido = TNegPremio::getPremio(id);
    EXPECT_EQ(lido.dsPremio(), QStringLiteral("DESCONTO D'OURO"));
    EXPECT_EQ(lido.tipo().idTipo(), 2);
    EXPECT_EQ(lido.nrPontos(), 120);
    EXPECT_EQ(lido.vlValor(), reais("7,5"));
    EXPECT_EQ(lido.dtInicial(), em(1, 3));
    EXPECT_EQ(lido.dtFinal(), em(31, 3));

    // The change stores under the key given, not the entity's; a product is stored by its code.
    const int outro = premio(QStringLiteral("OUTRO"), 10, QDate(2026, 3, 1), QDate(2026, 3, 31));
    // The entity now carries another prize's key while the update is called with id. If the
    // entity's key were used, the 90 points would land on "OUTRO", whose 10 points are checked
    // below.
    lido.setidPremio(outro);
    lido.setnrPontos(90);
    lido.setproduto(TDOMProduto(7, QStringLiteral("CAFETEIRA")));
    TNegPremio::AtualizaPremio(id, lido);
    EXPECT_EQ(um(QStringLiteral("SELECT nrPontos FROM Premio WHERE idPremio = :id"), {{"id", id}}).toInt(), 90);
    EXPECT_EQ(um(QStringLiteral("SELECT cdProduto FROM Premio WHERE idPremio = :id"), {{"id", id}}).toInt(), 7);
    EXPECT_EQ(um(QStringLiteral("SELECT nrPontos FROM Premio WHERE idPremio = :id"), {{"id", outro}}).toInt(), 10);

    // The update passes through the same validation as the insert, and a refused change leaves the
    // row with its previous 90 points.
    lido.setnrPontos(0);
    EXPECT_EQ(erroDe([&] { TNegPremio::AtualizaPremio(id, lido); }), QStringLiteral("O número de pontos não pode ser igual a zero!"));
    EXPECT_EQ(um(QStringLiteral("SELECT nrPontos FROM Premio WHERE idPremio = :id"), {{"id", id}}).toInt(), 90);

    TNegPremio::ExcuirPremio(id);
    // The one row left is "OUTRO": the deletion took only the key it was given.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Premio")).toInt(), 1);
    EXPECT_EQ(TNegPremio::getPremio(id).idPremio(), 0);
}

// The prize's product was chosen, then another station deleted it before the save: refused with
// the reason, no prize stored.
TEST_F(Premios, ProdutoExcluidoPorOutraEstacaoNaoEGravado)
{
    TTipoPremio reaisTipo;
    reaisTipo.setidTipo(1);
    reaisTipo.setdsTipo(QStringLiteral("R$"));
    TPremio p;
    p.setdsPremio(QStringLiteral("CAFETEIRA GRÁTIS"));
    p.settipo(reaisTipo);
    p.setnrPontos(300);
    p.setvlValor(reais("100"));
    // The entity holds its own copy of the code and description, so it still names product 7 after
    // the row is deleted below. The save therefore has to look at the table again.
    p.setproduto(TDOMProduto(7, QStringLiteral("CAFETEIRA")));
    p.setdtInicial(em(1, 3));
    p.setdtFinal(em(31, 3));
    aceitaOrfaos(); // the other station's bare delete leaves the product's promotion row behind
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM Produto WHERE cdProduto = 7"));
    // The expected text is built by the shared helper from the prize's description and the
    // product's code, so the user is told which prize was refused and which code no longer exists.
    EXPECT_EQ(erroDe([&] { TNegPremio::SalvaPremio(p); }),
              zv::db::mensagemNomeadoExcluido(QStringLiteral("o prêmio CAFETEIRA GRÁTIS"), QStringLiteral("7")));
    // 300 points mark this prize, so the count is not affected by any other row.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Premio WHERE nrPontos = 300")).toInt(), 0);
}
