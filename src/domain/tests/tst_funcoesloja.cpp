// The one-row look-ups about the domain's tables and the day's promotion switch.
#include "domain/loja/AvisosLoja.h"
#include "domain/loja/FuncoesLoja.h"
#include "frame/data/DModulo.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/data/FuncoesBanco.h"
#include "frame/session/EstadoLogin.h"
#include "TesteBanco.h"
#include "TesteModulo.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

#include <QFile>

using namespace zv::teste;

// Checks the domain's small database look-ups, the promotion switch and the ingredient cost update
// by running them against a test database. Each test inserts its own rows with plain SQL, calls
// the function under test, and compares the answer or reads the tables back. The fixture supplies
// the SQL shortcuts and a reader for the error log, because some functions report a database
// failure there instead of throwing. Expected answers depend on rows inserted earlier in the same
// test, so the order of statements matters.
class ConsultasLoja : public TesteModulo {
protected:
    void SetUp() override
    {
        TesteModulo::SetUp();
    }
    void TearDown() override
    {
        // The ingredient cost test stores a company name in the login state, which outlives the
        // test body. Clearing it here keeps that name from deciding the result of a later test.
        EstadoLogin().limpaConfiguracao();
        TesteModulo::TearDown();
    }
    void sql(const QString& comando, zv::db::Parametros p = {}) { zv::db::executa(db(), comando, p); }
    QVariant um(const QString& comando, zv::db::Parametros p = {}) { return zv::db::escalar(db(), comando, p); }
    // A log that cannot be opened reads as an empty text, so a check that looks for an entry fails
    // plainly instead of stopping the test.
    QString logErros() const
    {
        QFile f(CaminhoLogErro());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Writes only the Pessoa row. A test that needs a nickname must add the P_Fisica or P_Juridica
    // row itself, and leaving it out is how the case without a nickname is made.
    void pessoa(int codigo, const char* nome, const char* ser)
    {
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser) VALUES (:c, :n, :s)"),
            {{"c", codigo}, {"n", QString::fromUtf8(nome)}, {"s", QString::fromUtf8(ser)}});
    }
};

TEST_F(ConsultasLoja, Pessoas)
{
    pessoa(1, "José da Silva", "F");
    pessoa(2, "Comércio Ltda", "J");
    pessoa(3, "Sem apelido", "F");
    sql(QStringLiteral("INSERT INTO P_Fisica (cdPessoa, dsNaturalidade) VALUES (1, 'Zé')"));
    sql(QStringLiteral("INSERT INTO P_Juridica (cdPessoa, nmContato) VALUES (2, 'Sr. Carlos')"));
    EXPECT_TRUE(EhPessoaFisica(1));
    EXPECT_FALSE(EhPessoaFisica(2));
    // An unknown code answers false just as a company does, so false alone does not prove that the
    // person exists.
    EXPECT_FALSE(EhPessoaFisica(99));
    EXPECT_EQ(NomePessoa(2), QStringLiteral("Comércio Ltda"));
    EXPECT_EQ(NomePessoa(99), QString());
    // The nickname comes from a different table and column by kind of person: dsNaturalidade in
    // P_Fisica for person 1, nmContato in P_Juridica for person 2. Person 3 has neither row and
    // gives an empty text.
    EXPECT_EQ(ApelidoPessoa(1), QStringLiteral("Zé"));
    EXPECT_EQ(ApelidoPessoa(2), QStringLiteral("Sr. Carlos"));
    EXPECT_EQ(ApelidoPessoa(3), QString());
}

TEST_F(ConsultasLoja, Produtos)
{
    pessoa(50, "Fábrica Boa", "J");
    sql(QStringLiteral("INSERT INTO Unidade (dsUnidade, fracionado) VALUES ('KG', 0), ('UN', 1)"));
    // Product 17 is complete, 18 has a NULL manufacturer, and 19 names a unit and a person that
    // have no rows, so missing links are covered as well as missing values.
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsUnidade, cdPessoa_1) VALUES "
                       "(17, 'Queijo', 'KG', 50), (18, 'Caneta', 'UN', NULL), (19, 'Avulso', 'ZZ', 99)"));
    EXPECT_EQ(NomeProduto(QStringLiteral("17")), QStringLiteral("Queijo"));
    // The product code arrives as text: blanks around it are ignored, and a text that is no number
    // finds nothing instead of raising an error.
    EXPECT_EQ(NomeProduto(QStringLiteral(" 18 ")), QStringLiteral("Caneta"));
    EXPECT_EQ(NomeProduto(QStringLiteral("abc")), QString());
    EXPECT_EQ(NomeProduto(QStringLiteral("99")), QString());
    // The two defaults differ: an empty product code answers false, while a product whose unit is
    // not registered answers true. For a registered unit, fracionado 1 means whole (UN) and 0
    // means not whole (KG), the reverse of what the column name suggests.
    EXPECT_FALSE(UnidadeInteira(QString()));
    EXPECT_FALSE(UnidadeInteira(QStringLiteral("17")));
    EXPECT_TRUE(UnidadeInteira(QStringLiteral("18")));
    EXPECT_TRUE(UnidadeInteira(QStringLiteral("19"))); // no unit row
    EXPECT_EQ(NomeFabricante(17), QStringLiteral("Fábrica Boa"));
    // A NULL manufacturer and a code that points to no person both end in an empty name.
    EXPECT_EQ(NomeFabricante(18), QString());
    EXPECT_EQ(NomeFabricante(19), QString());
}

TEST_F(ConsultasLoja, OrcamentosEObjetos)
{
    EXPECT_FALSE(ExisteOrcamentoComObjeto());
    sql(QStringLiteral("INSERT INTO Orcamento (nrOrcamento, nrObjeto) VALUES (1, 0)"));
    // A quote with nrObjeto 0 has no object, so the mere presence of a row, or a non-NULL number,
    // must not count.
    EXPECT_FALSE(ExisteOrcamentoComObjeto());
    EXPECT_EQ(NumeroSerieObjetoOrcamento(1), QString());
    sql(QStringLiteral("INSERT INTO Objeto (nrObjeto, dsNumSeriePlaca) VALUES (5, 'ABC-1234')"));
    sql(QStringLiteral("INSERT INTO Orcamento (nrOrcamento, nrObjeto) VALUES (2, 5)"));
    EXPECT_TRUE(ExisteOrcamentoComObjeto());
    EXPECT_EQ(NumeroSerieObjetoOrcamento(2), QStringLiteral("ABC-1234"));
    EXPECT_EQ(NumeroSerieObjetoOrcamento(3), QString());
}

TEST_F(ConsultasLoja, TurnoAtualOperador)
{
    const QDate hoje(2026, 3, 16);
    // Shift 2 goes in before shift 1, so the answer 2 for today cannot come from taking the last
    // row inserted. Yesterday's shift 3 is higher than both and would show up if the date were not
    // filtered.
    for (const auto& [p, d, t] : {std::tuple{7, hoje, 2}, {7, hoje, 1}, {7, hoje.addDays(-1), 3}, {8, hoje, 1}})
        sql(QStringLiteral("INSERT INTO AbreCupom (cdPessoa, dtCaixa, cdTurno, dsStatus) VALUES (:p, :d, :t, 'A')"),
            {{"p", p}, {"d", d}, {"t", t}});
    EXPECT_EQ(TurnoAtualOperador(QStringLiteral("7"), hoje), QStringLiteral("2"));
    EXPECT_EQ(TurnoAtualOperador(QStringLiteral("7"), hoje.addDays(-1)), QStringLiteral("3"));
    // With no cash day opened, the answer is shift "1", both for a known operator on another day
    // and for an unknown operator. An operator code that is no number gives an empty text instead.
    EXPECT_EQ(TurnoAtualOperador(QStringLiteral("7"), hoje.addDays(1)), QStringLiteral("1"));
    EXPECT_EQ(TurnoAtualOperador(QStringLiteral("9"), hoje), QStringLiteral("1"));
    EXPECT_EQ(TurnoAtualOperador(QStringLiteral("x"), hoje), QString());
    // A cash day stored with a time (SQLite keeps one) is still that day.
    sql(QStringLiteral("INSERT INTO AbreCupom (cdPessoa, dtCaixa, cdTurno, dsStatus) VALUES (10, :d, 4, 'A')"),
        {{"d", QDateTime(hoje, QTime(8, 15))}});
    EXPECT_EQ(TurnoAtualOperador(QStringLiteral("10"), hoje), QStringLiteral("4"));
    // The stored 08:15 must not spill into the next day, which still gets the default shift.
    EXPECT_EQ(TurnoAtualOperador(QStringLiteral("10"), hoje.addDays(1)), QStringLiteral("1"));

    // With the table hidden the query fails. The caller then gets an empty text, distinct from the
    // default "1", and the cause is found only in the log.
    escondeTabela(QStringLiteral("AbreCupom"));
    EXPECT_EQ(TurnoAtualOperador(QStringLiteral("7"), hoje), QString());
    EXPECT_TRUE(logErros().contains(QStringLiteral("Funcoes.TurnoAtualOperador")));
}

TEST_F(ConsultasLoja, AtualizaPromocoes)
{
    const QDate hoje(2026, 3, 16);
    struct Item {
        int produto;
        QDate inicio, fim;
        const char* promocao;
    };
    // Both ends of the period are inclusive. With today at 16 March, product 4 (13 to 16 March) is
    // still on and product 1 (6 to 15 March) is over.
    const std::vector<Item> itens = {
        {1, hoje.addDays(-10), hoje.addDays(-1), "S"}, // ended yesterday: off, dates and prices cleared
        {2, hoje, hoje.addDays(5), "N"},               // starts today: on
        {3, hoje.addDays(1), hoje.addDays(5), "N"},    // starts tomorrow: stays off
        {4, hoje.addDays(-3), hoje, "S"},              // ends today: still on
    };
    for (const Item& i : itens)
        sql(QStringLiteral("INSERT INTO ItePromocao (cdProduto, vlPreco, vlAtacado, dtInicio, dtFim, dsPromocao) "
                           "VALUES (:c, 9.9, 8.8, :i, :f, :p)"),
            {{"c", i.produto}, {"i", i.inicio}, {"f", i.fim}, {"p", QString::fromUtf8(i.promocao)}});
    // Starts today with a time stored in its dates (SQLite keeps one): on, as on PostgreSQL.
    sql(QStringLiteral("INSERT INTO ItePromocao (cdProduto, vlPreco, vlAtacado, dtInicio, dtFim, dsPromocao) "
                       "VALUES (5, 9.9, 8.8, :i, :f, 'N')"),
        {{"i", QDateTime(hoje, QTime(9, 0))}, {"f", QDateTime(hoje.addDays(2), QTime(18, 0))}});
    AtualizaPromocoes(hoje);
    zv::db::Consulta q(db(), QStringLiteral("SELECT cdProduto, dsPromocao, dtInicio, dtFim, vlPreco, vlAtacado FROM ItePromocao "
                                            "ORDER BY cdProduto"));
    q.executa();
    // The query orders by product code, so position 0 holds product 1 and position 4 holds product
    // 5. Comparing the whole list also proves that no row was removed.
    std::vector<QString> estados;
    while (q.proxima()) {
        estados.push_back(q.valor(QStringLiteral("dsPromocao")).toString());
        if (q.valor(QStringLiteral("cdProduto")).toInt() == 1) {
            EXPECT_TRUE(q.valor(QStringLiteral("dtInicio")).isNull());
            EXPECT_TRUE(q.valor(QStringLiteral("dtFim")).isNull());
            // A NULL converts to 0 as well, so these two checks accept either a zero or a NULL
            // price.
            EXPECT_EQ(q.valor(QStringLiteral("vlPreco")).toDouble(), 0.0);
            EXPECT_EQ(q.valor(QStringLiteral("vlAtacado")).toDouble(), 0.0);
        } else {
            // Product 3 is off too but keeps its price: only a promotion that has ended is
            // cleared, not one still to start.
            EXPECT_EQ(q.valor(QStringLiteral("vlPreco")).toDouble(), 9.9);
        }
    }
    EXPECT_EQ(estados, (std::vector<QString>{"N", "S", "N", "S", "S"}));
}

// The retail promotion ends while the wholesale one runs on: its wholesale price stays; a wholesale
// promotion that is over (or none) loses it with the retail one.
TEST_F(ConsultasLoja, FimDaPromocaoDoVarejoGuardaOAtacadoQueSegue)
{
    const QDate hoje(2026, 3, 16);
    struct Item {
        int produto;
        QVariant fimAtacado;
        const char* promocaoAtacado;
        double atacado;
    };
    const Item itens[] = {
        {1, hoje.addDays(10), "S", 8.8}, // wholesale runs on: kept
        {2, hoje, "S", 8.8},             // wholesale ends today: kept
        {3, hoje.addDays(-2), "S", 0},   // wholesale over too: cleared
        {4, QVariant(), "N", 0},         // no wholesale promotion: cleared
    };
    // Every row has the same retail promotion, 6 to 15 March and so over, which leaves the
    // wholesale dates and switch as the only cause of a different result. A missing wholesale end
    // is bound as a NULL of date type.
    for (const Item& i : itens)
        sql(QStringLiteral("INSERT INTO ItePromocao (cdProduto, vlPreco, vlAtacado, dtInicio, dtFim, dsPromocao, "
                           "dtInicioAtacado, dtFimAtacado, dsPromocaoAtacado) "
                           "VALUES (:c, 9.9, 8.8, :i, :f, 'S', :ia, :fa, :pa)"),
            {{"c", i.produto}, {"i", hoje.addDays(-10)}, {"f", hoje.addDays(-1)}, {"ia", hoje.addDays(-10)},
             {"fa", i.fimAtacado.isValid() ? i.fimAtacado : QVariant(QMetaType(QMetaType::QDate))},
             {"pa", QString::fromUtf8(i.promocaoAtacado)}});
    AtualizaPromocoes(hoje);
    for (const Item& i : itens) {
        SCOPED_TRACE(i.produto);
        EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT vlAtacado FROM ItePromocao WHERE cdProduto = :c"), {{"c", i.produto}}).toDouble(),
                         i.atacado);
        EXPECT_EQ(um(QStringLiteral("SELECT dsPromocao FROM ItePromocao WHERE cdProduto = :c"), {{"c", i.produto}}).toString(),
                  QStringLiteral("N"));
    }
}

TEST_F(ConsultasLoja, AtualizaPromocoesComFalhaVaiParaOLog)
{
    escondeTabela(QStringLiteral("ItePromocao"));
    // The failure must stay inside the call: the caller sees no exception and the log entry is the
    // only trace.
    EXPECT_NO_THROW(AtualizaPromocoes(QDate(2026, 3, 16)));
    EXPECT_TRUE(logErros().contains(QStringLiteral("Funcoes.AtualizaPromocoes")));
    // The connection is usable afterwards (no transaction left open).
    EXPECT_EQ(DataServidor(), QStringLiteral("16/03/2026"));
    // PostgreSQL refuses further statements in a transaction after one fails, so the failed update
    // has to be rolled back before the call returns.
    EXPECT_FALSE(zv::db::Transacao::aberta(db()));
}

TEST_F(ConsultasLoja, PossuiNotaNoMes)
{
    // The type's status decides which date places an invoice in the month: the issue date for 'C',
    // Dt_Efefiva_E_S for 'D'. So L3, issued on 28 February, does not count despite its 5 March
    // effective date, and L5, issued in March but effective on 1 April, does not either.
    sql(QStringLiteral("INSERT INTO TpLancto (cdTipo, dsStatus) VALUES (1, 'C'), (2, 'D')"));
    struct Nota {
        const char* lancamento;
        int pessoa;
        const char* modelo;
        int tipo;
        QDate emissao, efetiva;
    };
    const QDate nula;
    const std::vector<Nota> notas = {
        {"L1", 1, "55", 1, QDate(2026, 3, 31), nula},               // issued on the month's last day
        {"L2", 2, "65", 2, QDate(2026, 2, 20), QDate(2026, 3, 1)},  // received on its first day
        {"L3", 3, "55", 1, QDate(2026, 2, 28), QDate(2026, 3, 5)},  // issued last month
        {"L4", 4, "01", 1, QDate(2026, 3, 10), nula},               // not an electronic invoice
        {"L5", 5, "55", 2, QDate(2026, 3, 10), QDate(2026, 4, 1)},  // received next month
    };
    for (const Nota& n : notas)
        sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dsModelo, cdTipo, dtEmissao, Dt_Efefiva_E_S) "
                           "VALUES (:l, :p, 'A', :m, :t, :e, :f)"),
            {{"l", QString::fromUtf8(n.lancamento)}, {"p", n.pessoa}, {"m", QString::fromUtf8(n.modelo)}, {"t", n.tipo},
             {"e", n.emissao}, {"f", n.efetiva.isValid() ? QVariant(n.efetiva) : QVariant(QMetaType::fromType<QDate>())}});
    // The call takes no date; the expected answers hold for March 2026. Person 6 has no launch at
    // all.
    EXPECT_TRUE(PossuiNotaNoMes(1));
    EXPECT_TRUE(PossuiNotaNoMes(2));
    EXPECT_FALSE(PossuiNotaNoMes(3));
    EXPECT_FALSE(PossuiNotaNoMes(4));
    EXPECT_FALSE(PossuiNotaNoMes(5));
    EXPECT_FALSE(PossuiNotaNoMes(6));

    // A launch written with a moment (the afternoon of the month's last day) still counts: the
    // month is a whole-day range on both engines.
    sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dsModelo, cdTipo, dtEmissao, Dt_Efefiva_E_S) "
                       "VALUES ('L7', 7, 'A', '55', 1, :e, :f), ('L8', 8, 'A', '65', 2, :e2, :f2)"),
        {{"e", QDateTime(QDate(2026, 3, 31), QTime(14, 30))}, {"f", QVariant(QMetaType::fromType<QDate>())},
         {"e2", QDate(2026, 3, 2)}, {"f2", QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59))}});
    // An upper limit of "up to 31 March" would compare with midnight and lose both rows, at 14:30
    // and at 23:59:59.
    EXPECT_TRUE(PossuiNotaNoMes(7));
    EXPECT_TRUE(PossuiNotaNoMes(8));
}

TEST_F(ConsultasLoja, VerificaProgramaInstalado)
{
    EXPECT_FALSE(VerificaProgramaInstalado(stringConexao()));
    EXPECT_TRUE(mensagens().registros().empty());
    sql(QStringLiteral("INSERT INTO ProgramasQuillon (cdSistema) VALUES (13)"));
    EXPECT_TRUE(VerificaProgramaInstalado(stringConexao()));
    // Must be an ASSERT, since the next lines read the first message and would index an empty
    // list.
    ASSERT_EQ(mensagens().registros().size(), 1u);
    EXPECT_EQ(mensagens().registros()[0].tipo, zv::Mensagens::Tipo::Aviso);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Para ter acesso a essa funcionalidade, execute o software Tessaro."));
    // The connection name must be gone from Qt's registry after the call; one left behind would
    // clash with the next call that registers the same name.
    EXPECT_FALSE(QSqlDatabase::contains(QStringLiteral("VerificaProgramaInstalado")));
}

TEST_F(ConsultasLoja, AtualizaCustoIngredientes)
{
    // The ingredients carry their cost in nrCustoAquisicao and have vlCompra 0, so a total built
    // from the wrong column would come out as 0.
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, nrCustoAquisicao, vlCompra) VALUES "
                       "(100, 'Pão', 0, 1), (101, 'Farinha', 2.5, 0), (102, 'Fermento', 1.25, 0)"));
    sql(QStringLiteral("INSERT INTO Formula (cdProduto, cdProdFormula, nrQtd) VALUES (100, 101, 2), (100, 102, 0.5)"));
    // Reads the current and the previous purchase price together, so one comparison shows whether
    // a call wrote either of them.
    auto compra = [&] {
        return std::pair{um(QStringLiteral("SELECT vlCompra FROM Produto WHERE cdProduto = 100")).toDouble(),
                         um(QStringLiteral("SELECT vlCompra_Antes FROM Produto WHERE cdProduto = 100")).toDouble()};
    };

    // Off unless the store is the one set up for it, and only in mode 1.
    EstadoLogin().defineConfiguracao(QStringLiteral("nmEmpresa"), QStringLiteral("Padaria Trigo"));
    EXPECT_EQ(AtualizaCustoIngredientes(100, QStringLiteral("KG"), 1, 3.456, 4, 2), 0.0);
    // The configured name differs from the login's in case only, and the calls below still accept
    // it as the same store.
    GravaIniQuillon(QStringLiteral("CUSTOINGREDIENTES"), QStringLiteral("EMPRESA"), QStringLiteral("PADARIA TRIGO"));
    EXPECT_EQ(AtualizaCustoIngredientes(100, QStringLiteral("KG"), 0, 3.456, 4, 2), 0.0);
    // Neither refused call may touch the product: a result of 0 means that nothing was calculated
    // or stored.
    EXPECT_EQ(compra(), (std::pair{1.0, 0.0}));

    // 2 x 2,5 + 0,5 x 1,25 = 5,625; by the unit: x 2 / 4 = 2,8125, stored as 2,81.
    EXPECT_DOUBLE_EQ(AtualizaCustoIngredientes(100, QStringLiteral("KG"), 1, 3.456, 4, 2), 2.8125);
    // The return value keeps all its decimals while the stored prices are rounded to two: 2.8125
    // becomes 2.81, and the 3.456 passed in becomes the previous price, 3.46.
    EXPECT_EQ(compra(), (std::pair{2.81, 3.46}));
    // "UND": the plain cost, which changes nothing.
    EXPECT_DOUBLE_EQ(AtualizaCustoIngredientes(100, QStringLiteral("UND"), 1, 9, 4, 2), 5.625);
    EXPECT_EQ(compra(), (std::pair{2.81, 3.46}));
    // The fifth argument is the divisor, so 0 raises an error before anything is written. The 9
    // passed here would otherwise appear as the previous price.
    EXPECT_THROW(AtualizaCustoIngredientes(100, QStringLiteral("KG"), 1, 9, 0, 2), zv::Erro);
    EXPECT_EQ(compra(), (std::pair{2.81, 3.46}));
}
