/*
 * Checks what a change of tax regime does to the database: product tax codes and margins, PIS and
 * COFINS rates, customer exemption flags, the event log and the messages returned. A pair of
 * regimes, given as items 0 to 3, becomes a sequence of lettered blocks, and the tests follow the
 * effect of those blocks through aplicaTroca. The fixture seeds tables with small known rows and
 * reads them back, keeping NULL apart from empty text and zero. Later tests check that the switch
 * stays inside the caller's transaction, and cover two stock routines that are called apart from
 * the blocks.
 */
#include "admin/configuracao/RegimeTributario.h"

#include "TesteBanco.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

#include <QStringList>
#include <QVariant>
#include <gtest/gtest.h>
#include <optional>
#include <tuple>

namespace rt = zv::admin::regime;

namespace {

// Expected in both dsPIS and dsCOFINS once block A or block E has run. The comparison is by exact
// text, so a change of a single letter on either side fails the test.
const QString OUTRAS = QStringLiteral("99 - Outras Operaçõe");
// Expected description when block C or D runs on a switch out of S or E. The same blocks coming
// from N or R leave the descriptions as they were.
const QString TRIBUTAVEL = QStringLiteral(
    "01 - OPERAÇÃO TRIBUTÁVEL - BASE DE CÁLCULO = VALOR DA OPERAÇÃO ALÍQUOTA NORMAL(CUMULATIVO/NÃO CUMULATIVO)");

// The values are the item numbers that itemDaLetra returns and that blocos and aplicaTroca take as
// plain ints. They also index the rows and columns of the block table below, so their order cannot
// change alone.
enum Item { N = 0, S = 1, R = 2, E = 3 };

class Regime : public zv::teste::TesteBanco {
protected:
    void sql(const QString& comando, zv::db::Parametros valores = {}) { zv::db::executa(db(), comando, valores); }
    QVariant um(const QString& consulta, zv::db::Parametros valores = {})
    {
        return zv::db::escalar(db(), consulta, valores);
    }

    // The second quantity is seeded one higher than the first, so a quantity of 5 gives nrQtdReal
    // 5 and nrQtdContab 6. A test can then tell whether one column was copied over the other. A
    // default-constructed cst or tipoItem stands for NULL.
    void produto(int cd, const QVariant& cst, double mva = 0, const QVariant& tipoItem = {}, double qtd = 0)
    {
        sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsSituacaoTributaria, MVAST, dsTIPO_ITEM, "
                           "nrQtdReal, nrQtdContab) VALUES (:cd, :nm, :cst, :mva, :tipo, :real, :contab)"),
            {{"cd", cd}, {"nm", QStringLiteral("PRODUTO %1").arg(cd)}, {"cst", cst}, {"mva", mva},
             {"tipo", tipoItem}, {"real", qtd}, {"contab", qtd + 1}});
    }
    // Answers the raw QVariant, not a string, because callers must tell a NULL code from an empty
    // one.
    QVariant cst(int cd)
    {
        return um(QStringLiteral("SELECT dsSituacaoTributaria FROM Produto WHERE cdProduto = :cd"), {{"cd", cd}});
    }

    // Classification 1 taxed, 2 untaxed (rate 0), 3 without a rate.
    void classificacoes()
    {
        // Row 1 has the total 5 as PIS 1 plus COFINS 4, figures that no block writes, so an
        // untouched row is recognisable. Rows 2 and 3 separate a zero rate from a missing one. The
        // array semeadas in the classification test repeats these values and has to change
        // together with them.
        sql(QStringLiteral("INSERT INTO ClFiscal (cdCodigo, vlTaxa, nrPIS, nrCOFINS, dsPIS, dsCOFINS) VALUES "
                           "(1, 5, 1, 4, 'P1', 'C1'), (2, 0, 0, 0, 'P2', 'C2'), (3, NULL, NULL, NULL, 'P3', 'C3')"));
    }
    // The field order is the column order of the SELECT in clFiscal and of the initialisers in
    // semeadas, since both fill the struct by position.
    struct LinhaClFiscal {
        QVariant vlTaxa, nrPIS, nrCOFINS, dsPIS, dsCOFINS;
    };
    LinhaClFiscal clFiscal(int cd)
    {
        zv::db::Consulta q(db(), QStringLiteral("SELECT vlTaxa, nrPIS, nrCOFINS, dsPIS, dsCOFINS FROM ClFiscal "
                                                "WHERE cdCodigo = :cd"));
        q.executa({{"cd", cd}});
        // A missing row is recorded as a failure but does not stop the helper: the fatal ASSERT
        // macros of GoogleTest only work in functions returning void.
        EXPECT_TRUE(q.proxima());
        return {q.valor(0), q.valor(1), q.valor(2), q.valor(3), q.valor(4)};
    }

    void clientesIsentos()
    {
        // Customer 3 has no flag at all, so a check for zero on every customer also proves that
        // the update reaches NULL rows.
        sql(QStringLiteral("INSERT INTO Cliente (cdPessoa, DSISENTO) VALUES (1, 1), (2, 1), (3, NULL)"));
    }

    QStringList eventos()
    {
        // Sorting by sequence number makes a comparison of the list check the order in which the
        // events were written as well as their texts.
        zv::db::Consulta q(db(), QStringLiteral("SELECT dsEvento FROM LogEventos ORDER BY cdSequencial"));
        q.executa();
        QStringList r;
        while (q.proxima())
            r << q.valor(0).toString();
        return r;
    }

    // Everything a switch may touch, as one text, to compare before and after.
    QString retrato()
    {
        QStringList partes;
        for (const QString& consulta :
             {QStringLiteral("SELECT cdProduto, dsSituacaoTributaria, MVAST FROM Produto ORDER BY cdProduto"),
              QStringLiteral("SELECT cdCodigo, vlTaxa, nrPIS, nrCOFINS, dsPIS, dsCOFINS FROM ClFiscal ORDER BY cdCodigo"),
              QStringLiteral("SELECT cdPessoa, DSISENTO FROM Cliente ORDER BY cdPessoa"),
              QStringLiteral("SELECT cdConfiguracao, tpEmpresa FROM Configuracao ORDER BY cdConfiguracao"),
              QStringLiteral("SELECT cdSequencial, dsEvento FROM LogEventos ORDER BY cdSequencial")}) {
            zv::db::Consulta q(db(), consulta);
            q.executa();
            while (q.proxima()) {
                QStringList linha;
                // NULL gets a mark of its own, because toString would give the same empty text for
                // NULL and for an empty string, and a change from one to the other would go
                // unnoticed. The "--" after each query keeps the rows of one table from being read
                // as rows of the next.
                for (int i = 0; i < q.registro().count(); ++i)
                    linha << (q.valor(i).isNull() ? QStringLiteral("∅") : q.valor(i).toString());
                partes << linha.join(QLatin1Char('|'));
            }
            partes << QStringLiteral("--");
        }
        return partes.join(QLatin1Char('\n'));
    }
};

// An empty list gives an empty string, which is how the block table writes a pair of regimes with
// nothing to do.
QString texto(const QList<QChar>& blocos)
{
    QString r;
    for (QChar c : blocos)
        r += c;
    return r;
}

} // namespace

TEST_F(Regime, LetrasItensELegendas)
{
    struct Caso {
        const char* letra;
        int item;
        const char* legenda;
    };
    for (const Caso& c : {Caso{"N", 0, "Lucro Presumido"}, Caso{"S", 1, "Simples Nacional"},
                          Caso{"R", 2, "Lucro Real"}, Caso{"E", 3, "Simples Nac c/ Excesso de Rec Bruta"}}) {
        EXPECT_EQ(rt::itemDaLetra(QString::fromLatin1(c.letra)), c.item) << c.letra;
        EXPECT_EQ(rt::letraDoItem(c.item), QString::fromLatin1(c.letra)) << c.item;
        EXPECT_EQ(rt::legendaDoItem(c.item), QString::fromUtf8(c.legenda)) << c.item;
    }
    // The lookup is exact: a lower-case "s" or a doubled "SS" is not the letter S and falls back
    // to item 0, as an empty string does.
    for (const QString& outra : {QString(), QStringLiteral("X"), QStringLiteral("s"), QStringLiteral("SS")})
        EXPECT_EQ(rt::itemDaLetra(outra), 0) << "letra desconhecida conta como Lucro Presumido: " << outra.toStdString();
}

// The regime chosen decides the main block: D for N, A for S, C for R, E for E. Leaving S puts B
// in front, so S to R gives "BC" while N to R gives only "C". The order of the letters is compared
// too, and the diagonal is empty.
TEST_F(Regime, BlocosDeCadaTroca)
{
    // Rows: regime in force; columns: regime chosen (N, S, R, E).
    const char* tabela[4][4] = {
        /* N */ {"", "A", "C", "E"},
        /* S */ {"BD", "", "BC", "BE"},
        /* R */ {"D", "A", "", "E"},
        /* E */ {"D", "A", "C", ""},
    };
    for (int v = 0; v < 4; ++v)
        for (int t = 0; t < 4; ++t)
            EXPECT_EQ(texto(rt::blocos(v, t)), QString::fromLatin1(tabela[v][t])) << "de " << v << " para " << t;
    // A radio group without a choice changes nothing.
    for (auto [v, t] : {std::pair{0, -1}, std::pair{1, 4}, std::pair{-1, 1}})
        EXPECT_TRUE(rt::blocos(v, t).isEmpty()) << v << " -> " << t;
}

// The first digit survives in both directions. Towards S, a code ending in 60 becomes the digit
// plus 500 ("260" gives "2500") and any other becomes the digit plus 102, so "061" gives "0102".
// On the way back 500 becomes 60 and the rest become 00: "2103" gives "200". The mapping loses
// detail, since "210" goes to "2102" and would return as "200". NULL and empty codes stay as they
// are.
TEST_F(Regime, CstMantemODigitoDeOrigemNasDuasDirecoes)
{
    struct Caso {
        QVariant antes;
        QVariant depois;
    };
    const QVariant nulo;
    // To Simples Nacional (block A).
    const QList<Caso> paraSimples = {
        {QStringLiteral("060"), QStringLiteral("0500")}, {QStringLiteral("160"), QStringLiteral("1500")},
        {QStringLiteral("260"), QStringLiteral("2500")}, {QStringLiteral("360"), QStringLiteral("3500")},
        {QStringLiteral("860"), QStringLiteral("8500")}, {QStringLiteral("000"), QStringLiteral("0102")},
        {QStringLiteral("100"), QStringLiteral("1102")}, {QStringLiteral("210"), QStringLiteral("2102")},
        {QStringLiteral("340"), QStringLiteral("3102")}, {QStringLiteral("870"), QStringLiteral("8102")},
        {QStringLiteral("061"), QStringLiteral("0102")}, {nulo, nulo},
        {QStringLiteral(""), QStringLiteral("")},
    };
    // Back to a normal regime (block B).
    const QList<Caso> doSimples = {
        {QStringLiteral("0500"), QStringLiteral("060")}, {QStringLiteral("1500"), QStringLiteral("160")},
        {QStringLiteral("2500"), QStringLiteral("260")}, {QStringLiteral("3500"), QStringLiteral("360")},
        {QStringLiteral("8500"), QStringLiteral("860")}, {QStringLiteral("0102"), QStringLiteral("000")},
        {QStringLiteral("1102"), QStringLiteral("100")}, {QStringLiteral("2103"), QStringLiteral("200")},
        {QStringLiteral("3900"), QStringLiteral("300")}, {QStringLiteral("0501"), QStringLiteral("000")},
        {nulo, nulo},
        {QStringLiteral(""), QStringLiteral("")},
    };
    struct Troca {
        int v, t;
        const QList<Caso>* casos;
    };
    // The three switches into S share one table because all run block A. The three out of S share
    // the other: B runs first, and whichever of D, C or E follows must leave the product codes as
    // B wrote them.
    for (const Troca& troca : {Troca{N, S, &paraSimples}, Troca{R, S, &paraSimples}, Troca{E, S, &paraSimples},
                               Troca{S, N, &doSimples}, Troca{S, R, &doSimples}, Troca{S, E, &doSimples}}) {
        // Product codes start again at 1 for each switch, so the rows of the previous one have to
        // go first.
        sql(QStringLiteral("DELETE FROM Produto"));
        // Every product starts with a margin of 35.5, so a zero found afterwards comes from the
        // switch and not from the seed.
        for (int i = 0; i < troca.casos->size(); ++i)
            produto(i + 1, (*troca.casos)[i].antes, 35.5);
        rt::aplicaTroca(db(), troca.v, troca.t, QStringLiteral("7"));
        for (int i = 0; i < troca.casos->size(); ++i) {
            const Caso& c = (*troca.casos)[i];
            const QVariant lido = cst(i + 1);
            // Null state is compared separately, because the text comparison after it would accept
            // an empty string where NULL is expected.
            EXPECT_EQ(lido.isNull(), c.depois.isNull()) << troca.v << "->" << troca.t << " " << c.antes.toString().toStdString();
            EXPECT_EQ(lido.toString(), c.depois.toString())
                << troca.v << "->" << troca.t << " " << c.antes.toString().toStdString();
        }
        // The margin goes to zero on every product, those with retention too.
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Produto WHERE MVAST IS NULL OR MVAST <> 0")).toInt(), 0)
            << troca.v << "->" << troca.t;
    }
}

// Between N and R only the taxed row changes and its descriptions stay. Out of E, or out of S
// where B runs first, blocks C and D reach all three rows and write the description as well.
// Blocks A and E set every row to zero.
TEST_F(Regime, ClassificacoesFiscaisSoTributadasOuTodas)
{
    struct Esperado {
        std::optional<double> vlTaxa, nrPIS, nrCOFINS; // nullopt: as seeded
        const QString* descricao;                       // nullptr: as seeded
    };
    struct Caso {
        int v, t;
        Esperado tributada, semTaxa; // classification 1 (taxed); 2 and 3 (rate 0 / none)
    };
    const Esperado intacta{std::nullopt, std::nullopt, std::nullopt, nullptr};
    // The first figure is the sum of the other two: 1.65 + 7.60 = 9.25 here, and 0.65 + 3.00 =
    // 3.65 for presumido.
    const Esperado real{9.25, 1.65, 7.60, nullptr};
    const Esperado realDescrita{9.25, 1.65, 7.60, &TRIBUTAVEL};
    const Esperado presumido{3.65, 0.65, 3.00, nullptr};
    const Esperado presumidoDescrita{3.65, 0.65, 3.00, &TRIBUTAVEL};
    const Esperado zeradaOutras{0, 0, 0, &OUTRAS};
    const QList<Caso> casos = {
        {N, R, real, intacta},                           // taxed rows only
        {E, R, realDescrita, realDescrita},              // every row
        {S, R, realDescrita, realDescrita},              // B then C
        {R, N, presumido, intacta},                      // taxed rows only
        {E, N, presumidoDescrita, presumidoDescrita},    // every row
        {S, N, presumidoDescrita, presumidoDescrita},    // B then D
        {N, S, zeradaOutras, zeradaOutras},              // A
        {R, E, zeradaOutras, zeradaOutras},              // E
        {S, E, zeradaOutras, zeradaOutras},              // B then E: E's description wins
    };
    const LinhaClFiscal semeadas[] = {
        {5.0, 1.0, 4.0, QStringLiteral("P1"), QStringLiteral("C1")},
        {0.0, 0.0, 0.0, QStringLiteral("P2"), QStringLiteral("C2")},
        {QVariant(), QVariant(), QVariant(), QStringLiteral("P3"), QStringLiteral("C3")},
    };
    for (const Caso& c : casos) {
        // Each case needs fresh rows, since a switch overwrites the rates that decide which rows
        // count as taxed in the next one.
        sql(QStringLiteral("DELETE FROM ClFiscal"));
        classificacoes();
        rt::aplicaTroca(db(), c.v, c.t, QStringLiteral("7"));
        for (int cd = 1; cd <= 3; ++cd) {
            const Esperado& e = cd == 1 ? c.tributada : c.semTaxa;
            const LinhaClFiscal& s = semeadas[cd - 1];
            const LinhaClFiscal l = clFiscal(cd);
            const std::string onde = std::to_string(c.v) + "->" + std::to_string(c.t) + " classificação " + std::to_string(cd);
            auto confere = [&](const QVariant& lido, std::optional<double> esperado, const QVariant& semeado) {
                if (esperado) {
                    EXPECT_DOUBLE_EQ(lido.toDouble(), *esperado) << onde;
                    EXPECT_FALSE(lido.isNull()) << onde;
                } else {
                    EXPECT_EQ(lido.isNull(), semeado.isNull()) << onde;
                    EXPECT_DOUBLE_EQ(lido.toDouble(), semeado.toDouble()) << onde;
                }
            };
            confere(l.vlTaxa, e.vlTaxa, s.vlTaxa);
            confere(l.nrPIS, e.nrPIS, s.nrPIS);
            confere(l.nrCOFINS, e.nrCOFINS, s.nrCOFINS);
            EXPECT_EQ(l.dsPIS.toString(), e.descricao ? *e.descricao : s.dsPIS.toString()) << onde;
            EXPECT_EQ(l.dsCOFINS.toString(), e.descricao ? *e.descricao : s.dsCOFINS.toString()) << onde;
        }
    }
}

TEST_F(Regime, SaidaDoSimplesDoisEventosDuasMensagensEClientesSemIsencao)
{
    clientesIsentos();
    const QStringList msgs = rt::aplicaTroca(db(), S, R, QStringLiteral("7"));

    // Blocks B and C log one event each, in the order they run.
    EXPECT_EQ(eventos(), (QStringList{QStringLiteral("Alteração de Reg. Trib. de Simp. p (Pres. ou Real)"),
                                      QStringLiteral("Alteração de Reg. Trib. de (Simp ou Pres) p Real")}));
    // No ORDER BY is needed, because both events must pass the same checks.
    zv::db::Consulta q(db(), QStringLiteral("SELECT cdOpcao, cdUsuario, dtEvento, hrEvento, vlValor, dsLancamento, "
                                            "dsDocumento FROM LogEventos"));
    q.executa();
    while (q.proxima()) {
        EXPECT_EQ(q.valor(0).toString(), QStringLiteral("14"));
        EXPECT_EQ(q.valor(1).toInt(), 7);
        EXPECT_EQ(zv::db::momentoDe(q.valor(2)).date(), zv::teste::momentoPadrao().date());
        EXPECT_EQ(q.valor(3).toString(), QStringLiteral("10:00:00"));
        EXPECT_EQ(q.valor(4).toDouble(), 0.0);
        // An empty result here accepts NULL as well as empty text.
        EXPECT_TRUE(q.valor(5).toString().isEmpty());
        EXPECT_TRUE(q.valor(6).toString().isEmpty());
    }

    // Fatal on purpose of the indexing below: with fewer than two messages, msgs[0] or msgs[1]
    // would read outside the list.
    ASSERT_EQ(msgs.size(), 2);
    // The messages tell what was done: the margin of every product, retention included, and the
    // origin digit kept.
    EXPECT_TRUE(msgs[0].contains(QStringLiteral("de todos os produtos, inclusive os com Retenção")));
    EXPECT_TRUE(msgs[0].contains(QStringLiteral("mantendo o dígito de origem")));
    EXPECT_FALSE(msgs[0].contains(QStringLiteral("EXCETO")));
    EXPECT_TRUE(msgs[0].endsWith(QStringLiteral("Foi alterado para zero a alíquota para o crédito do Simples, "
                                                "visto que a empresa não pertence mais a esta Tributação.")));
    EXPECT_EQ(msgs[1], QStringLiteral("Foi alterado os campos Pis e Cofins da tabela de Classificação Fiscal para "
                                      "1,65 e 7,60 respectivamente."));

    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Cliente WHERE DSISENTO IS NULL OR DSISENTO <> 0")).toInt(), 0);
}

TEST_F(Regime, MensagensDeCadaBloco)
{
    // The regime in force is an argument and is not read from the configuration row, so these
    // calls need not form a chain: N to S is followed by R to N. Using value(0) turns an empty
    // list into an empty string, which fails the checks without an invalid access.
    const QString a = rt::aplicaTroca(db(), N, S, QStringLiteral("7")).value(0);
    EXPECT_TRUE(a.startsWith(QStringLiteral("Foram alterados os campos Pis e Cofins da tabela de Classificação Fiscal "
                                            "para zero.\n")));
    EXPECT_TRUE(a.contains(QStringLiteral("em todos os produtos, inclusive os com Retenção")));
    EXPECT_TRUE(a.contains(QStringLiteral("mantendo o dígito de origem")));
    EXPECT_FALSE(a.contains(QStringLiteral("EXCETO")));
    EXPECT_EQ(rt::aplicaTroca(db(), R, N, QStringLiteral("7")),
              QStringList{QStringLiteral("Foi alterado os campos Pis e Cofins da tabela de Classificação Fiscal para "
                                         "0,65 e 3,00 respectivamente.")});
    EXPECT_EQ(rt::aplicaTroca(db(), N, E, QStringLiteral("7")),
              QStringList{QStringLiteral("Foi alterado os campos Pis e Cofins da tabela de Classificação Fiscal para "
                                         "0,00 e 0,00 respectivamente.")});
}

TEST_F(Regime, SemTrocaNadaMuda)
{
    produto(1, QStringLiteral("060"), 40);
    classificacoes();
    clientesIsentos();
    // The picture includes the event log, so a switch to the same item that only wrote an event
    // would also fail.
    const QString antes = retrato();
    for (int item = 0; item < 4; ++item)
        EXPECT_TRUE(rt::aplicaTroca(db(), item, item, QStringLiteral("7")).isEmpty());
    EXPECT_EQ(retrato(), antes);
}

// The switch joins the save's transaction: a failure anywhere in it, or the save's own rollback,
// leaves products, classifications, customers, the configuration row and the event log as they were.
TEST_F(Regime, TudoOuNadaNaTransacaoDoChamador)
{
    // In the first ending the switch succeeds and the caller undoes it. In the second it fails
    // inside the caller's transaction. In the third there is no outer transaction, so aplicaTroca
    // has to undo its own finished blocks.
    enum class Fim { DesfeitaPeloChamador, FalhaNoFim, FalhaSemTransacaoDoChamador };
    for (Fim fim : {Fim::DesfeitaPeloChamador, Fim::FalhaNoFim, Fim::FalhaSemTransacaoDoChamador}) {
        const std::string nome = std::to_string(int(fim));
        sql(QStringLiteral("DELETE FROM Produto"));
        sql(QStringLiteral("DELETE FROM ClFiscal"));
        sql(QStringLiteral("DELETE FROM Configuracao"));
        sql(QStringLiteral("DELETE FROM LogEventos"));
        produto(1, QStringLiteral("0500"), 40);
        produto(2, QStringLiteral("1102"), 12);
        classificacoes();
        sql(QStringLiteral("INSERT INTO Configuracao (cdConfiguracao, tpEmpresa) VALUES (1, 'S')"));
        if (fim == Fim::DesfeitaPeloChamador) {
            clientesIsentos();
        } else {
            // The customer update after the blocks fails: blocks B and C have already run.
            trocaTabela(QStringLiteral("Cliente"), QStringLiteral("cdPessoa INTEGER NOT NULL PRIMARY KEY, "
                                                                  "DSISENTO SMALLINT CHECK (DSISENTO <> 0)"));
            // The seeds satisfy the constraint: 1 differs from 0, and a CHECK lets NULL through
            // because its result is unknown. Only the switch's own write of 0 breaks it.
            clientesIsentos();
        }
        // Taken before the transaction opens, so the change of tpEmpresa to 'R' must also be gone
        // at the end.
        const QString antes = retrato();

        if (fim == Fim::FalhaSemTransacaoDoChamador) {
            EXPECT_THROW(rt::aplicaTroca(db(), S, R, QStringLiteral("7")), zv::Erro) << nome;
        } else {
            zv::db::Transacao tr(db());
            sql(QStringLiteral("UPDATE Configuracao SET tpEmpresa = 'R'"));
            if (fim == Fim::FalhaNoFim) {
                EXPECT_THROW(rt::aplicaTroca(db(), S, R, QStringLiteral("7")), zv::Erro) << nome;
                EXPECT_THROW(tr.confirma(), zv::Erro) << nome << ": a transação falhou e não pode ser confirmada";
            } else {
                EXPECT_EQ(rt::aplicaTroca(db(), S, R, QStringLiteral("7")).size(), 2) << nome;
                EXPECT_TRUE(zv::db::Transacao::aberta(db())) << nome << ": a troca não confirma por conta própria";
                // Product 1 started as "0500". Reading "060" inside the open transaction proves
                // that the switch had really written, so the equality checked later is due to the
                // rollback.
                EXPECT_EQ(cst(1).toString(), QStringLiteral("060")) << nome;
                tr.desfaz();
            }
        }
        // By now tr has left its scope, so a transaction that could not be confirmed must have
        // been closed as well.
        EXPECT_FALSE(zv::db::Transacao::aberta(db())) << nome;
        EXPECT_EQ(retrato(), antes) << nome;
    }
}

// Only the exact text "07" matches: "7" and NULL are not taken for it. Product 1 goes from 5 and 6
// to zero in both quantities, and the others keep 5 and 6.
TEST_F(Regime, ZeraEstoqueSoDosProdutosDeConsumo)
{
    produto(1, {}, 0, QStringLiteral("07"), 5);
    produto(2, {}, 0, QStringLiteral("00"), 5);
    produto(3, {}, 0, QStringLiteral("7"), 5);
    produto(4, {}, 0, QVariant(), 5);
    rt::zeraEstoqueConsumo(db());
    for (auto [cd, real, contab] : {std::tuple{1, 0.0, 0.0}, std::tuple{2, 5.0, 6.0}, std::tuple{3, 5.0, 6.0},
                                    std::tuple{4, 5.0, 6.0}}) {
        EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtdReal FROM Produto WHERE cdProduto = :cd"), {{"cd", cd}}).toDouble(), real) << cd;
        EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtdContab FROM Produto WHERE cdProduto = :cd"), {{"cd", cd}}).toDouble(), contab) << cd;
    }
}

TEST_F(Regime, TravaDeEstoqueConformeORamo)
{
    struct Caso {
        QVariant ramo;
        const char* campo10;
    };
    for (const Caso& c : {Caso{QStringLiteral("O"), "N"}, Caso{QStringLiteral("A"), "N"},
                          Caso{QStringLiteral("D"), "N"}, Caso{QStringLiteral("H"), "S"}, Caso{QVariant(), "N"}}) {
        sql(QStringLiteral("DELETE FROM Configuracao"));
        sql(QStringLiteral("INSERT INTO Configuracao (cdConfiguracao, Campo_8, Campo_10) VALUES (1, :ramo, 'S')"),
            {{"ramo", c.ramo}});
        // What the save does after updating the configuration row.
        const QString ramo = rt::PegaRamoAtividade(db());
        EXPECT_EQ(ramo, c.ramo.toString());
        // The choice is the caller's, not BloqueiaAlteracaoEstoque's. A NULL in Campo_8 arrives as
        // an empty string, which is not "H", so Campo_10 goes from 'S' to 'N' in that case too.
        if (ramo != QLatin1String("H"))
            rt::BloqueiaAlteracaoEstoque(db());
        EXPECT_EQ(um(QStringLiteral("SELECT Campo_10 FROM Configuracao")).toString(), QString::fromLatin1(c.campo10))
            << c.ramo.toString().toStdString();
    }
}
