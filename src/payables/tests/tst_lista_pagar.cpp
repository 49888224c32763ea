/*
 * Checks the payables list twice over: as the SQL that montaConsultaPagar builds from a
 * FiltroPagar, and as the rows ModeloListaPagar loads with that filter. One fixture stores a small
 * set of documents, and each test varies a wide base filter and compares the listed documents in
 * order, so a wrong row and a wrong order both fail. Totals, row lookup, cell text and colour are
 * read from a loaded model, which has to be filled with carrega first.
 */
#include "TesteListaPagar.h"
#include "payables/pagar/ConsultaPagar.h"

#include <QColor>

using namespace zv::pagar;

namespace {

// The expected lists below depend on these amounts, dates, statuses and cost centres. A new
// document with status "A" dated in 2024 would show up in several of them, so tests that need more
// rows add them on their own.
class ListaPagar : public TesteListaPagar {
protected:
    void SetUp() override
    {
        TesteListaPagar::SetUp();
        centroCusto(10, u("Fornecedores"));
        centroCusto(11, u("Aluguel"));
        centroCusto(20, u("Vendas"), QStringLiteral("C"));
        pessoa(1, u("ALFA DISTRIBUIDORA"));
        pessoa(2, u("BETA FRETES"), QStringLiteral("P"));
        administradora(9, u("CARTAO VISA"));
        documento(u("4711"), 1, u("A"), 10,
                  {{"50,00", "0", QDate(2024, 3, 31), {}, u("frete pago"), u("0001234")},
                   {"50,00", "20,00", QDate(2024, 4, 30)}},
                  {{u("Dt_Efefiva_E_S"), QDate(2024, 3, 1)}});
        documento(u("4712"), 2, u("A"), 11, {{"30,00", "30,00", QDate(2024, 3, 31), QDate(2024, 3, 31)}},
                  {{u("dtEmissao"), QDate(2024, 1, 10)}, {u("Dt_Efefiva_E_S"), QDate(2024, 1, 10)}});
        // 5000 is listed only when the filter asks for credit, and 6000 is expected in no list;
        // both are there to be left out.
        documento(u("5000"), 1, u("Y"), 10, {{"10,00", "0", QDate(2024, 4, 15)}});
        documento(u("6000"), 1, u("B"), 20, {{"10,00", "0", QDate(2024, 4, 15)}});
        // Card payables: the administrator's own, and a supplier's under the administrator.
        documento(u("7000"), 9, u("A"), 10, {{"5,00", "0", QDate(2024, 5, 10), {}, u("tarifa")}}, {{u("cdConvenio"), 9}});
        documento(u("7001"), 1, u("A"), 10, {{"8,00", "0", QDate(2024, 5, 12), {}, u("taxa cartao")}},
                  {{u("cdConvenio"), 9}});
    }

    // The base filter lets through every situation and the whole of 2024, so a test sees only the
    // effect of the field it then changes.
    FiltroPagar filtro(int ordem, const QString& codigo = {}, const QString& pesquisa = {})
    {
        FiltroPagar f;
        f.ordem = ordem;
        f.situacao = spTodas;
        f.codigo = codigo;
        f.pesquisa = pesquisa;
        f.inicial = QDate(2024, 1, 1);
        f.final = QDate(2024, 12, 31);
        return f;
    }
    // Loads a new model on each call, so no order or row carries over from an earlier filter, and
    // returns one field per row in listed order.
    QStringList lista(const FiltroPagar& f, const QString& campo = QStringLiteral("Documento"))
    {
        ModeloListaPagar m;
        m.carrega(db(), f);
        QStringList r;
        for (int i = 0; i < m.rowCount(); ++i)
            r << m.valorCampo(i, campo).toString();
        return r;
    }
};

// Each search mode restricts the list by its own input, typed texts bound as values.
TEST_F(ListaPagar, CadaModoFiltraPeloSeuCampo)
{
    struct Caso {
        const char* nome;
        FiltroPagar filtro;
        QStringList esperado;
    };
    FiltroPagar codigoTodos = filtro(opCodigo, u("2"));
    codigoTodos.todosCredores = true;
    // Starting on 1 February drops 4712, dated 10 January, and keeps both instalments of 4711.
    FiltroPagar emissao = filtro(opEmissao);
    emissao.inicial = QDate(2024, 2, 1);
    FiltroPagar pagamento = filtro(opPagamento);
    pagamento.inicial = QDate(2024, 3, 1);
    pagamento.final = QDate(2024, 3, 31);
    // The period ends one day before the second instalment of 4711 falls due on 30 April, so only
    // the two due on 31 March remain.
    FiltroPagar periodo = filtro(opTodos);
    periodo.final = QDate(2024, 4, 29);
    const Caso casos[] = {
        {"todos", filtro(opTodos), {u("4711-1/2"), u("4712-1/1"), u("4711-2/2")}},
        {"periodo de vencimento", periodo, {u("4711-1/2"), u("4712-1/1")}},
        {"nome", filtro(opNome, u("1")), {u("4711-1/2"), u("4711-2/2")}},
        {"codigo com (Todos)", codigoTodos, {u("4712-1/1")}},
        {"lancamento", filtro(opLancamento, {}, u("471%")), {u("4711-1/2"), u("4711-2/2"), u("4712-1/1")}},
        {"lancamento com aspas", filtro(opLancamento, {}, u("4711' OR '1'='1")), {}},
        {"documento", filtro(opDocumento, {}, u("4711-2%")), {u("4711-2/2")}},
        {"observacao", filtro(opObservacao, {}, u("frete")), {u("4711-1/2")}},
        {"num boleto", filtro(opBoleto, {}, u("0001234")), {u("4711-1/2")}},
        {"emissao", emissao, {u("4711-1/2"), u("4711-2/2")}},
        {"pagamento", pagamento, {u("4712-1/1")}},
        {"vencimento com o codigo 0", filtro(opVencimento, u("0")), {}},
        {"codigo que nao e numero", filtro(opNome, u("1 OR 1=1")), {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(lista(c.filtro), c.esperado);
        const SqlPagar s = montaConsultaPagar(c.filtro);
        // An empty search is skipped because every string contains the empty one, and the check
        // would then fail for no reason.
        if (!c.filtro.pesquisa.isEmpty()) {
            EXPECT_FALSE(s.sql.contains(c.filtro.pesquisa));
        }
    }
}

TEST_F(ListaPagar, SituacaoCreditoECentroDeCusto)
{
    // 4711-2/2 has 20,00 of its 50,00 paid, so it counts both as still to pay and as partly paid;
    // 4711-1/2, with nothing paid, is only to pay.
    FiltroPagar f = filtro(opTodos);
    f.situacao = spAPagar;
    EXPECT_EQ(lista(f), (QStringList{u("4711-1/2"), u("4711-2/2")}));
    f.situacao = spParcial;
    EXPECT_EQ(lista(f), QStringList{u("4711-2/2")});
    f.situacao = spPagas;
    EXPECT_EQ(lista(f), QStringList{u("4712-1/1")});
    // The filter is built anew so that the situation set above does not narrow the credit list;
    // the same goes for the cost centre below.
    f = filtro(opTodos);
    f.credito = true;
    EXPECT_EQ(lista(f), QStringList{u("5000-1/1")});
    f = filtro(opTodos);
    f.cdCusto = 11;
    EXPECT_EQ(lista(f), QStringList{u("4712-1/1")});
}

// Under the card listing every mode restricts both parts of the list alike: the administrator's
// own payables as well as those listed under it.
TEST_F(ListaPagar, CartaoAplicaOModoNasDuasPartes)
{
    auto cartao = [&](int ordem, const QString& codigo = {}, const QString& pesquisa = {}) {
        FiltroPagar f = filtro(ordem, codigo, pesquisa);
        f.cartao = true;
        return f;
    };
    EXPECT_EQ(lista(cartao(opTodos)), (QStringList{u("7000-1/1"), u("7001-1/1")}));
    // Under the card listing cdPessoa holds the administrator for both rows, while codPessoa keeps
    // the document's own creditor, 1 for 7001. This is why code 1 finds nothing below and code 9
    // finds both.
    EXPECT_EQ(lista(cartao(opTodos), u("cdPessoa")), (QStringList{u("9"), u("9")}));
    EXPECT_EQ(lista(cartao(opTodos), u("codPessoa")), (QStringList{u("9"), u("1")}));
    EXPECT_EQ(lista(cartao(opObservacao, {}, u("taxa"))), QStringList{u("7001-1/1")});
    EXPECT_TRUE(lista(cartao(opCodigo, u("1"))).isEmpty());
    EXPECT_EQ(lista(cartao(opNome, u("9"))).size(), 2);
    // The start now lies after the end, 31 December 2024, so no date fits; a row listed here would
    // mean that one part ignores the issue period.
    FiltroPagar emissao = cartao(opEmissao);
    emissao.inicial = QDate(2025, 1, 1);
    EXPECT_TRUE(lista(emissao).isEmpty());
    // The launch mode compares even an emptied text: nothing has an empty launch number.
    EXPECT_TRUE(lista(cartao(opLancamento, u("9"), {})).isEmpty());
    EXPECT_EQ(lista(cartao(opLancamento, {}, u("70%"))).size(), 2);
}

// A clicked title orders the list by its column; anything but a grid column keeps the mode's order
// and never reaches the SQL text.
TEST_F(ListaPagar, OrdemSoPorColunaDaGrade)
{
    FiltroPagar f = filtro(opTodos);
    f.campoOrdem = u("Credor");
    EXPECT_EQ(lista(f, u("Credor")), (QStringList{u("ALFA DISTRIBUIDORA"), u("ALFA DISTRIBUIDORA"), u("BETA FRETES")}));
    // The smallest value comes first: 30,00 of 4712 before the two of 50,00.
    f.campoOrdem = u("Valor");
    EXPECT_EQ(lista(f, u("Documento")).first(), u("4712-1/1"));
    f.campoOrdem = u("Valor; DELETE FROM Lancto");
    EXPECT_FALSE(campoOrdenavelPagar(f.campoOrdem));
    EXPECT_FALSE(montaConsultaPagar(f).sql.contains(u("DELETE")));
    EXPECT_EQ(lista(f), (QStringList{u("4711-1/2"), u("4712-1/1"), u("4711-2/2")}));
    EXPECT_FALSE(campoOrdenavelPagar(u("dsObservacao")));
    EXPECT_TRUE(campoOrdenavelPagar(u("Emissão")));
    // The card listing orders the united rows too.
    f.cartao = true;
    f.campoOrdem = u("Vencimento");
    EXPECT_EQ(lista(f), (QStringList{u("7000-1/1"), u("7001-1/1")}));
}

// Two creditors' instalments sharing document and due date under a clicked title: the tie is broken
// by the creditor (name, then code), whatever order they were stored in.
TEST_F(ListaPagar, TituloClicadoDesempataPeloCredor)
{
    // ZETA is stored first and has the higher code, so the storage order would give the reverse of
    // what is expected. Value, due date and issue date are equal, which makes each of the three
    // titles a tie.
    pessoa(22, u("ZETA"));
    pessoa(21, u("OMEGA"));
    documento(u("100"), 22, u("A"), 10, {{"5,00", "0", QDate(2024, 7, 1)}}, {{u("dtEmissao"), QDate(2024, 7, 1)}});
    documento(u("100"), 21, u("A"), 10, {{"5,00", "0", QDate(2024, 7, 1)}}, {{u("dtEmissao"), QDate(2024, 7, 1)}});
    FiltroPagar f = filtro(opTodos);
    for (const char* titulo : {"Vencimento", "Valor", "Emissão"}) {
        SCOPED_TRACE(titulo);
        f.campoOrdem = u(titulo);
        QStringList credores;
        const QStringList docs = lista(f, u("Documento")), nomes = lista(f, u("Credor"));
        for (int i = 0; i < docs.size(); ++i)
            if (docs[i].startsWith(u("100-")))
                credores << nomes[i];
        EXPECT_EQ(credores, (QStringList{u("OMEGA"), u("ZETA")}));
    }
}

// A clicked "Pagamento" title lists the open instalments (no payment date) before the paid ones on
// both engines, as SQLite always did.
TEST_F(ListaPagar, TituloPagamentoPoeAsAbertasPrimeiroNosDoisMotores)
{
    FiltroPagar f = filtro(opTodos);
    f.campoOrdem = u("Pagamento");
    // 4711-2/2 comes among the open ones despite its 20,00 paid, because it has no payment date.
    EXPECT_EQ(lista(f), (QStringList{u("4711-1/2"), u("4711-2/2"), u("4712-1/1")}));
}

// Two creditors of one name, their instalments falling due on interleaved days: each one's rows
// come together in every order that runs through the name.
TEST_F(ListaPagar, HomonimosNaoSeIntercalam)
{
    pessoa(3, u("GAMA"));
    pessoa(4, u("GAMA"));
    // Due on 1, 2 and 3 June for creditors 3, 4 and 3: ordering by name and then due date would
    // give 3, 4, 3. The code has to come between the two to give 3, 3, 4.
    documento(u("8001"), 3, u("A"), 10, {{"1,00", "0", QDate(2024, 6, 1)}}, {{u("dtEmissao"), QDate(2024, 6, 1)}});
    documento(u("8002"), 4, u("A"), 10, {{"1,00", "0", QDate(2024, 6, 2)}}, {{u("dtEmissao"), QDate(2024, 6, 1)}});
    documento(u("8003"), 3, u("A"), 10, {{"1,00", "0", QDate(2024, 6, 3)}}, {{u("dtEmissao"), QDate(2024, 6, 1)}});
    struct Caso {
        const char* nome;
        int ordem;
        const char* coluna;
    };
    const Caso casos[] = {{"por nome", opNome, ""}, {"por emissao", opEmissao, ""}, {"titulo Credor", opTodos, "Credor"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        FiltroPagar f = filtro(c.ordem);
        f.campoOrdem = QString::fromLatin1(c.coluna);
        ModeloListaPagar m;
        m.carrega(db(), f);
        QStringList pessoas;
        for (int i = 0; i < m.rowCount(); ++i)
            if (m.valorCampo(i, u("Credor")).toString() == u("GAMA"))
                pessoas << m.valorCampo(i, u("cdPessoa")).toString();
        EXPECT_EQ(pessoas, (QStringList{u("3"), u("3"), u("4")}));
    }
}

TEST_F(ListaPagar, CriterioETotal)
{
    // Blanks alone are no criterion. The due date and payment modes need no input, and in the
    // other modes one filled input is enough.
    EXPECT_FALSE(temCriterioPagar(u("  "), {}, u(" "), opLancamento));
    EXPECT_TRUE(temCriterioPagar({}, {}, {}, opVencimento));
    EXPECT_TRUE(temCriterioPagar({}, {}, {}, opPagamento));
    EXPECT_TRUE(temCriterioPagar({}, u("(Todos)"), {}, opTodos));
    EXPECT_TRUE(temCriterioPagar({}, {}, u("3"), opCodigo));

    ModeloListaPagar m;
    m.carrega(db(), filtro(opTodos));
    // The total follows the situation asked for: 50 + 50 + 30 is 130,00 in full, while what is
    // left to pay is 50 + (50 - 20) + 0, or 80,00.
    EXPECT_EQ(m.total(spTodas).formata(2, true), u("130,00"));
    EXPECT_EQ(m.total(spAPagar).formata(2, true), u("80,00"));
    const int linha = m.localiza(u("4711"), 1, u("A"));
    // Stops here when the row is missing, since the cells below are read at this index.
    ASSERT_GE(linha, 0);
    // Today is fixed on the instalment's due date, so the colour expected below does not depend on
    // the day the test runs.
    m.defineHoje(QDate(2024, 3, 31));
    EXPECT_EQ(m.data(m.index(linha, m.colunaCampo(u("Saldo")))).toString(), u("50,00"));
    EXPECT_EQ(m.data(m.index(linha, m.colunaCampo(u("Vencimento")))).toString(), u("31/03/2024"));
    EXPECT_EQ(m.data(m.index(linha, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
    // Launch and status exist but belong to creditor 1, so the lookup has to match the creditor
    // too and gives -1.
    EXPECT_EQ(m.localiza(u("4711"), 2, u("A")), -1);
}

} // namespace
