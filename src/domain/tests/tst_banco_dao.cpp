// Slip settings of the company's bank accounts: loading by the exact account, the per-bank split of
// agency and account, the two counters advanced in one statement, and the unique keys of Banco and Conta.
#include "TesteDominio.h"
#include "domain/caixa/ContasRepetidas.h"
#include "domain/caixa/DAOBanco.h"
#include "platform/db/Dialeto.h"
#include "platform/db/Esquema.h"
#include "platform/db/Conexao.h"
#include "platform/db/Transacao.h"

#include <QMutex>
#include <QThread>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using zv::teste::erroDe;

namespace {

// Fixture over the test database supplied by TesteDominio. Tests insert rows through banco() or
// insere(), call TDAOBanco, and read the result back through it or with plain SQL. The account
// numbers are chosen to overlap (12, 123, 512), so a lookup or update that matched only part of a
// number would hit the wrong row and fail a test.
class BancoDAO : public zv::teste::TesteDominio {
protected:
    // nosso defaults to a null QVariant, so an account starts with no slip number at all, while
    // the remittance counter starts at 0. The null start is what proves that the first increment
    // treats a missing number as zero.
    void banco(int codigo, const QString& conta, const QString& agencia = QStringLiteral("1234"), const QVariant& nosso = {})
    {
        insere("Banco", {{"cdBanco", codigo},
                         {"nmBanco", QStringLiteral("BANCO %1").arg(codigo)},
                         {"ContaCorrente", conta},
                         {"cdAgencia", agencia},
                         {"NossoNumero", nosso},
                         {"sequencialRemessa", 0}});
    }
};

TEST_F(BancoDAO, CarregaAsConfiguracoesDaContaExata)
{
    insere("Banco", {{"cdBanco", 341},
                     {"nmBanco", QStringLiteral("ITAU")},
                     {"ContaCorrente", QStringLiteral("123")},
                     {"cdAgencia", QStringLiteral("0501")},
                     {"Carteira", QStringLiteral("109")},
                     {"NossoNumero", 41},
                     {"sequencialRemessa", 12},
                     {"vlJuros", 0.03333333},
                     {"vlMulta", 2.0},
                     {"semRegistro", 1},
                     {"GeraRemessa", 0},
                     {"diasBaixa", 30},
                     {"nrLayoutBoleto", 2},
                     {"CPFCNPJCedente", QStringLiteral("12345678000199")}});
    // A second account of the same bank that ends in "12", while 123 begins with it: a match on
    // either end of the number would find a row for the partial lookup further down.
    banco(341, QStringLiteral("512"));

    const TBanco b = TDAOBanco::getBanco(db(), QStringLiteral("341"), QStringLiteral("123"));
    EXPECT_EQ(b.numeroBanco(), QStringLiteral("341"));
    EXPECT_EQ(b.nomeBanco(), QStringLiteral("ITAU"));
    EXPECT_EQ(b.nossoNumero(), QStringLiteral("41"));
    // The remittance counter comes back as text padded to seven digits, 12 as 0000012, while the
    // slip number 41 above keeps its own length.
    EXPECT_EQ(b.sequencialRemessa(), QStringLiteral("0000012"));
    EXPECT_EQ(b.carteira(), QStringLiteral("109"));
    // The stored 0.03333333 is cut to the four decimals of Currency, so the comparison is with
    // 0,0333.
    EXPECT_EQ(b.jurosDia(), zv::Currency::deTexto(QStringLiteral("0,0333")));
    EXPECT_EQ(b.multaAtraso(), zv::Currency::deInteiro(2));
    EXPECT_TRUE(b.semRegistro());
    EXPECT_FALSE(b.GeraRemessa());
    EXPECT_EQ(b.diasBaixa(), 30);
    EXPECT_EQ(b.layoutBoleto(), 2);
    EXPECT_EQ(b.cpfCnpjCedente(), QStringLiteral("12345678000199"));

    // A part of the number reaches no account: "12" is neither 123 nor 512.
    const TBanco parte = TDAOBanco::getBanco(db(), QStringLiteral("341"), QStringLiteral("12"));
    // A lookup that finds nothing returns an empty TBanco instead of throwing, so callers have to
    // test numeroBanco() or nomeBanco() before using the settings.
    EXPECT_TRUE(parte.numeroBanco().isEmpty());
    EXPECT_TRUE(parte.nomeBanco().isEmpty());
    EXPECT_EQ(parte.diasBaixa(), 0);
    EXPECT_TRUE(TDAOBanco::GetNossoNumero(db(), QStringLiteral("341"), QStringLiteral("12")).isEmpty());
    // The right account under another bank code is not found either: both parts of the key must
    // match.
    EXPECT_TRUE(TDAOBanco::getBanco(db(), QStringLiteral("999"), QStringLiteral("123")).nomeBanco().isEmpty());
}

TEST_F(BancoDAO, SeparaAgenciaEContaPelaRegraDoBanco)
{
    // The first three fields are what is stored, the other five what getBanco must make of them:
    // the bank number padded to three digits, then agency, agency digit, account and account
    // digit.
    struct Caso {
        int banco;
        const char* agencia;
        const char* conta;
        const char* numero;
        const char* ag;
        const char* dvAg;
        const char* cc;
        const char* dvCc;
    };
    // Banks 1 and 237 split the last character off both numbers, and a hyphen stays with the
    // number. Bank 104 keeps the agency whole and computes its digit by modulo 11 (123 gives 6),
    // but its account digit is the last character: 98765 gives 5, where modulo 11 would give 4.
    // Bank 748 keeps both whole and takes the agency's last two characters, 71. Banks 47 and 341
    // keep the agency, repeat its last character as the digit, and split the account.
    const Caso casos[] = {
        {1, "123-4", "567-8", "001", "123-", "4", "567-", "8"},
        {104, "123", "98765", "104", "123", "6", "98765", "5"},
        {748, "071", "4455", "748", "071", "71", "4455", "5"},
        {237, "12345", "67890", "237", "1234", "5", "6789", "0"},
        {47, "0301", "55512", "047", "0301", "1", "5551", "2"},
        {341, "0501", "99887", "341", "0501", "1", "99887", "7"},
    };
    for (const Caso& c : casos) {
        banco(c.banco, QString::fromLatin1(c.conta), QString::fromLatin1(c.agencia));
        // The bank is asked for without padding ("1", "47"), although numeroBanco() answers with
        // "001" and "047".
        const TBanco b = TDAOBanco::getBanco(db(), QString::number(c.banco), QString::fromLatin1(c.conta));
        SCOPED_TRACE(c.banco);
        EXPECT_EQ(b.numeroBanco(), QString::fromLatin1(c.numero));
        EXPECT_EQ(b.agencia(), QString::fromLatin1(c.ag));
        EXPECT_EQ(b.digitoAgencia(), QString::fromLatin1(c.dvAg));
        EXPECT_EQ(b.conta(), QString::fromLatin1(c.cc));
        EXPECT_EQ(b.digitoConta(), QString::fromLatin1(c.dvCc));
    }
}

TEST(DigitoModulo11Banco, PesosDeDoisANoveDaDireita)
{
    // From the right: 3x2 + 2x3 + 1x4 = 16, the remainder by 11 is 5, and 11 - 5 = 6.
    EXPECT_EQ(TDAOBanco::digitoModulo11(QStringLiteral("123")), QStringLiteral("6"));
    // 11 - 0 and 11 - 1 are above 9: "0", or "1" for a barcode of 43 digits.
    EXPECT_EQ(TDAOBanco::digitoModulo11(QStringLiteral("0")), QStringLiteral("0"));
    // The sum is zero here too, so only the length of 43 turns the answer from "0" into "1".
    EXPECT_EQ(TDAOBanco::digitoModulo11(QString(43, QLatin1Char('0'))), QStringLiteral("1"));
    // An ordinary result, not the barcode rule: 5x2 = 10, and 11 - 10 = 1.
    EXPECT_EQ(TDAOBanco::digitoModulo11(QStringLiteral("5")), QStringLiteral("1"));
}

TEST_F(BancoDAO, ListaContasComAgenciaPeloNomeDoBancoENomePorCodigo)
{
    insere("Banco", {{"cdBanco", 1}, {"nmBanco", QStringLiteral("BRASIL")}, {"ContaCorrente", QStringLiteral("77")}, {"cdAgencia", QStringLiteral("10")}});
    insere("Banco", {{"cdBanco", 237}, {"nmBanco", QStringLiteral("BRADESCO")}, {"ContaCorrente", QStringLiteral("88")}, {"cdAgencia", QStringLiteral("20")}});
    // This account has no agency, so the list leaves it out, yet getNomeBanco still finds its name
    // by code.
    insere("Banco", {{"cdBanco", 104}, {"nmBanco", QStringLiteral("CAIXA")}, {"ContaCorrente", QStringLiteral("99")}});
    const QList<TBanco> lista = TDAOBanco::getBancos(db());
    ASSERT_EQ(lista.size(), 2);
    // Sorted by name, not by code: BRADESCO (237) comes before BRASIL (1).
    EXPECT_EQ(lista[0].nomeBanco(), QStringLiteral("BRADESCO"));
    EXPECT_EQ(lista[1].numeroBanco(), QStringLiteral("001"));
    EXPECT_EQ(TDAOBanco::getNomeBanco(db(), 104), QStringLiteral("CAIXA"));
    EXPECT_TRUE(TDAOBanco::getNomeBanco(db(), 745).isEmpty());
}

TEST_F(BancoDAO, ContadoresAvancamUmaContaSoEDevolvemONovoValor)
{
    banco(341, QStringLiteral("12"));
    // 123 begins with 12, so an update matching a prefix would move this counter away from 500 as
    // well.
    banco(341, QStringLiteral("123"), QStringLiteral("1234"), 500);

    // From a null slip number the first increment gives 1. The return value is the number after
    // the increment, so it can be used directly.
    EXPECT_EQ(TDAOBanco::AtualizaNossoNumero(db(), QStringLiteral("341"), QStringLiteral("12")), 1);
    EXPECT_EQ(TDAOBanco::AtualizaNossoNumero(db(), QStringLiteral("341"), QStringLiteral("12")), 2);
    EXPECT_EQ(TDAOBanco::GetNossoNumero(db(), QStringLiteral("341"), QStringLiteral("12")), QStringLiteral("2"));
    EXPECT_EQ(TDAOBanco::GetNossoNumero(db(), QStringLiteral("341"), QStringLiteral("123")), QStringLiteral("500"));

    EXPECT_EQ(TDAOBanco::AtualizaSequencialRemessa(db(), QStringLiteral("341"), QStringLiteral("123")), 1);
    EXPECT_EQ(TDAOBanco::GetSequencialRemessa(db(), QStringLiteral("341"), QStringLiteral("123")), 1);
    // Advancing account 123 leaves the counter of account 12 at 0.
    EXPECT_EQ(TDAOBanco::GetSequencialRemessa(db(), QStringLiteral("341"), QStringLiteral("12")), 0);

    // Inside the caller's transaction: undone with it.
    {
        // The block ends without confirma(), so the destructor rolls back and both increments are
        // lost: the slip number goes from 3 back to 2 and the remittance counter from 1 back to 0.
        zv::db::Transacao t(db());
        EXPECT_EQ(TDAOBanco::AtualizaNossoNumero(db(), QStringLiteral("341"), QStringLiteral("12")), 3);
        EXPECT_EQ(TDAOBanco::AtualizaSequencialRemessa(db(), QStringLiteral("341"), QStringLiteral("12")), 1);
    }
    EXPECT_EQ(TDAOBanco::GetNossoNumero(db(), QStringLiteral("341"), QStringLiteral("12")), QStringLiteral("2"));
    EXPECT_EQ(TDAOBanco::GetSequencialRemessa(db(), QStringLiteral("341"), QStringLiteral("12")), 0);
}

TEST_F(BancoDAO, ContaInexistenteNaoAvancaEExplicaPorque)
{
    banco(341, QStringLiteral("123"));
    // An update that touches no row has to raise an error, otherwise the caller would go on with a
    // number that was never stored. The whole text is compared, line breaks included.
    EXPECT_EQ(erroDe([&] { TDAOBanco::AtualizaSequencialRemessa(db(), QStringLiteral("341"), QStringLiteral("12")); }),
              QStringLiteral("Erro ao atualizar o sequencial da remessa!\r\nLinhas afetadas: 0\r\nAgencia: 341\r\n"
                             "Conta corrente: 12\r\n\r\nErro: Nenhuma linha foi afetada!"));
    EXPECT_FALSE(erroDe([&] { TDAOBanco::AtualizaNossoNumero(db(), QStringLiteral("341"), QStringLiteral("12")); }).isEmpty());
    // The table holds one row, so no WHERE is needed. The sum is 0 only if neither failed call
    // moved a counter of account 123.
    EXPECT_EQ(um(QStringLiteral("SELECT COALESCE(NossoNumero, 0) + sequencialRemessa FROM Banco")).toInt(), 0);
}

TEST_F(BancoDAO, ChavesUnicasDeBancoEConta)
{
    banco(341, QStringLiteral("123"));
    // The key of Banco is the pair of bank and account, so the same account number under bank 1 is
    // accepted; only the repeated pair on the next line is refused.
    banco(1, QStringLiteral("123"));
    EXPECT_THROW(banco(341, QStringLiteral("123")), zv::db::ErroBanco);

    insere("Conta", {{"cdConta", 10}, {"cdBanco", 341}, {"nrConta", QStringLiteral("4455")}});
    try {
        // In Conta the number alone is the key: another cdConta and another bank do not make 4455
        // acceptable a second time.
        insere("Conta", {{"cdConta", 11}, {"cdBanco", 1}, {"nrConta", QStringLiteral("4455")}});
        ADD_FAILURE() << "o número de outra conta foi aceito";
    } catch (const zv::db::ErroBanco& e) {
        // violacaoUnica() tells a repeated key from other database errors, which would also arrive
        // here as ErroBanco.
        EXPECT_TRUE(e.violacaoUnica());
    }
}

// A database of an older version, made before the keys, holding the same account twice: the
// upgrade lists the repeated accounts, says what to merge and changes nothing; merged, it goes on
// and makes the keys.
TEST_F(BancoDAO, AtualizacaoComContasRepetidasParaEDizOQueJuntar)
{
    zv::dominio::registraAvisosContasRepetidas();
    // Both unique indexes have to go before the repeated rows below can be inserted.
    zv::db::executa(db(), QStringLiteral("DROP INDEX ux_Banco_conta"));
    zv::db::executa(db(), QStringLiteral("DROP INDEX ux_Conta_nrConta"));
    // The older version never recorded this program's definition.
    zv::db::executa(db(), QStringLiteral("DELETE FROM EsquemaVersao"));
    // Of these rows only bank 341 with account 123 is repeated. 777 occurs once, and 123 under
    // bank 1 is a different key. In Conta, 4455 repeats across two banks and 9 is single.
    banco(341, QStringLiteral("123"));
    banco(341, QStringLiteral("123"));
    banco(341, QStringLiteral("777"));
    banco(1, QStringLiteral("123"));
    insere("Conta", {{"cdConta", 10}, {"cdBanco", 341}, {"nrConta", QStringLiteral("4455")}});
    insere("Conta", {{"cdConta", 11}, {"cdBanco", 1}, {"nrConta", QStringLiteral("4455")}});
    insere("Conta", {{"cdConta", 12}, {"cdBanco", 1}, {"nrConta", QStringLiteral("9")}});
    // Counts how many of the two unique indexes exist, from 0 to 2. The names are compared in
    // lower case because PostgreSQL folds unquoted names while SQLite keeps them as written.
    auto indices = [&] {
        return um(QStringLiteral("SELECT COUNT(*) FROM ") +
                  (zv::db::ehSQLite(db()) ? QStringLiteral("sqlite_master WHERE type = 'index' AND")
                                          : QStringLiteral("pg_indexes WHERE schemaname = current_schema() AND")) +
                  QStringLiteral(" lower(%1) IN ('ux_banco_conta', 'ux_conta_nrconta')")
                      .arg(zv::db::ehSQLite(db()) ? QStringLiteral("name") : QStringLiteral("indexname")))
            .toInt();
    };

    // Packs both row counts into one number: 4 banks and 3 accounts give 403. After the first
    // merge it is 303, after the second 302.
    auto linhas = [&] { return um(QStringLiteral("SELECT (SELECT COUNT(*) FROM Banco) * 100 + (SELECT COUNT(*) FROM Conta)")).toInt(); };

    // The order matters: the upgrade stops at the first key it cannot make, so the repeated Conta
    // rows are reported only once those of Banco are merged.
    const struct {
        QString indice;
        QStringList mensagem;
        std::function<void()> juntar; // the merge the administrator makes before the next start
    } passos[] = {
        {QStringLiteral("ux_Banco_conta"),
         {QStringLiteral("A atualização do banco de dados foi interrompida: há contas correntes cadastradas mais de uma vez no "
                         "mesmo banco (Cadastro de Bancos)."),
          QStringLiteral("  Banco 341, Conta corrente 123: 2 cadastros"), QStringLiteral("Junte os cadastros repetidos de cada conta")},
         [&] {
             // Both rows were inserted with the same values, so no condition on them can pick just
             // one: both are deleted and one is put back.
             zv::db::executa(db(), QStringLiteral("DELETE FROM Banco WHERE cdBanco = 341 AND ContaCorrente = '123'"));
             banco(341, QStringLiteral("123"));
         }},
        {QStringLiteral("ux_Conta_nrConta"),
         {QStringLiteral("há números de conta usados por mais de uma conta corrente (Cadastro de Contas Correntes)"),
          QStringLiteral("  Conta 4455: 2 cadastros"), QStringLiteral("Junte as contas repetidas em uma só")},
         [&] { zv::db::executa(db(), QStringLiteral("DELETE FROM Conta WHERE cdConta = 11")); }},
    };
    for (const auto& p : passos) {
        const int antes = linhas();
        try {
            zv::db::aplicaEsquema(db());
            ADD_FAILURE() << "a atualização seguiu com linhas repetidas: " << p.indice.toStdString();
        } catch (const zv::db::ErroChaveRepetida& e) {
            EXPECT_EQ(e.indice(), p.indice);
            for (const QString& trecho : p.mensagem)
                EXPECT_TRUE(e.mensagem().contains(trecho)) << e.mensagem().toStdString();
            // Checked in both rounds: an account that occurs once must not appear in the text the
            // administrator works from.
            EXPECT_FALSE(e.mensagem().contains(QStringLiteral("777"))) << "conta sem repetição listada";
        }
        // Still zero in the second round, when the Banco rows no longer repeat: an upgrade that
        // stops at the Conta key must not leave the Banco key behind.
        EXPECT_EQ(indices(), 0);
        EXPECT_EQ(linhas(), antes);
        p.juntar();
    }
    // With both merges done, the third run goes through and makes the two keys, which the repeated
    // insert below then meets.
    zv::db::aplicaEsquema(db());
    EXPECT_EQ(indices(), 2);
    EXPECT_THROW(banco(341, QStringLiteral("123")), zv::db::ErroBanco);
}

// Two workstations issuing slips on the same account at once: every number is issued once.
TEST_F(BancoDAO, DuasConexoesAvancamONossoNumeroSemRepetir)
{
    banco(341, QStringLiteral("123"), QStringLiteral("1234"), 100);
    // Each thread opens a connection of its own from these parameters, because a Qt database
    // connection may be used only in the thread that created it.
    const zv::db::ParametrosConexao p = zv::db::ParametrosConexao::deTexto(stringConexao());
    constexpr int vezes = 15;
    QList<qint64> numeros;
    QStringList erros;
    QMutex mutex;
    // Returns a thread that is not started yet. nome is copied because the parameter is gone by
    // the time the thread runs; the rest is captured by reference and outlives the threads, as the
    // test waits for both.
    auto estacao = [&](const QString& nome) {
        return QThread::create([&, nome] {
            try {
                const QSqlDatabase c = zv::db::abre(nome, p);
                for (int i = 0; i < vezes; ++i) {
                    zv::db::Transacao t(c);
                    const qint64 n = TDAOBanco::AtualizaNossoNumero(c, QStringLiteral("341"), QStringLiteral("123"));
                    QThread::msleep(1); // the slip is written while the row stays locked
                    t.confirma();
                    // Both threads append to the same lists, so each access takes the mutex. The
                    // number is noted after confirma(), so only committed numbers are compared.
                    QMutexLocker l(&mutex);
                    numeros << n;
                }
            } catch (const std::exception& x) {
                QMutexLocker l(&mutex);
                // An exception leaving the thread function would end the whole program, so its
                // text is kept and checked on the main thread.
                erros << zv::detalheDe(x);
            }
            // Closed outside the try block, where c no longer exists: Qt expects no live
            // QSqlDatabase copy when a connection is removed.
            zv::db::fecha(nome);
        });
    };
    std::unique_ptr<QThread> a(estacao(QStringLiteral("estacaoA"))), b(estacao(QStringLiteral("estacaoB")));
    a->start();
    b->start();
    a->wait();
    b->wait();
    ASSERT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
    // The order in which the two stations got their turns is not fixed, so the numbers are sorted
    // first. Comparing with exactly 101 to 130 then shows a repeated number as well as a gap.
    std::sort(numeros.begin(), numeros.end());
    QList<qint64> esperados;
    for (int i = 1; i <= 2 * vezes; ++i)
        esperados << 100 + i;
    EXPECT_EQ(numeros, esperados);
    EXPECT_EQ(TDAOBanco::GetNossoNumero(db(), QStringLiteral("341"), QStringLiteral("123")), QString::number(100 + 2 * vezes));
}

// The slip number read and advanced in one statement: a second workstation waits for the first
// one's transaction and gets the next number, never the same one.
TEST_F(BancoDAO, SegundaEstacaoEsperaATransacaoDaPrimeira)
{
    banco(341, QStringLiteral("123"), QStringLiteral("1234"), 7);
    const zv::db::ParametrosConexao p = zv::db::ParametrosConexao::deTexto(stringConexao());
    qint64 daSegunda = 0;
    QString erro;
    {
        const QSqlDatabase a = zv::db::abre(QStringLiteral("estacaoA"), p);
        zv::db::Transacao t(a);
        // The first station holds number 8 in an open transaction; the stored 7 is already changed
        // but not yet committed.
        EXPECT_EQ(TDAOBanco::AtualizaNossoNumero(a, QStringLiteral("341"), QStringLiteral("123")), 8);
        std::unique_ptr<QThread> b(QThread::create([&] {
            try {
                const QSqlDatabase c = zv::db::abre(QStringLiteral("estacaoB"), p);
                daSegunda = TDAOBanco::AtualizaNossoNumero(c, QStringLiteral("341"), QStringLiteral("123"));
            } catch (const std::exception& x) {
                erro = zv::detalheDe(x);
            }
            zv::db::fecha(QStringLiteral("estacaoB"));
        }));
        b->start();
        // The second one is still waiting while the first transaction is open.
        EXPECT_FALSE(b->wait(300));
        EXPECT_EQ(daSegunda, 0);
        // The commit releases the row, and the second station can then finish; its result is read
        // only after the wait that follows.
        t.confirma();
        b->wait();
    }
    zv::db::fecha(QStringLiteral("estacaoA"));
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    // 7 became 8 in the first station and 9 here. Had the second one worked from the value it
    // could see before the commit, it would have got 8 again.
    EXPECT_EQ(daSegunda, 9);
}

} // namespace
