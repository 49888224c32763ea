// Every kind of decimal column written and read back with its C++ type, on both engines.
#include "TesteBanco.h"
#include "platform/core/Currency.h"
#include "frame/data/PassosEsquema.h"
#include "platform/db/Consulta.h"
#include "platform/db/Esquema.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

using namespace zv::teste;

// Adds nothing to TesteBanco; it gives these tests a suite name of their own.
class TiposDecimais : public TesteBanco {};

TEST_F(TiposDecimais, DinheiroExatoEDoublesComoGravados)
{
    using zv::Currency;
    // Amounts are written as Brazilian text, with a comma for decimals and dots for thousands, so
    // no double takes part in building the expected values.
    const auto moeda = [](const char* texto) { return Currency::deTexto(QString::fromUtf8(texto)); };

    // Money: the rows are summed in SQL and the sum read back exactly.
    struct CasoMoeda {
        const char* nome;
        std::vector<Currency> valores;
        Currency soma;
    };
    // The sums are chosen where binary fractions would drift: ten times 0,1 must give exactly 1,
    // and -10,05 + 3,3333 + 6,7167 must give exactly zero.
    const CasoMoeda dinheiro[] = {
        {"0,1 + 0,2", {moeda("0,1"), moeda("0,2")}, moeda("0,3")},
        {"four decimals", {moeda("0,0001"), moeda("1,9999")}, moeda("2")},
        {"negative and positive", {moeda("-10,05"), moeda("3,3333"), moeda("6,7167")}, Currency()},
        {"largest the engines both keep exactly", {moeda("99.999.999.999,9999")}, moeda("99.999.999.999,9999")},
        {"ten times 0,1", std::vector<Currency>(10, moeda("0,1")), moeda("1")},
    };
    // Each case stores its rows under its own cdOpcao. The rows of earlier cases stay in the
    // table, so the SUM has to be limited to that code.
    int opcao = 0;
    for (const CasoMoeda& c : dinheiro) {
        const QString cdOpcao = QString::number(++opcao);
        for (const Currency& v : c.valores)
            zv::db::executa(db(), QStringLiteral("INSERT INTO LogEventos (dsEvento, vlValor, cdOpcao) VALUES ('x', :v, :o)"),
                            {{"v", v.paraVariant()}, {"o", cdOpcao}});
        // The engine does the adding, which tests the column type as well as the round trip of
        // single values.
        const QVariant soma = zv::db::escalar(db(), QStringLiteral("SELECT SUM(vlValor) FROM LogEventos WHERE cdOpcao = :o"),
                                              {{"o", cdOpcao}});
        // Compares the raw values, so a difference in the last decimal place can't be hidden by
        // formatting.
        EXPECT_EQ(Currency::deVariant(soma).bruto(), c.soma.bruto()) << c.nome;
    }
    // A money setting: the credit limit.
    const Currency limite = moeda("1.234,56");
    // There is no WHERE, so the setting is written to whatever rows Configuracao holds; the read
    // below fails if there is none.
    zv::db::executa(db(), QStringLiteral("UPDATE Configuracao SET nrLimiteCredito = :v"), {{"v", limite.paraVariant()}});
    EXPECT_EQ(Currency::deVariant(zv::db::escalar(db(), QStringLiteral("SELECT nrLimiteCredito FROM Configuracao"))), limite);

    // Prices, costs, rates and quantities: doubles, read back as the very double written.
    struct CasoDouble {
        const char* tabela;
        const char* coluna;
        double valor;
    };
    // 0.1 + 0.2 is stored as 0.30000000000000004, so a column that rounded it to 0.3 would fail
    // the comparison.
    const CasoDouble doubles[] = {
        {"Produto", "vlPreco", 12.345678},          // price
        {"Produto", "vlCustoMedio", 0.1 + 0.2},     // cost, not rounded on the way
        {"Produto", "nrMargem", 33.333333333333336}, // rate
        {"Produto", "nrQtdreal", 0.001},             // quantity
        {"Configuracao", "dsPorcDesconto", 1.5},     // setting shown as "1,50"
        {"Configuracao", "NrCustoFixo", 7.25},
        {"Configuracao", "nrMaxQtd", 1000000.125},
    };
    // The row must exist before the loop, since an UPDATE on an empty Produto would change nothing
    // and the read would find no value.
    zv::db::executa(db(), QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto) VALUES (1, 'P')"));
    for (const CasoDouble& c : doubles) {
        const QString tabela = QString::fromLatin1(c.tabela);
        const QString coluna = QString::fromLatin1(c.coluna);
        // Table and column names can't be bound as parameters, so they are put into the text from
        // the fixed list above; the value itself is still bound.
        zv::db::executa(db(), QStringLiteral("UPDATE %1 SET %2 = :v").arg(tabela, coluna), {{"v", c.valor}});
        const QVariant lido = zv::db::escalar(db(), QStringLiteral("SELECT %2 FROM %1").arg(tabela, coluna));
        bool ok = false;
        // Exact equality is intended here: the double read must be the one written, not merely
        // close to it.
        EXPECT_EQ(lido.toDouble(&ok), c.valor) << c.tabela << "." << c.coluna;
        EXPECT_TRUE(ok) << c.tabela << "." << c.coluna;
    }
}

// A database made before the decimal rule: the upgrade step gives its columns the new types once,
// keeping the stored values.
TEST_F(TiposDecimais, PassoDeAtualizacaoConverteUmBancoAntigo)
{
    // Asks the catalogue for a column's type. The names are lowered first because PostgreSQL folds
    // unquoted names to lower case and the catalogue holds them that way.
    const auto tipo = [this](const char* tabela, const char* coluna) {
        return zv::db::escalar(db(), QStringLiteral("SELECT data_type FROM information_schema.columns WHERE table_schema = "
                                                    "current_schema() AND table_name = :t AND column_name = :c"),
                               {{"t", QString::fromLatin1(tabela).toLower()}, {"c", QString::fromLatin1(coluna).toLower()}})
            .toString();
    };
    // Puts the columns back to their older types. Grupo.vlComissao goes the opposite way from the
    // others: it starts as NUMERIC and must end as double precision.
    if (emPostgres()) {
        zv::db::executa(db(), QStringLiteral("ALTER TABLE LogEventos ALTER COLUMN vlValor TYPE DOUBLE PRECISION"));
        zv::db::executa(db(), QStringLiteral("ALTER TABLE Grupo ALTER COLUMN vlComissao TYPE NUMERIC(19,4)"));
        // A database that ran the first step when the price-change record still held doubles.
        zv::db::executa(db(), QStringLiteral("ALTER TABLE AlteracaoPreco ALTER COLUMN vlPrecoVarejoNovo TYPE DOUBLE PRECISION"));
        // Proves that the old type is really in place; otherwise the check after the upgrade could
        // pass without any conversion.
        ASSERT_EQ(tipo("LogEventos", "vlValor"), QStringLiteral("double precision"));
    }
    // With no step on record, the next application takes all of them as still to be run.
    zv::db::executa(db(), QStringLiteral("DELETE FROM EsquemaAtualizacao"));
    // Written as a double before the upgrade, so that the last check can tell whether the
    // conversion kept the stored value.
    zv::db::executa(db(), QStringLiteral("INSERT INTO LogEventos (dsEvento, vlValor, cdOpcao) VALUES ('antigo', :v, '1')"),
                    {{"v", 1234.56}});
    // The steps must be registered before aplicaEsquema() runs, as it is the call that applies and
    // records them.
    RegistraPassosEsquema();
    zv::db::aplicaEsquema(db());
    zv::db::aplicaEsquema(db()); // run once only: the second application finds the steps recorded
    QStringList feitos;
    // Sorted by name so that the comparison doesn't depend on the order in which the engine
    // returns the rows.
    zv::db::Consulta passos(db(), QStringLiteral("SELECT dsPasso FROM EsquemaAtualizacao ORDER BY dsPasso"));
    passos.executa();
    while (passos.proxima())
        feitos << passos.valor(0).toString();
    // Each step must appear once even after two applications; a step recorded twice would make the
    // list longer.
    EXPECT_EQ(feitos, (QStringList{QStringLiteral("2026-12-12.01 tipos decimais: dinheiro, preços e taxas"),
                                   QStringLiteral("2026-12-12.02 AlteracaoPreco: preços em NUMERIC(19,4)"),
                                   QStringLiteral("2026-12-12.03 senha do e-mail cifrada sem largura"),
                                   QStringLiteral("2026-12-13.61 senha do portal estadual cifrada sem largura")}));
    if (emPostgres()) {
        EXPECT_EQ(tipo("LogEventos", "vlValor"), QStringLiteral("numeric"));
        EXPECT_EQ(tipo("Grupo", "vlComissao"), QStringLiteral("double precision"));
        EXPECT_EQ(tipo("AlteracaoPreco", "vlPrecoVarejoNovo"), QStringLiteral("numeric"));
    }
    // Runs on both engines: 1234.56 must read back as exactly 1234,56 in raw units, whether or not
    // a column type was changed above.
    const QVariant v = zv::db::escalar(db(), QStringLiteral("SELECT vlValor FROM LogEventos WHERE dsEvento = 'antigo'"));
    EXPECT_EQ(zv::Currency::deVariant(v).bruto(), zv::Currency::deTexto(QStringLiteral("1234,56")).bruto());
}
