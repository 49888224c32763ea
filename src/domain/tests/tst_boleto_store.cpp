// Bank slips in the domain: the slip entity's setters, the store of table Boleto (keys taken in
// the writing transaction, one number per account, the read-back as the slip screens show it), the
// slip number taken by one increment inside the transaction, and the instalment selection.
#include "TesteDominio.h"
#include "domain/boleto/DAOBoleto.h"
#include "domain/boleto/NEGBanco.h"
#include "domain/boleto/NEGParcela.h"
#include "domain/documentos/ParcelaListada.h"
#include "domain/pessoas/NEGCliente.h"
#include "platform/db/Conexao.h"
#include "platform/db/Dialeto.h"
#include "platform/db/Transacao.h"

#include <QMutex>
#include <QThread>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

using zv::teste::erroDe;

namespace {

// Takes amounts as they are typed in the forms, with a decimal comma: "25,50".
zv::Currency reaisBoleto(const char* texto) { return zv::Currency::deTexto(QString::fromLatin1(texto)); }

// Fixture for slips. The helpers write the rows a slip depends on (customer, account, launch,
// instalments) straight into the tables, and boleto() builds the entity in memory, so a test
// chooses what goes through TDAOBoleto. Text and amounts come in as plain literals and are
// converted in the helpers.
class BoletoStore : public zv::teste::TesteDominio {
protected:
    void SetUp() override
    {
        // The base class goes first, as the inserts below need its database. Type 1 is a
        // receivable (C) and type 2 a payable (D), which is what separates tpReceber from tpPagar
        // in the instalment tests.
        TesteDominio::SetUp();
        insere("TpLancto", {{"cdTipo", 1}, {"dsCusto", "VENDAS"}, {"dsStatus", "C"}});
        insere("TpLancto", {{"cdTipo", 2}, {"dsCusto", "FORNECEDORES"}, {"dsStatus", "D"}});
    }
    // A customer is two rows under one code, Pessoa for the name and Cliente for the role; both
    // are needed before getCliente can be used in a test.
    void cliente(int cd, const char* nome, const char* ser = "C")
    {
        insere("Pessoa", {{"cdPessoa", cd}, {"nmPessoa", QString::fromLatin1(nome)}, {"Ser", QString::fromLatin1(ser)},
                          {"Existir", "F"}, {"dsAtivo", "S"}});
        insere("Cliente", {{"cdPessoa", cd}});
    }
    // The interest rate, fine and instructions matter here: a slip read back takes them from the
    // account row, not from what was passed when it was issued.
    void banco(int codigo, const char* conta, const char* agencia = "1234", const QVariant& nosso = 0)
    {
        insere("Banco", {{"cdBanco", codigo}, {"nmBanco", QStringLiteral("BANCO %1").arg(codigo)},
                         {"ContaCorrente", QString::fromLatin1(conta)}, {"cdAgencia", QString::fromLatin1(agencia)},
                         {"NossoNumero", nosso}, {"vlJuros", 0.33}, {"vlMulta", 2.0},
                         {"Instrucoes", "NAO RECEBER APOS 30 DIAS"}});
    }
    // The defaults describe an open receivable. A value in cancelado or convenio, or type 2, is
    // what takes the launch's instalments out of the receivable list.
    void lancto(const char* numero, int cd, const char* status = "E", int tipo = 1, const QVariant& cancelado = {},
                const QVariant& convenio = {})
    {
        insere("Lancto", {{"dsLancamento", QString::fromLatin1(numero)}, {"cdPessoa", cd}, {"dsStatus", QString::fromLatin1(status)},
                          {"cdTipo", tipo}, {"dtEmissao", QDate(2026, 3, 1)}, {"vlAcrescimo", "0"}, {"dsCancelado", cancelado},
                          {"cdConvenio", convenio}});
    }
    // numero and cd must repeat those of the lancto() row, as the instalment is tied to its launch
    // by both. The balance is the value less discount and amount paid: 50 with 20 paid leaves 30.
    void parcela(const char* numero, int cd, const char* doc, int nr, const char* valor, const QDate& vencimento,
                 const char* amortizado = "0", const char* status = "E", const char* desconto = "0")
    {
        insere("Parcela", {{"dsLancamento", QString::fromLatin1(numero)}, {"cdPessoa", cd}, {"dsStatus", QString::fromLatin1(status)},
                           {"dsDocumento", QString::fromLatin1(doc)}, {"nrParcelas", nr}, {"vlValor", reaisBoleto(valor).paraVariant()},
                           {"vlAcrescimo", "0"}, {"vlDesconto", reaisBoleto(desconto).paraVariant()},
                           {"vlAmortizado", reaisBoleto(amortizado).paraVariant()}, {"dtVencimento", vencimento}});
    }
    // The slip number is the one set in b beforehand with setnossoNumero. The document date is
    // fixed at 31/03/2026, so searches by issue date use March, while the due date is the
    // caller's. The 0,33 is a percentage that the constructor turns into an amount.
    TBoleto boleto(const TBanco& b, int cd, const char* valor, const QDateTime& vencimento, const QString& lancamento = {},
                   bool avulso = false, const QString& docs = {})
    {
        return TBoleto(b, TNEGCliente::getCliente(cd, false), vencimento, vencimento, QDateTime(QDate(2026, 3, 31), QTime(15, 20)),
                       vencimento, vencimento, vencimento, vencimento, QStringLiteral("NF 15"), reaisBoleto(valor), {},
                       reaisBoleto("0,33"), {}, reaisBoleto("2"), QStringLiteral("MSG"), lancamento, avulso, false, 0, docs, false);
    }
    int linhas(const char* tabela) { return um(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))).toInt(); }
};

TEST_F(BoletoStore, CriacaoConverteJurosEmValorEDocumentosVaziosNoNumero)
{
    // The rate of 0,33 % on 200 becomes 0,66. With an empty document list the slip's own document
    // number stands in for it, and the key stays 0 until the slip is saved.
    TBoleto b(TBanco(), std::nullopt, {}, {}, {}, {}, {}, {}, {}, QStringLiteral("NF 15"), reaisBoleto("200"), {}, reaisBoleto("0,33"), {},
              {}, {}, {}, false, false, 0, QString(), false);
    EXPECT_EQ(b.ValorMoraJuros(), reaisBoleto("0,66"));
    EXPECT_EQ(b.docsSelecionados(), QStringLiteral("NF 15"));
    EXPECT_EQ(b.cdBoleto(), 0);
    // Rounded once to four decimals: 33,33 × 0,0333 % = 0,01109889 → 0,0111.
    b.setValorDocumento(reaisBoleto("33,33"));
    // The setter takes a percentage and applies it to the document value of that moment, so the
    // value has to be set first. In the other order the rate would be applied to the old 200 and
    // give 0,0666.
    b.setValorMoraJuros(reaisBoleto("0,0333"));
    EXPECT_EQ(b.ValorMoraJuros(), reaisBoleto("0,0111"));
}

TEST_F(BoletoStore, GravaELeDeVoltaComoATelaMostra)
{
    cliente(10, "ANA");
    banco(237, "12345");
    // Account 12345 is the stored number; the entity splits it into 1234 and the digit 5.
    TBanco b = TNEGBanco::getBanco(db(), QStringLiteral("237"), QStringLiteral("12345"));
    ASSERT_EQ(b.conta(), QStringLiteral("1234")); // Bradesco keeps the account's digit apart
    b.setnossoNumero(QStringLiteral("0001234"));
    const QString docs = QString(250, QLatin1Char('D'));
    // L1 is passed together with avulso = true on purpose: a loose slip must be stored under
    // "Avulso" and not under the launch.
    TBoleto salvo = boleto(b, 10, "150", QDateTime(QDate(2026, 4, 10), QTime(17, 45)), QStringLiteral("L1"), true, docs);
    // Saving takes the key and writes it back into salvo: 1 in an empty table.
    TDAOBoleto::SalvaBoleto(db(), salvo);
    EXPECT_EQ(salvo.cdBoleto(), 1);
    EXPECT_EQ(salvo.docsSelecionados().size(), 250);
    EXPECT_EQ(um(QStringLiteral("SELECT dsLancamento FROM Boleto")).toString(), QStringLiteral("Avulso"));
    // The list of documents is stored whole, however long.
    EXPECT_EQ(um(QStringLiteral("SELECT docsSelecionados FROM Boleto")).toString(), docs);

    // The account's settings change after the issue: the slip reads back with the new ones.
    sql(QStringLiteral("UPDATE Banco SET vlJuros = 1.0, Instrucoes = 'NOVAS'"));
    // No account is given, so all are searched, by issue date within March. The number "123" is
    // found inside 0001234: unlike an account number, a slip number may be searched by a part of
    // it.
    const QList<TBoleto> lista = TDAOBoleto::GetBoletos(db(), std::nullopt, true, QDate(2026, 3, 1), QDate(2026, 3, 31),
                                                        TVinculoFinanceiro::tfTodos, QString(), QStringLiteral("123"),
                                                        TStatusQuitacao::tsTodos, false, 0);
    ASSERT_EQ(lista.size(), 1);
    TBoleto lido = lista.first();
    EXPECT_EQ(lido.cdBoleto(), 1);
    // The slip's own number, not the account's counter, which banco() left at 0.
    EXPECT_EQ(lido.banco().nossoNumero(), QStringLiteral("0001234"));
    EXPECT_EQ(lido.banco().numeroBanco(), QStringLiteral("237"));
    // Only the date is stored, so the 17:45 passed in comes back as midnight.
    EXPECT_EQ(lido.DataVencimento(), QDateTime(QDate(2026, 4, 10), QTime(0, 0)));
    EXPECT_EQ(lido.DataDocumento().date(), QDate(2026, 3, 31));
    // Interest runs from the day after the due date, 10/04 plus one, although the slip was built
    // with the due date itself in that place.
    EXPECT_EQ(lido.DataMoraJuros().date(), QDate(2026, 4, 11));
    EXPECT_TRUE(lido.Avulso());
    EXPECT_EQ(lido.lancamento(), QStringLiteral("Avulso"));
    EXPECT_EQ(lido.docsSelecionados(), docs);
    // Worked out again at the new rate: 1 % of 150 is 1,5, where the rate at issue gave 0,495. The
    // message below likewise comes from the changed instructions instead of the MSG passed at
    // issue.
    EXPECT_EQ(lido.ValorMoraJuros(), reaisBoleto("1,5"));
    EXPECT_EQ(lido.Mensagem(), QStringLiteral("NOVAS"));
    ASSERT_TRUE(lido.cliente());
    EXPECT_EQ(lido.cliente()->nome(), QStringLiteral("ANA"));
    EXPECT_EQ(TDAOBoleto::GetSacado(db(), b, QStringLiteral("0001234"))->codigo(), 10);
    // An unknown number gives an empty result, so GetSacado has to be tested before it is
    // dereferenced; the line above does so only because the slip exists.
    EXPECT_FALSE(TDAOBoleto::GetSacado(db(), b, QStringLiteral("999")));
    EXPECT_TRUE(TDAOBoleto::BoletoIsAvulso(db(), b, QStringLiteral("0001234")));

    // Filters that leave it out: due period, tied slips only, another customer, a number it lacks.
    const auto quantos = [&](bool emissao, TVinculoFinanceiro v, const QString& pessoa, const QString& numero) {
        // The period is the single day 31/03, the issue date of the slip. The last flag limits the
        // result to slips not yet sent in a remittance, which matters for the call after
        // marcaRemessaDoListado.
        return TDAOBoleto::GetBoletos(db(), b, emissao, QDate(2026, 3, 31), QDate(2026, 3, 31), v, pessoa, numero,
                                      TStatusQuitacao::tsTodos, true, 1)
            .size();
    };
    // The control case: the loose slip of customer 10 is found, so each zero below comes from the
    // one filter that was changed.
    EXPECT_EQ(quantos(true, TVinculoFinanceiro::tfSemVinculo, QStringLiteral("10"), {}), 1);
    // With false the period is applied to the due date, 10/04, which lies outside it.
    EXPECT_EQ(quantos(false, TVinculoFinanceiro::tfTodos, {}, {}), 0);
    EXPECT_EQ(quantos(true, TVinculoFinanceiro::tfComVinculo, {}, {}), 0);
    EXPECT_EQ(quantos(true, TVinculoFinanceiro::tfTodos, QStringLiteral("11"), {}), 0);
    EXPECT_EQ(quantos(true, TVinculoFinanceiro::tfTodos, {}, QStringLiteral("5")), 0);

    // Three copies are kept apart from here: listado as read from the database, lido with only the
    // remittance flag changed, and alterado with the flag and the protest terms, which is what
    // gets stored.
    const TBoleto listado = lido;
    lido.setgerouArquivoRemessa(true);
    TBoleto alterado = lido;
    alterado.setprotestar(true);
    alterado.setqtdDiasProtesto(5);
    // The call gets the slip as listed and the slip as it should become. Nothing changed in the
    // table in between, so it returns true and stores alterado.
    EXPECT_TRUE(TDAOBoleto::marcaRemessaDoListado(db(), listado, alterado));
    EXPECT_EQ(um(QStringLiteral("SELECT qtdDiasProtesto FROM Boleto")).toInt(), 5);
    EXPECT_EQ(quantos(true, TVinculoFinanceiro::tfTodos, {}, {}), 0); // only slips not yet in a remittance
    // A deletion from a copy older than the protest terms is refused; from the current one it goes.
    EXPECT_EQ(erroDe([&] { TDAOBoleto::DeletaBoleto(db(), lido); }),
              QStringLiteral("Desde que a lista foi carregada, em outra estação: o boleto 0001234 foi alterado. "
                             "Nada foi excluído: liste os boletos novamente."));
    // The refused deletion left the row in place. lido lacks the five protest days stored since,
    // while alterado agrees with the row and can delete it.
    EXPECT_EQ(linhas("Boleto"), 1);
    TDAOBoleto::DeletaBoleto(db(), alterado);
    EXPECT_EQ(linhas("Boleto"), 0);
}

// Listed by payer, two payers of one name keep their slips together, the smaller code first.
TEST_F(BoletoStore, PorSacadoDoisDeUmNomeFicamSeparadosPeloCodigo)
{
    // The larger code is created first, so neither the order of creation nor the name alone gives
    // the expected result.
    cliente(20, "JOSE SILVA");
    cliente(7, "José Silva");
    banco(237, "12345");
    TBanco b = TNEGBanco::getBanco(db(), QStringLiteral("237"), QStringLiteral("12345"));
    const QDateTime vence(QDate(2026, 4, 10), QTime(0, 0));
    // Slips are saved alternately for the two payers. A sort by name without the code could leave
    // them mixed, as 11, 12, 13, 14.
    for (const auto& [cd, nosso] : {std::pair{20, "11"}, {7, "12"}, {20, "13"}, {7, "14"}}) {
        b.setnossoNumero(QString::fromLatin1(nosso));
        TBoleto s = boleto(b, cd, "10", vence);
        TDAOBoleto::SalvaBoleto(db(), s);
    }
    QStringList ordem;
    // The last argument chooses the order, here 1, by payer.
    for (const TBoleto& l : TDAOBoleto::GetBoletos(db(), b, true, QDate(2026, 3, 1), QDate(2026, 3, 31),
                                                    TVinculoFinanceiro::tfTodos, {}, {}, TStatusQuitacao::tsTodos, false, 1))
        ordem << l.banco().nossoNumero();
    // Payer 7 first with 12 and 14, then payer 20 with 11 and 13; within a payer the slips keep
    // their rising numbers.
    EXPECT_EQ(ordem, (QStringList{QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("11"), QStringLiteral("13")}));
}

// Ordered by document, a slip stored without a document number heads the list on both engines.
TEST_F(BoletoStore, PorDocumentoSemNumeroPrimeiroNosDoisMotores)
{
    cliente(20, "JOSE SILVA");
    banco(237, "12345");
    TBanco b = TNEGBanco::getBanco(db(), QStringLiteral("237"), QStringLiteral("12345"));
    const QDateTime vence(QDate(2026, 4, 10), QTime(0, 0));
    // 22 is saved last, so it can head the list only through the sort, not through the order of
    // insertion.
    for (const char* nosso : {"21", "22"}) {
        b.setnossoNumero(QString::fromLatin1(nosso));
        TBoleto s = boleto(b, 20, "10", vence);
        TDAOBoleto::SalvaBoleto(db(), s);
    }
    // Set in the table directly because boleto() gives every slip the document NF 15. In an
    // ascending sort PostgreSQL puts nulls last by default and SQLite puts them first, so the
    // query must settle their place itself.
    zv::db::executa(db(), QStringLiteral("UPDATE Boleto SET NumDocumento = NULL WHERE NumBoleto = '22'"));
    QStringList ordem;
    // Order 2 is by document number.
    for (const TBoleto& l : TDAOBoleto::GetBoletos(db(), b, true, QDate(2026, 3, 1), QDate(2026, 3, 31),
                                                    TVinculoFinanceiro::tfTodos, {}, {}, TStatusQuitacao::tsTodos, false, 2))
        ordem << l.banco().nossoNumero();
    EXPECT_EQ(ordem, (QStringList{QStringLiteral("22"), QStringLiteral("21")}));
}

// A slip number is issued once per account: a second slip with it is refused and writes nothing;
// another account (or an own-screen row, without bank) may carry the same number.
TEST_F(BoletoStore, NumeroRepetidoNaMesmaContaERecusado)
{
    cliente(10, "ANA");
    // Two accounts of one bank, so that only the account can tell the two slips numbered 00000007
    // apart.
    banco(341, "123457");
    banco(341, "999990");
    TBanco a = TNEGBanco::getBanco(db(), QStringLiteral("341"), QStringLiteral("123457"));
    TBanco outra = TNEGBanco::getBanco(db(), QStringLiteral("341"), QStringLiteral("999990"));
    a.setnossoNumero(QStringLiteral("00000007"));
    outra.setnossoNumero(QStringLiteral("00000007"));
    TBoleto b1 = boleto(a, 10, "10", QDateTime(QDate(2026, 4, 1), QTime()));
    TDAOBoleto::SalvaBoleto(db(), b1);
    // Same account and number as b1, with another amount: the number alone decides the refusal.
    TBoleto b2 = boleto(a, 10, "20", QDateTime(QDate(2026, 4, 1), QTime()));
    EXPECT_EQ(erroDe([&] { TDAOBoleto::SalvaBoleto(db(), b2); }),
              QStringLiteral("O boleto nº 00000007 já foi emitido para a conta 123457 do banco 341."));
    // The key is still 0, so a refused slip cannot be taken for a stored one.
    EXPECT_EQ(b2.cdBoleto(), 0);
    TBoleto b3 = boleto(outra, 10, "30", QDateTime(QDate(2026, 4, 1), QTime()));
    TDAOBoleto::SalvaBoleto(db(), b3);
    // insereLinha writes a row without bank or account, so the rule of one number per account does
    // not stop it.
    TDAOBoleto::insereLinha(db(), {QStringLiteral("00000007"), 10, reaisBoleto("5"), QDate(2026, 4, 1), QDate(2026, 3, 16),
                                   QStringLiteral("Avulso"), QStringLiteral("Avulso")});
    // b1, b3 and the own-screen row; b2 left nothing behind.
    EXPECT_EQ(linhas("Boleto"), 3);
    // SalvaBoleto and insereLinha write to the same table, so the keys they take must not meet.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(DISTINCT cdBoleto) FROM Boleto")).toInt(), 3);
    EXPECT_EQ(TDAOBoleto::GetSacado(db(), outra, QStringLiteral("00000007"))->codigo(), 10);
}

// The slip number is one increment inside the transaction: refused outside one, given back
// when the issue rolls back, and never the same for two workstations issuing at once, each of
// which stores its own rows under keys of their own.
TEST_F(BoletoStore, DuasEstacoesEmitindoNaMesmaContaNuncaRepetemNumeroNemChave)
{
    cliente(10, "ANA");
    banco(104, "123456", "1234", 41);
    // Without a transaction the number would be spent even if the slip were never stored, so
    // ProximoNossoNumero throws. The counter is checked further down and is still at 41.
    EXPECT_FALSE(erroDe([&] { TNEGBanco::ProximoNossoNumero(db(), QStringLiteral("104"), QStringLiteral("123456")); }).isEmpty());
    {
        zv::db::Transacao t(db());
        EXPECT_EQ(TNEGBanco::ProximoNossoNumero(db(), QStringLiteral("104"), QStringLiteral("123456")), 42);
    } // rolled back
    // The 42 taken in the block was given back by the rollback, and the refused call before it had
    // not advanced anything either.
    EXPECT_EQ(TNEGBanco::GetNossoNumero(db(), QStringLiteral("104"), QStringLiteral("123456")), QStringLiteral("41"));

    const zv::db::ParametrosConexao p = zv::db::ParametrosConexao::deTexto(stringConexao());
    constexpr int vezes = 8;
    QStringList numeros;
    QStringList erros;
    QMutex mutex;
    auto estacao = [&](const QString& nome) {
        // nome is copied since the thread outlives the call that made it. The remaining captures
        // are references to variables of the test, which waits for both threads before reading
        // them.
        return QThread::create([&, nome] {
            try {
                const QSqlDatabase c = zv::db::abre(nome, p);
                for (int i = 0; i < vezes; ++i) {
                    // ProximoNossoNumero works here although it refuses to run outside a
                    // transaction, so comRetentativa provides one around the block. Number and
                    // rows belong in the same block: if it fails, neither is kept.
                    zv::db::comRetentativa(c, [&] {
                        const qint64 n = TNEGBanco::ProximoNossoNumero(c, QStringLiteral("104"), QStringLiteral("123456"));
                        // Two rows of one slip (two instalments), as the own screen stores them.
                        for (int linha = 0; linha < 2; ++linha)
                            TDAOBoleto::insereLinha(c, {QString::number(n), 10, reaisBoleto("1"), QDate(2026, 4, 1), QDate(2026, 3, 16),
                                                        QStringLiteral("L1"), QStringLiteral("D%1").arg(linha)});
                        // Keeps the transaction open a little longer, so that the two stations
                        // really overlap.
                        QThread::msleep(1);
                    });
                }
            } catch (const std::exception& x) {
                // The list of errors is shared by both threads. The exception must be caught here,
                // because one leaving the thread function would end the program.
                QMutexLocker l(&mutex);
                erros << zv::detalheDe(x);
            }
            // c was destroyed with the try block, so no copy of the connection is in use when it
            // is closed.
            zv::db::fecha(nome);
        });
    };
    std::unique_ptr<QThread> a(estacao(QStringLiteral("estacaoA"))), b(estacao(QStringLiteral("estacaoB")));
    a->start();
    b->start();
    a->wait();
    b->wait();
    ASSERT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
    // Two stations, eight slips each, two rows per slip: 32 rows. As many distinct keys show that
    // no key was given out twice.
    EXPECT_EQ(linhas("Boleto"), 2 * 2 * vezes);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(DISTINCT cdBoleto) FROM Boleto")).toInt(), 2 * 2 * vezes);
    // 16 distinct numbers for 32 rows: the two rows of a slip share one number, and no two slips
    // do.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(DISTINCT NumBoleto) FROM Boleto")).toInt(), 2 * vezes);
    EXPECT_EQ(um(QStringLiteral("SELECT MIN(cdBoleto) FROM Boleto")).toInt(), 1);
    // 41 plus 16 slips is 57, so the counter moved once per slip stored, without gaps.
    EXPECT_EQ(TNEGBanco::GetNossoNumero(db(), QStringLiteral("104"), QStringLiteral("123456")), QString::number(41 + 2 * vezes));
}

// Situation filters look at the instalments of the slip's launch and payer; each slip once.
TEST_F(BoletoStore, SituacaoPelasParcelasDoLancamento)
{
    cliente(10, "ANA");
    banco(341, "123457");
    lancto("L1", 10);
    // L1 has one instalment with 40 of 100 paid and one with nothing paid, so it counts as both
    // paid and open. L2 has a single unpaid instalment.
    parcela("L1", 10, "101", 1, "100", QDate(2026, 4, 10), "40");
    parcela("L1", 10, "102", 2, "100", QDate(2026, 5, 10));
    lancto("L2", 10);
    parcela("L2", 10, "201", 1, "50", QDate(2026, 4, 10));
    TBanco b = TNEGBanco::getBanco(db(), QStringLiteral("341"), QStringLiteral("123457"));
    for (const char* lancamento : {"L1", "L2"}) {
        // The slip for L1 gets number 1 and the one for L2 number 2, so the lists below can be
        // read by launch.
        b.setnossoNumero(QString::fromLatin1(lancamento) == QLatin1String("L1") ? QStringLiteral("1") : QStringLiteral("2"));
        TBoleto x = boleto(b, 10, "10", QDateTime(QDate(2026, 4, 10), QTime()), QString::fromLatin1(lancamento));
        TDAOBoleto::SalvaBoleto(db(), x);
    }
    // The period is applied to the due date, April, and only slips tied to a launch are asked for,
    // so the situation is the one thing that varies.
    const auto numeros = [&](TStatusQuitacao s) {
        QStringList r;
        for (const TBoleto& x : TDAOBoleto::GetBoletos(db(), std::nullopt, false, QDate(2026, 4, 1), QDate(2026, 4, 30),
                                                       TVinculoFinanceiro::tfComVinculo, {}, {}, s, false, 0))
            r << x.banco().nossoNumero();
        return r;
    };
    EXPECT_EQ(numeros(TStatusQuitacao::tsTodos), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // A partial payment is enough: slip 1 is listed although 40 of 100 is all that was received.
    EXPECT_EQ(numeros(TStatusQuitacao::tsQuitado), QStringList{QStringLiteral("1")});
    // Slip 1 appears here as well, because its launch still has a balance, and just once although
    // two instalments match.
    EXPECT_EQ(numeros(TStatusQuitacao::tsAberto), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

TEST_F(BoletoStore, ContaDoBoletoEncontradaPelaContaSeparadaDoDigito)
{
    banco(237, "12345");
    // Split, this one is 12345 with digit 6, the same text as the full number of the account
    // above.
    banco(237, "123456");
    EXPECT_EQ(TNEGBanco::getBancoDaConta(db(), QStringLiteral("237"), QStringLiteral("1234")).conta(), QStringLiteral("1234"));
    // 12345 must be read as an account already without its digit. Matched against the full stored
    // number it would give the first account, whose conta() is 1234.
    EXPECT_EQ(TNEGBanco::getBancoDaConta(db(), QStringLiteral("237"), QStringLiteral("12345")).conta(), QStringLiteral("12345"));
    // A part of the split number finds nothing, and an account under another bank, on the next
    // line, finds nothing either; both return an empty TBanco.
    EXPECT_TRUE(TNEGBanco::getBancoDaConta(db(), QStringLiteral("237"), QStringLiteral("123")).numeroBanco().isEmpty());
    EXPECT_TRUE(TNEGBanco::getBancoDaConta(db(), QStringLiteral("341"), QStringLiteral("1234")).numeroBanco().isEmpty());
}

TEST_F(BoletoStore, ParcelasAbertasDoClienteParaOBoleto)
{
    // One customer gets every reason for being left out of the list, each in a launch or
    // instalment of its own, so that just 101 and 102 remain. BIA has an instalment in the same
    // period to show that the customer is filtered too.
    cliente(10, "ANA");
    cliente(11, "BIA");
    lancto("L1", 10);
    parcela("L1", 10, "101", 1, "100", QDate(2026, 4, 10));
    parcela("L1", 10, "102", 2, "50", QDate(2026, 4, 5), "20");
    parcela("L1", 10, "103", 3, "30", QDate(2026, 4, 20), "25", "E", "5"); // covered by payment and discount
    lancto("L2", 10, "E", 1, QStringLiteral("S"));                           // cancelled
    parcela("L2", 10, "201", 1, "70", QDate(2026, 4, 6));
    lancto("L3", 10, "E", 1, {}, 50);                                        // charged to a card administrator
    parcela("L3", 10, "301", 1, "70", QDate(2026, 4, 6));
    lancto("L4", 10, "E", 2);                                                // a payable
    parcela("L4", 10, "401", 1, "80", QDate(2026, 4, 7));
    lancto("L5", 11);
    parcela("L5", 11, "501", 1, "60", QDate(2026, 4, 7));
    parcela("L1", 10, "104", 4, "10", QDate(2026, 6, 1));                    // outside the period

    const TCliente ana = *TNEGCliente::getCliente(10, false);
    QList<TParcela> lista = TNegParcela::getParcelas(db(), ana, QDate(2026, 4, 1), QDate(2026, 4, 30), TTipoParcela::tpReceber);
    ASSERT_EQ(lista.size(), 2);
    // Ordered by due date: 102 is due on 05/04, before 101 on 10/04, though it was inserted later.
    EXPECT_EQ(lista[0].documento(), QStringLiteral("102"));
    // The balance, 50 less the 20 already paid.
    EXPECT_EQ(lista[0].saldo(), reaisBoleto("30"));
    EXPECT_EQ(lista[0].amortizado(), reaisBoleto("20"));
    EXPECT_EQ(lista[0].parcela(), QStringLiteral("2"));
    EXPECT_EQ(lista[0].dsStatus(), QStringLiteral("E"));
    EXPECT_EQ(lista[0].pessoa()->codigo(), 10);
    EXPECT_EQ(lista[1].documento(), QStringLiteral("101"));
    EXPECT_FALSE(lista[1].selecionadaParaBoleto());
    // The last argument narrows the list to one document.
    EXPECT_EQ(TNegParcela::getParcelas(db(), ana, QDate(2026, 4, 1), QDate(2026, 4, 30), TTipoParcela::tpReceber, {},
                                       QStringLiteral("101"))
                  .size(),
              1);
    // The date bounds are included.
    EXPECT_EQ(TNegParcela::getParcelas(db(), ana, QDate(2026, 4, 5), QDate(2026, 4, 5), TTipoParcela::tpReceber).size(), 1);
    // Only the payable 401 remains; the receivables of the same period drop out.
    EXPECT_EQ(TNegParcela::getParcelas(db(), ana, QDate(2026, 4, 1), QDate(2026, 4, 30), TTipoParcela::tpPagar).size(), 1);

    // The slip number goes into the one instalment.
    lista[1].setselecionadaParaBoleto(true);
    // 101 gets the number, and the count below shows that 102, of the same launch, is not touched.
    TNegParcela::AtualizaNossoNumero(db(), lista[1], QStringLiteral("00000123"));
    EXPECT_EQ(um(QStringLiteral("SELECT dsBoleto FROM Parcela WHERE dsDocumento = '101'")).toString(), QStringLiteral("00000123"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Parcela WHERE dsBoleto IS NOT NULL")).toInt(), 1);
    // X is no document of this test, so the instalment is found by its slip number alone; it is
    // unpaid, hence false.
    EXPECT_FALSE(TNegParcela::VerificaSeParcelaEstaPaga(db(), QStringLiteral("10"), QStringLiteral("00000123"), QStringLiteral("X")));
    // No instalment of customer 11 carries this slip number, and the answer is true. So true means
    // that no open instalment was found, which includes the case where nothing matches at all;
    // callers cannot read it as proof of a payment.
    EXPECT_TRUE(TNegParcela::VerificaSeParcelaEstaPaga(db(), QStringLiteral("11"), QStringLiteral("00000123"), QStringLiteral("X")));
    EXPECT_TRUE(TNegParcela::VerificaSeParcelaEstaPaga(db(), {}, QStringLiteral("777"), QStringLiteral("NADA")));
}

TEST_F(BoletoStore, SelecaoDeParcelas)
{
    // A fixed day, passed in as an argument, so the result does not depend on the clock.
    const QDate hoje(2026, 3, 16);
    // Builds instalments in memory: the selection functions work on the list alone, without the
    // database.
    const auto p = [](const char* doc, const QDate& venc, bool marcada, const char* saldo) {
        TParcela x;
        x.setdocumento(QString::fromLatin1(doc));
        x.setvencimento(venc);
        x.setselecionadaParaBoleto(marcada);
        x.setsaldo(reaisBoleto(saldo));
        return x;
    };
    // 102 is not selected and has the latest date, so counting it by mistake would change the
    // documents, the total, the balance and the due date at once.
    const QList<TParcela> lista{p("101", hoje.addDays(40), true, "100"), p("102", hoje.addDays(60), false, "50"),
                                p("103", hoje.addDays(10), true, "25,50")};
    EXPECT_EQ(TNegParcela::GetDocumentosSelecionados(lista), QStringLiteral("101, 103"));
    EXPECT_EQ(TNegParcela::GetTotalParcelasSelecionadas(lista), 2);
    // 100 + 25,50; the 50 of the unselected instalment stays out.
    EXPECT_EQ(TNegParcela::GetTotalSaldoSelecionado(lista), reaisBoleto("125,50"));
    // The latest date among the selected ones, 40 days ahead, and not the 60 of instalment 102.
    EXPECT_EQ(TNegParcela::GetMaiorDataVencimento(lista, hoje), hoje.addDays(40));
    const QList<TParcela> vencidas{p("1", hoje.addDays(-1), true, "1"), p("2", hoje.addDays(-2), true, "1")};
    // When the selected instalments are all overdue, the slip falls due tomorrow, since a past
    // date cannot be used on a new slip. An empty list gives tomorrow as well.
    EXPECT_EQ(TNegParcela::GetMaiorDataVencimento(vencidas, hoje), hoje.addDays(1));
    EXPECT_EQ(TNegParcela::GetMaiorDataVencimento({}, hoje), hoje.addDays(1));
    EXPECT_TRUE(TNegParcela::GetDocumentosSelecionados({}).isEmpty());
}

} // namespace

// The re-read of instalments an action takes from a list loaded earlier: every change another
// station can make since the list was read refuses it, naming the instalment and what happened; a
// list nobody changed passes and keeps the rows locked until the action's transaction ends.
TEST_F(BoletoStore, ParcelasListadasSaoRelidasSobTravaAntesDaAcao)
{
    cliente(10, "ANA");
    // Each case is one SQL statement run between reading the list and acting on it.
    struct Caso {
        const char* passo;    // what another station did since the list
        const char* mudancas; // what the refusal names; empty: nothing, the action goes on
    };
    // Instalment 101 starts at 50 with 20 paid. Paid up to 50 it counts as settled, raised to 30
    // as a new payment, lowered to 0 as a reversed one. The first case writes the row without
    // changing a value and must pass, so the comparison is on contents and not on whether the row
    // was written. Renumbering and deletion read the same, because in both 101 can no longer be
    // found.
    const Caso casos[] = {
        {"UPDATE Parcela SET dsObservacao = dsObservacao WHERE dsDocumento = '101'", ""},
        {"UPDATE Parcela SET vlAmortizado = vlValor, dtPagamento = dtVencimento WHERE dsDocumento = '101'",
         "a parcela 101 do lançamento L1 foi baixada"},
        {"UPDATE Parcela SET vlAmortizado = 30 WHERE dsDocumento = '101'", "a parcela 101 do lançamento L1 recebeu um pagamento"},
        {"UPDATE Parcela SET vlAmortizado = 0 WHERE dsDocumento = '101'",
         "a parcela 101 do lançamento L1 teve um pagamento estornado"},
        {"UPDATE Parcela SET dsBoleto = '00000555' WHERE dsDocumento = '101'",
         "a parcela 101 do lançamento L1 recebeu o boleto 00000555"},
        {"UPDATE Parcela SET vlValor = 60 WHERE dsDocumento = '101'", "a parcela 101 do lançamento L1 foi alterada"},
        {"UPDATE Parcela SET dtVencimento = NULL WHERE dsDocumento = '101'", "a parcela 101 do lançamento L1 foi alterada"},
        {"UPDATE Parcela SET dsDocumento = 'NF 1' WHERE dsDocumento = '101'",
         "a parcela 101 do lançamento L1 foi excluída ou renumerada"},
        {"DELETE FROM Parcela WHERE dsDocumento = '101'", "a parcela 101 do lançamento L1 foi excluída ou renumerada"},
        // Named in the list's order.
        {"UPDATE Lancto SET dsCancelado = 'S' WHERE dsLancamento = 'L1'",
         "a parcela 102 do lançamento L1 teve o lançamento cancelado; a parcela 101 do lançamento L1 teve o lançamento "
         "cancelado"},
    };
    const TCliente ana = *TNEGCliente::getCliente(10, false);
    for (const Caso& c : casos) {
        // Each case starts from the same two instalments, whatever the previous statement changed,
        // renumbered or deleted.
        sql(QStringLiteral("DELETE FROM Parcela"));
        sql(QStringLiteral("DELETE FROM Lancto"));
        lancto("L1", 10);
        parcela("L1", 10, "101", 1, "50", QDate(2026, 4, 5), "20");
        parcela("L1", 10, "102", 2, "50", QDate(2026, 5, 5));
        const QList<TParcela> lista = TNegParcela::getParcelas(db(), ana, QDate(2026, 1, 1), QDate(2026, 12, 31), TTipoParcela::tpReceber);
        ASSERT_EQ(lista.size(), 2);
        // Passed in the reverse of the order read (102, then 101), so the message of the cancelled
        // launch shows that the caller's order is kept and the rows are not sorted again.
        const QList<TParcelaListada> listadas{lista[1].listada(), lista[0].listada()};
        sql(QString::fromLatin1(c.passo));
        // The expected texts have accents and are stored as UTF-8, unlike the SQL, which is plain
        // ASCII.
        const QString mudancas = QString::fromUtf8(c.mudancas);

        // Opened before the re-read, because the row locks last only as long as the transaction.
        // If the list is refused, it ends without confirma() and is rolled back.
        zv::db::Transacao t(db());
        const QString erro = erroDe([&] { zv::dominio::exigeComoListadas(db(), listadas); });
        // An empty expectation stands for the case that must pass; in the others the full refusal
        // is compared.
        if (mudancas.isEmpty()) {
            EXPECT_EQ(erro, QString()) << c.passo;
            // Held until the action ends: another station cannot take the rows meanwhile.
            if (!zv::db::ehSQLite(db())) {
                // A second connection asks for the same row. NOWAIT makes PostgreSQL fail at once
                // on a locked row instead of waiting, which here would hang the test, as the lock
                // is held by this same thread. SQLite has no FOR UPDATE, hence the condition
                // above.
                const QString outra = erroDe([&] {
                    zv::db::comConexaoAvulsa(QStringLiteral("OutraEstacao"), zv::db::parametrosDe(db().connectionName()),
                                             [](const QSqlDatabase& o) {
                                                 zv::db::escalar(o, QStringLiteral("SELECT 1 FROM Parcela WHERE dsDocumento = '101' "
                                                                                   "FOR UPDATE NOWAIT"));
                                             });
                });
                // An empty text would mean the other station got the row, so the lock was not
                // being held.
                EXPECT_FALSE(outra.isEmpty());
            }
            // Ends the transaction and releases the rows before the next case deletes them.
            t.confirma();
        } else {
            EXPECT_EQ(erro, QStringLiteral("Desde que a lista foi carregada, em outra estação: %1. "
                                           "Nada foi gravado: liste as parcelas novamente.")
                                .arg(mudancas))
                << c.passo;
        }
    }
}
