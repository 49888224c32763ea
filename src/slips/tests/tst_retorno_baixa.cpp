/*
 * Takes bank return records through storing, listing and settlement on a test database, then
 * checks the rows each step leaves. Titles built in memory go through carregaRetorno into the
 * Retorno table, come back as the list of a day, and baixaBoleto settles them one at a time into
 * receipt, cash, bank movement and the paid mark. The later tests drive the same path through the
 * two pages and the printed report. The load date 16/03/2026 links the steps: the list and the
 * pages filter on that day, so a record loaded under another date would not be found.
 */
#include "PreviaRelatorio.h"
#include "NomeadosTeste.h"
#include "TesteBoletos.h"

#include "domain/boleto/NEGBanco.h"
#include "frame/forms/GrupoOpcoes.h"
#include "platform/db/Conexao.h"
#include "platform/report/Verificacao.h"
#include "receivables/receber/CdReceber.h"
#include "slips/retorno/BaixaAutomatica.h"
#include "slips/retorno/PaginaBaixaAutomatica.h"
#include "slips/retorno/PaginaRetorno.h"
#include "slips/retorno/RetornoBancario.h"

#include <QComboBox>
#include <algorithm>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>

using namespace zv::boletos;

namespace {

// Builds one return record as if read from a file. Amounts are text with a decimal comma
// ("49,99"); interest and tariff default to zero, and no customer or bank is set because the load
// has to find those.
TituloRetorno titulo(const char* ocorrencia, const char* numero, const char* documento, const char* valor, const char* juros = "0",
                     const char* tarifa = "0")
{
    TituloRetorno t;
    // The occurrence carries accents and this source is UTF-8, so it is decoded as such; the other
    // texts are plain digits and signs, for which Latin-1 is enough.
    t.ocorrencia = QString::fromUtf8(ocorrencia);
    t.nossoNumero = QString::fromLatin1(numero);
    t.documento = QString::fromLatin1(documento);
    // Due and occurrence dates fall in April, outside the 16/03/2026 filter, so a record the list
    // finds was found by its load date and not by these.
    t.dtVencimento = QDate(2026, 4, 10);
    t.dtOcorrencia = QDate(2026, 4, 9);
    t.valorDocumento = zv::Currency::deTexto(QString::fromLatin1(valor));
    t.valorJuros = zv::Currency::deTexto(QString::fromLatin1(juros));
    t.valorDespesaCobranca = zv::Currency::deTexto(QString::fromLatin1(tarifa));
    return t;
}

} // namespace

// The return of Bradesco account 12345 for customer 10: slips 123 (instalment 1001-1, 100,00) and
// 124 (instalment 1001-2, 50,00); slip 1234 is another slip of the same customer (1001-3, 25,50).
class TesteRetorno : public TesteBoletos {
protected:
    // The order matters: the three instalments must exist before emitido() writes slip numbers
    // into them, and banco must be filled first because emitido() stores its account on each slip.
    void SetUp() override
    {
        TesteBoletos::SetUp();
        tresParcelas();
        sql(QStringLiteral("INSERT INTO Conta (cdConta, cdBanco, nrConta, nrAgencia, ativo) VALUES (50, 237, '12345', 1234, 1)"));
        banco = TNEGBanco::getBanco(db(), QStringLiteral("237"), QStringLiteral("12345"));
        emitido(QStringLiteral("123"), QStringLiteral("1001-1"));
        emitido(QStringLiteral("124"), QStringLiteral("1001-2"));
        emitido(QStringLiteral("1234"), QStringLiteral("1001-3"));
        // What is set here can be traced in the results: nrConta comes back in MovConta and
        // operador in Caixa.cdPessoa_1.
        ctx.nrConta = QStringLiteral("12345");
        ctx.operador = 7;
        ctx.dtExecucao = QDate(2026, 3, 16);
        zv::teste::poeCentrosDaLoja(db());
        zv::teste::poePessoas(db(), {7});
    }

    // A slip stored for customer 10 and written into the instalment's dsBoleto.
    void emitido(const QString& numero, const QString& documento)
    {
        // Next free code by hand; COALESCE makes it 1 when the table is empty.
        const int cd = um(QStringLiteral("SELECT COALESCE(MAX(cdBoleto), 0) + 1 FROM Boleto")).toInt();
        // Valor is 0 on purpose of the checks below: amounts they expect come from the return
        // record and the instalments, not from this row.
        sql(QStringLiteral("INSERT INTO Boleto (cdBoleto, NumBoleto, cdPessoa, Valor, dsLancamento, NumDocumento, cdBanco, ContaCorrente) "
                           "VALUES (:c, :n, 10, 0, '1001', :d, '237', :conta)"),
            {{"c", cd}, {"n", numero}, {"d", documento}, {"conta", banco.conta()}});
        // The instalment is found by its document, so an unknown document updates no row and
        // leaves the slip without an instalment.
        sql(QStringLiteral("UPDATE Parcela SET dsBoleto = :n WHERE dsDocumento = :d"), {{"n", numero}, {"d", documento}});
    }

    // Loads the titles for the fixture's account 12345 under 16/03/2026, the day aBaixar() asks
    // for. With the default filter every occurrence is considered for storing.
    ResultadoCargaRetorno carrega(const QList<TituloRetorno>& t, const QString& filtro = QStringLiteral("TODOS"))
    {
        return carregaRetorno(db(), t, banco, filtro, QStringLiteral("/tmp/CB160301.RET"), QDate(2026, 3, 16));
    }
    // Lists the stored records of that one day and bank. Inside the fixture this name hides the
    // free function zv::boletos::aBaixar, which tests a single record and has to be called with
    // its namespace.
    QList<RegistroRetorno> aBaixar()
    {
        FiltroBaixa f;
        f.de = f.ate = QDate(2026, 3, 16);
        f.cdBanco = QStringLiteral("237");
        return listaBaixa(db(), f);
    }
    // Payment date of the instalment with this document; a null value means it is still open.
    QVariant dataPagamento(const char* documento)
    {
        return um(QStringLiteral("SELECT dtPagamento FROM Parcela WHERE dsDocumento = :d"), {{"d", QString::fromLatin1(documento)}});
    }
    // Row count of a table. A table name cannot be a bound parameter, so it is joined into the
    // statement; the callers pass literals.
    int conta(const char* tabela) { return um(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabela)).toInt(); }

    // Bank 237 with account 12345; the records loaded through carrega() are stored under this
    // account.
    TBanco banco;
    // Account, operator and execution date handed to each direct call of baixaBoleto.
    ContextoBaixa ctx;
};

// A record with a slip number made only of zeros is loaded and shown but not stored, which is why
// three loaded records give two stored ones.
TEST_F(TesteRetorno, EachRecordIsStoredOnceAndTheZeroNumberNever)
{
    const QList<TituloRetorno> arquivo{titulo("06 - Liquidação normal", "00000123", "1001-1", "100"),
                                       titulo("02 - Entrada confirmada", "00000124", "1001-2", "50"),
                                       titulo("06 - Liquidação normal", "000000000000000", "", "10")};
    const ResultadoCargaRetorno r = carrega(arquivo);
    EXPECT_EQ(r.carregados, 3);
    EXPECT_EQ(r.armazenados, 2);
    EXPECT_EQ(r.tipos, (QStringList{QStringLiteral("TODOS"), QStringLiteral("06 - LIQUIDACAO NORMAL"), QStringLiteral("02 - ENTRADA CONFIRMADA")}));
    // The same file again: shown again, nothing new stored.
    EXPECT_EQ(carrega(arquivo).armazenados, 0);
    // Still three lines and not six: a new load replaces the one shown before. The zero number is
    // among them.
    EXPECT_EQ(linhasRetorno(db(), false).size(), 3);
    EXPECT_EQ(conta("Retorno"), 2);
    // The file gave no name. It comes from the customer of the stored slip, and "00000123" finds
    // slip "123" despite the leading zeros.
    EXPECT_EQ(um(QStringLiteral("SELECT nomeCliente FROM Retorno WHERE nossoNumero = '00000123'")).toString(),
              QStringLiteral("MARIA DA SILVA"));
    // The bank code too is absent from the record and comes from the bank passed to the load.
    EXPECT_EQ(um(QStringLiteral("SELECT cdBanco FROM Retorno WHERE nossoNumero = '00000123'")).toString(), QStringLiteral("237"));

    // A filter stores only its occurrence; "TODOS" afterwards stores the rest.
    sql(QStringLiteral("DELETE FROM Retorno"));
    // The filter differs from the record's text in case ("Confirmada" against "confirmada") and
    // must still match.
    EXPECT_EQ(carrega(arquivo, QStringLiteral("02 - Entrada Confirmada")).armazenados, 1);
    EXPECT_EQ(linhasRetorno(db(), true).size(), 1);
    // Of the three records, 124 is already stored and the zero number is refused, which leaves
    // only 123 as new.
    EXPECT_EQ(carrega(arquivo).armazenados, 1);
    EXPECT_EQ(conta("Retorno"), 2);
}

// Two accounts of one bank number their slips from their own counters: the second account's return
// of slip 123 is stored beside the first's, and settling the first's leaves the second's open.
TEST_F(TesteRetorno, TheSameSlipNumberOfAnotherAccountIsItsOwnRecord)
{
    sql(QStringLiteral("INSERT INTO Conta (cdConta, cdBanco, nrConta, nrAgencia, ativo) VALUES (51, 237, '67890', 1234, 1)"));
    // The second account has its own Banco row, with its own slip counter, so getBanco can return
    // it by bank and account.
    sql(QStringLiteral("INSERT INTO Banco (cdBanco, nmBanco, ContaCorrente, AgenciaCedente, cdAgencia, Carteira, NossoNumero) "
                       "VALUES (237, 'BRADESCO', '67890', '1234/67890', '1234', '09', 500)"));
    const QList<TituloRetorno> arquivo{titulo("06 - Liquidação normal", "00000123", "1001-1", "100")};
    EXPECT_EQ(carrega(arquivo).armazenados, 1);
    const TBanco outra = TNEGBanco::getBanco(db(), QStringLiteral("237"), QStringLiteral("67890"));
    // Called directly because carrega() is tied to the first account. Title and date are the same
    // as before, so only the account can make this a new record.
    EXPECT_EQ(carregaRetorno(db(), arquivo, outra, QStringLiteral("TODOS"), QStringLiteral("/tmp/CB160302.RET"), QDate(2026, 3, 16))
                  .armazenados,
              1);
    EXPECT_EQ(conta("Retorno"), 2);

    QList<RegistroRetorno> registros = aBaixar();
    ASSERT_EQ(registros.size(), 2);
    // Both records carry number 00000123, so the account tells them apart and the order of the
    // list does not matter. Retorno keeps the account trimmed, hence the trimmed key.
    const auto daConta = [&](const QString& c) {
        return *std::find_if(registros.begin(), registros.end(), [&](const RegistroRetorno& r) { return r.contaCorrente == c; });
    };
    EXPECT_EQ(baixaBoleto(db(), daConta(banco.conta().trimmed()), ctx).desfecho, DesfechoBaixa::Baixado);
    // dsPago stays NULL while a record is open: one of the two was settled, and the next check
    // shows that the open one belongs to the other account.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Retorno WHERE dsPago IS NULL")).toInt(), 1);
    EXPECT_EQ(um(QStringLiteral("SELECT dsContaCorrente FROM Retorno WHERE dsPago IS NULL")).toString(), outra.conta().trimmed());
}

// The table holding the current load belongs to the connection that made it, so two workstations
// can load different files at once without mixing their lines.
TEST_F(TesteRetorno, OneWorkstationsLoadIsNotSeenByAnother)
{
    carrega({titulo("06 - Liquidação normal", "00000123", "1001-1", "100")});
    // Opens a second connection with the same parameters, that is to the same database, and asks
    // there whether the load table exists.
    const bool outraVe = zv::db::comConexaoAvulsa(QStringLiteral("OutraEstacao"), zv::db::parametrosDe(db().connectionName()),
                                                  [](const QSqlDatabase& outra) { return zv::db::existeTabela(outra, tabelaRetornoCarga()); });
    EXPECT_FALSE(outraVe);
    EXPECT_EQ(linhasRetorno(db(), true).size(), 1);
}

// Follows one settlement through every table it writes. The amount paid is value plus interest,
// 100,00 + 2,50 = 102,50; the tariff of 1,90 is not taken off it.
TEST_F(TesteRetorno, PaidSlipWritesReceiptCashBankMovementAndReturnMark)
{
    carrega({titulo("06 - Liquidação normal", "00000123", "1001-1", "100", "2,50", "1,90")});
    const auto registros = aBaixar();
    ASSERT_EQ(registros.size(), 1);
    // Needs the namespace: the plain name would be the fixture's own list method.
    ASSERT_TRUE(zv::boletos::aBaixar(registros[0]));
    const ResultadoBaixa res = baixaBoleto(db(), registros[0], ctx);
    ASSERT_EQ(res.desfecho, DesfechoBaixa::Baixado) << res.motivo.toStdString();
    EXPECT_EQ(res.valorPago, r("102,50"));

    // Both tests are needed, since a NULL column can come back as a valid variant that is null.
    EXPECT_TRUE(dataPagamento("1001-1").isValid() && !dataPagamento("1001-1").isNull());
    // The amortised amount includes the interest, which the next check finds again by itself in
    // vlAcrescimoBaixa.
    EXPECT_EQ(zv::Currency::deVariant(um(QStringLiteral("SELECT vlAmortizado FROM Parcela WHERE dsDocumento = '1001-1'"))), r("102,50"));
    EXPECT_EQ(zv::Currency::deVariant(um(QStringLiteral("SELECT vlAcrescimoBaixa FROM Parcela WHERE dsDocumento = '1001-1'"))), r("2,50"));
    EXPECT_EQ(um(QStringLiteral("SELECT dsObs FROM Recibo")).toString(), QStringLiteral("Baixa Automatica"));
    EXPECT_EQ(zv::Currency::deVariant(um(QStringLiteral("SELECT vlValor FROM Recibo"))), r("102,50"));
    EXPECT_EQ(conta("IteRecibo"), 1);
    // Joining the columns checks three of them at once, and a NULL in one makes the whole text
    // NULL and fails the comparison.
    EXPECT_EQ(um(QStringLiteral("SELECT dsExtenso || '/' || dsCaixa || '/' || dsDeb_Cred FROM Caixa")).toString(),
              QStringLiteral("Dupl Banco/Recebimento de Contas/C"));
    EXPECT_EQ(um(QStringLiteral("SELECT cdPessoa_1 FROM Caixa")).toInt(), 7);
    EXPECT_EQ(um(QStringLiteral("SELECT dsHistorico FROM MovConta")).toString(), QStringLiteral("Baixa Boleto Número: 00000123"));
    EXPECT_EQ(um(QStringLiteral("SELECT nrConta FROM MovConta")).toString(), QStringLiteral("12345"));
    // The bank movement points to the receipt by number, which ties the two records of the same
    // payment together.
    EXPECT_EQ(um(QStringLiteral("SELECT nrRecibo FROM MovConta")).toString(), res.nrRecibo);
    // dsPago is 1 for a settled record, 2 for one refused by the settlement, and NULL while it is
    // open.
    EXPECT_EQ(um(QStringLiteral("SELECT dsPago FROM Retorno")).toInt(), 1);
    EXPECT_EQ(zv::Currency::deVariant(um(QStringLiteral("SELECT vlValorPago FROM Retorno"))), r("102,50"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE dsEvento = 'Baixa Automática Boleto Cod: 10'")).toInt(), 1);
    // Settled: not offered again.
    EXPECT_TRUE(aBaixar().isEmpty());
}

// Two workstations settle the same return from the list each loaded: the second finds the record
// settled by the first and writes nothing (no second receipt, its "Baixado" mark kept), and says so.
TEST_F(TesteRetorno, ARecordSettledByAnotherWorkstationAfterTheListIsLeftAlone)
{
    carrega({titulo("06 - Liquidação normal", "00000124", "1001-2", "50")});
    const auto lista = aBaixar(); // this workstation's list
    ASSERT_EQ(lista.size(), 1);
    // Settles from a freshly read list, so the record kept in lista is now out of date, as it
    // would be on a second workstation.
    ASSERT_EQ(baixaBoleto(db(), aBaixar().first(), ctx).desfecho, DesfechoBaixa::Baixado); // the other workstation
    // The record passed in still looks open; the outcome has to come from the state of the row in
    // the database.
    const ResultadoBaixa res = baixaBoleto(db(), lista.first(), ctx);
    // This has its own outcome because ErroNaBaixa would mark the record 2 and overwrite the 1 of
    // a payment that did take place.
    EXPECT_EQ(res.desfecho, DesfechoBaixa::JaBaixado);
    EXPECT_EQ(res.motivo, QStringLiteral("O boleto 00000124 já foi baixado ou recusado em outra estação."));
    EXPECT_EQ(um(QStringLiteral("SELECT dsPago FROM Retorno")).toInt(), 1);
    EXPECT_EQ(conta("Recibo"), 1);
    EXPECT_EQ(conta("MovConta"), 1);
    // Records settled elsewhere get a line of their own in the summary and are not added to the
    // slips not settled, which stay at 0.
    ResumoBaixa resumo;
    resumo.baixados = 1;
    resumo.jaBaixados = 1;
    EXPECT_EQ(resumo.texto(), QStringLiteral("Baixa finalizada.\nBoletos baixados: 1\nBoletos não baixados: 0\n"
                                             "Já baixados ou recusados em outra estação: 1"));
}

// A slip is matched by its whole number and its customer. A search for the digits anywhere in the
// number would also settle 1234 when 123 is paid.
TEST_F(TesteRetorno, SlipNumberMatchesWholeNumberOfTheSameCustomerOnly)
{
    // Slip 123 paid: 1234's instalment (which holds "123" inside its number) stays open.
    carrega({titulo("06 - Liquidação normal", "123", "1001-1", "100")});
    ASSERT_EQ(baixaBoleto(db(), aBaixar().first(), ctx).desfecho, DesfechoBaixa::Baixado);
    EXPECT_FALSE(dataPagamento("1001-1").isNull());
    EXPECT_TRUE(dataPagamento("1001-3").isNull());
    EXPECT_TRUE(dataPagamento("1001-2").isNull());
    // The same number on another customer's record finds nothing of that customer.
    cliente(11, QStringLiteral("JOSE SOUZA"));
    // The only record was settled above, so the list is empty and this starts as a blank record;
    // the lines below fill what the settlement needs.
    RegistroRetorno outro = aBaixar().isEmpty() ? RegistroRetorno{} : aBaixar().first();
    outro.nossoNumero = QStringLiteral("124");
    outro.ocorrencia = QStringLiteral("06 - Liquidação normal");
    outro.cdPessoa = 11;
    outro.valorDocumento = r("50");
    // Gives the handmade record a row in Retorno with the same customer, number, occurrence and
    // account. COALESCE turns an account bound as NULL into an empty text.
    sql(QStringLiteral("INSERT INTO Retorno (cdPessoa, ocorrencia, nossoNumero, valorDocumento, dsContaCorrente) "
                       "VALUES (11, :o, '124', 50, COALESCE(:c, ''))"),
        {{"o", outro.ocorrencia}, {"c", outro.contaCorrente}});
    // Slip 124 exists and its instalment owes exactly 50, but it belongs to customer 10, so
    // customer 11 has nothing to settle.
    EXPECT_EQ(baixaBoleto(db(), outro, ctx).desfecho, DesfechoBaixa::ErroNaBaixa);
    EXPECT_TRUE(dataPagamento("1001-2").isNull());
}

// Each case must leave receipts and bank movements empty. They differ in the mark: a refused
// payment gets 2 and leaves the list, while a record without a customer keeps no mark.
TEST_F(TesteRetorno, RecordsThatCannotBeSettledInFull)
{
    // One row per case: the slip number and value returned, the state to prepare, then the
    // expected outcome and mark. In the first, 49,99 against a balance of 50,00 is one cent short
    // and is refused.
    struct Caso {
        const char* nome;
        const char* numero;
        const char* valor;
        bool semCliente;
        bool jaPaga;
        DesfechoBaixa esperado;
        int dsPago;
    } casos[] = {
        {"abaixo do saldo", "00000124", "49,99", false, false, DesfechoBaixa::ErroNaBaixa, 2},
        {"parcela já paga", "00000124", "50", false, true, DesfechoBaixa::ErroNaBaixa, 2},
        {"sem cliente", "00000999", "50", true, false, DesfechoBaixa::Falha, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // SetUp runs once for the whole loop, so each case clears what the last one left.
        // Otherwise the second would find 00000124 already stored and marked 2, and its list would
        // be empty.
        sql(QStringLiteral("DELETE FROM Retorno"));
        sql(QStringLiteral("UPDATE Parcela SET dtPagamento = NULL, vlAmortizado = 0"));
        if (c.jaPaga)
            sql(QStringLiteral("UPDATE Parcela SET dtPagamento = '2026-03-01', vlAmortizado = vlValor WHERE dsDocumento = '1001-2'"));
        carrega({titulo("06 - Liquidação normal", c.numero, "1001-2", c.valor)});
        const auto registros = aBaixar();
        ASSERT_EQ(registros.size(), 1);
        // Compares two conditions: the customer code must be 0 exactly in the case whose slip
        // number 999 was never issued.
        EXPECT_EQ(registros[0].cdPessoa == 0, c.semCliente);
        EXPECT_EQ(baixaBoleto(db(), registros[0], ctx).desfecho, c.esperado);
        // COALESCE reads an unmarked record as 0, so the table of cases can hold plain numbers.
        EXPECT_EQ(um(QStringLiteral("SELECT COALESCE(dsPago, 0) FROM Retorno")).toInt(), c.dsPago);
        EXPECT_EQ(conta("Recibo"), 0);
        EXPECT_EQ(conta("MovConta"), 0);
        // The instalment keeps the amount it had: the 50 of the earlier payment, or 0 where
        // nothing was paid.
        EXPECT_EQ(zv::Currency::deVariant(um(QStringLiteral("SELECT vlAmortizado FROM Parcela WHERE dsDocumento = '1001-2'"))),
                  c.jaPaga ? r("50") : r("0"));
    }
}

// A slip covering several instalments settles them all under one receipt, one cash entry and one
// bank movement, with an item for each instalment.
TEST_F(TesteRetorno, InterestIsSharedAmongTheSlipsInstalments)
{
    // One slip for the three instalments (175,50): one receipt, three items, 1,00 of interest split.
    sql(QStringLiteral("UPDATE Parcela SET dsBoleto = '555'"));
    // The slip row names only document 1001-1; the other two instalments belong to it through the
    // 555 in their dsBoleto.
    emitido(QStringLiteral("555"), QStringLiteral("1001-1"));
    sql(QStringLiteral("UPDATE Parcela SET dsBoleto = '555'"));
    // 175,50 is the sum of the three instalments, 100,00 + 50,00 + 25,50, and the interest of 1
    // comes on top.
    carrega({titulo("06 - Liquidação normal", "0000555", "1001-1", "175,50", "1")});
    const ResultadoBaixa res = baixaBoleto(db(), aBaixar().first(), ctx);
    ASSERT_EQ(res.desfecho, DesfechoBaixa::Baixado) << res.motivo.toStdString();
    EXPECT_EQ(res.parcelas, 3);
    EXPECT_EQ(conta("Recibo"), 1);
    EXPECT_EQ(conta("IteRecibo"), 3);
    EXPECT_EQ(conta("Caixa"), 1);
    EXPECT_EQ(conta("MovConta"), 1);
    // The sum is checked and not each share, so a cent lost or gained in rounding the split would
    // show. With the interest the items add up to 176,50.
    EXPECT_EQ(zv::Currency::deVariant(um(QStringLiteral("SELECT SUM(vlAcrescimo) FROM IteRecibo"))), r("1"));
    EXPECT_EQ(zv::Currency::deVariant(um(QStringLiteral("SELECT SUM(vlPagamento) FROM IteRecibo"))), r("176,50"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Parcela WHERE dtPagamento IS NULL")).toInt(), 0);
    // The settlement is logged once for each instalment, not once for the slip.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE dsEvento LIKE 'Baixa Autom%'")).toInt(), 3);
}

// The writes of one slip stand or fall together: when the bank movement is refused, receipt, cash
// entry and payment date must be gone as well.
TEST_F(TesteRetorno, AFailedWriteKeepsNothingOfTheSlip)
{
    carrega({titulo("06 - Liquidação normal", "00000123", "1001-1", "100")});
    recusa(QStringLiteral("MovConta"), QStringLiteral("INSERT"));
    const ResultadoBaixa res = baixaBoleto(db(), aBaixar().first(), ctx);
    EXPECT_EQ(res.desfecho, DesfechoBaixa::Falha);
    EXPECT_EQ(conta("Recibo"), 0);
    EXPECT_EQ(conta("Caixa"), 0);
    EXPECT_TRUE(dataPagamento("1001-1").isNull());
    // A technical failure leaves no mark, unlike a refused payment, so the record remains open for
    // another attempt.
    EXPECT_TRUE(um(QStringLiteral("SELECT dsPago FROM Retorno")).isNull());
}

// Three records with different ends: 123 is paid in full, 124 returns 49 against a balance of 50,
// and 1234 is only an entry confirmation, which is not a payment.
TEST_F(TesteRetorno, BaixarSettlesOnItsOwnConnectionAndSummarises)
{
    carrega({titulo("06 - Liquidação normal", "00000123", "1001-1", "100"), titulo("06 - Liquidação normal", "00000124", "1001-2", "49"),
             titulo("02 - Entrada confirmada", "00001234", "1001-3", "25,50")});
    TPaginaBaixaAutomatica pagina;
    pagina.CarregaBancosCredito();
    // One bank and the prompt. The prompt is selected but is not the first item, which is why
    // index 0 chooses the bank further down.
    ASSERT_EQ(pagina.CbnmBanco->count(), 2);
    EXPECT_EQ(pagina.CbnmBanco->currentText(), QStringLiteral("<< Selecione o banco >>"));
    pagina.DTIniBaixa->setDate(QDate(2026, 3, 16));
    pagina.DTFinBaixa->setDate(QDate(2026, 3, 16));
    pagina.show();

    // Settling needs the receivables settlement permission.
    pagina.BtnBaixar->click();
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Acesso Negado!")));
    EXPECT_EQ(conta("Recibo"), 0);

    // Only now is the missing bank reported: the permission is checked first, and the prompt was
    // already selected at the first click.
    permite(26, QStringLiteral("B"));
    mensagens().limpa();
    pagina.BtnBaixar->click();
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Selecione um banco!")));

    pagina.CbnmBanco->setCurrentIndex(0);
    mensagens().limpa();
    // The answer is queued before the click because the page asks for confirmation before it
    // starts.
    mensagens().responde({true});
    pagina.BtnBaixar->click();
    // The click returns while the settlement is still running; esperaFim() must come before the
    // summary and the tables are read.
    EXPECT_FALSE(TPaginaBaixaAutomatica::ociosa());
    pagina.esperaFim();
    EXPECT_TRUE(TPaginaBaixaAutomatica::ociosa());
    // One settled and one refused. The entry confirmation is counted neither here nor among the
    // failures.
    EXPECT_EQ(pagina.ultimoResumo().baixados, 1);
    EXPECT_EQ(pagina.ultimoResumo().erroNaBaixa, 1);
    EXPECT_EQ(pagina.ultimoResumo().falhas, 0);
    ASSERT_FALSE(mensagens().textos().isEmpty());
    EXPECT_TRUE(mensagens().textos().last().contains(QStringLiteral("Boletos baixados: 1")));
    // The message of full success must not appear when a slip of the pass was refused.
    EXPECT_FALSE(mensagens().contem(QStringLiteral("Baixa finalizada com sucesso!")));
    EXPECT_EQ(conta("Recibo"), 1);
    // "A Baixar" lists nothing now; "Erro na Baixa" the one below its balance.
    EXPECT_EQ(pagina.SGBaixaAuto->rowCount(), 0);
    // Choice 3 of the group shows the refused records; the list is then read again under it.
    pagina.RGBoletoBaixa->setItemIndex(3);
    pagina.ListaBaixaAutomatica();
    ASSERT_EQ(pagina.SGBaixaAuto->rowCount(), 1);
    EXPECT_EQ(pagina.SGBaixaAuto->item(0, 11)->text(), QStringLiteral("Erro na Baixa"));
    EXPECT_EQ(pagina.SGBaixaAuto->item(0, 2)->text(), QStringLiteral("00000124"));
}

// Runs the return page with its reader and file dialog replaced, so no real file is needed and the
// test can count how often the page reads.
TEST_F(TesteRetorno, ReturnPageLoadsAFileAndOpensTheReceivables)
{
    TPaginaRetorno pagina;
    int leituras = 0;
    // Stands in for the reading of the file and checks that the page passes on the bank chosen in
    // the box. The second title has a slip number never issued, so it has no customer.
    pagina.leRetorno = [&](const TBanco& b, const QString&) {
        ++leituras;
        EXPECT_EQ(b.numeroBanco(), QStringLiteral("237"));
        return QList<TituloRetorno>{titulo("06 - Liquidação normal", "00000123", "1001-1", "100"),
                                    titulo("02 - Entrada confirmada", "00000999", "X-1", "10")};
    };
    // Answers in place of the file dialog, which would otherwise wait for a user.
    TPaginaRetorno::escolheArquivo() = [](QWidget*) { return QStringLiteral("/tmp/CB160301.RET"); };
    pagina.defineBancos({QStringLiteral("BRADESCO | 237 | 1234 | 12345")});
    pagina.show();
    // Without a bank the file is not read.
    pagina.CbxBancoRetorno->setCurrentIndex(-1);
    pagina.BitBtn1->click();
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Erro ao configurar componente ACBr. \r\nSelecione um banco!")));
    EXPECT_EQ(leituras, 0);

    pagina.CbxBancoRetorno->setCurrentIndex(0);
    pagina.CbxBancoRetornoChange();
    // Two clicks on purpose: the file is read twice, yet two records are stored and two lines
    // shown, not four.
    pagina.BitBtn1->click();
    pagina.BitBtn1->click();
    EXPECT_EQ(leituras, 2);
    EXPECT_EQ(conta("Retorno"), 2);
    ASSERT_EQ(pagina.SgRetorno->rowCount(), 2);
    // By customer: "Avulso" first; the paid slip's instalment is still open ("0").
    EXPECT_EQ(pagina.SgRetorno->item(0, 1)->text(), QStringLiteral("Avulso"));
    EXPECT_EQ(pagina.SgRetorno->item(1, 1)->text(), QStringLiteral("MARIA DA SILVA"));
    EXPECT_EQ(pagina.SgRetorno->item(1, 8)->text(), QStringLiteral("0"));
    EXPECT_EQ(pagina.CbxFiltroTipoRetorno->count(), 3);

    // The jump to the receivables screen is behind the receivables view permission.
    pagina.SgRetorno->setCurrentCell(1, 0);
    pagina.SgRetornoDblClick();
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Acesso Negado!")));
    permite(26, QStringLiteral("V"));
    pagina.SgRetornoDblClick();
    TFrmReceber* receber = nullptr;
    // findChild looks below a widget and not at the widget itself, so the second loop is needed
    // for a receivables screen that is itself a top-level window.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = w->findChild<TFrmReceber*>(); t && !receber)
            receber = t;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<TFrmReceber*>(w); t && !receber)
            receber = t;
    ASSERT_NE(receber, nullptr);
    // The screen opens already set to search by the document of the chosen line, 1001-1.
    EXPECT_EQ(receber->CbxOrdem->currentIndex(), 4);
    EXPECT_EQ(receber->EdtPesquisa->text(), QStringLiteral("1001-1"));
    receber->fecha();
}

// The two totals cover different records: the received amount counts only the payment, while the
// tariffs count the entry confirmation too, since the bank charges for both.
TEST_F(TesteRetorno, ReturnReportTotalsPaidRecordsAndEveryTariff)
{
    carrega({titulo("06 - Liquidação normal", "00000123", "1001-1", "100", "2", "1,50"),
             titulo("02 - Entrada confirmada", "00001234", "1001-3", "25,50", "0", "0,80")});
    TPaginaBaixaAutomatica pagina;
    pagina.DTIniBaixa->setDate(QDate(2026, 3, 16));
    pagina.DTFinBaixa->setDate(QDate(2026, 3, 16));
    // Choice 2 matches neither record, as none was settled, so the page gives a message and no
    // report.
    pagina.RGBoletoBaixa->setItemIndex(2);
    pagina.BtnImprimirBaixa->click();
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Nenhum dado para listar")));

    pagina.RGBoletoBaixa->setItemIndex(0);
    // The click runs inside previa(), which hands back the report it opened; the image is named by
    // the second argument.
    const auto rel = zv::teste::previa([&] { pagina.BtnImprimirBaixa->click(); }, QStringLiteral("rel_retorno.png"));
    ASSERT_NE(rel, nullptr);
    EXPECT_TRUE(rel->textos().contains(QStringLiteral("Retorno Bancário")));
    EXPECT_EQ(rel->textosDe(QStringLiteral("QRLblPeriodo")), QStringList{QStringLiteral("Período de  16/03/2026 à 16/03/2026")});
    // Received: the paid record's value and interest; tariffs: every record's.
    EXPECT_EQ(rel->textosDe(QStringLiteral("QRLblTotalRecebido")), QStringList{QStringLiteral("102,00")});
    // 1,50 + 0,80, one tariff from each record; the net total below is 102,00 - 2,30 = 99,70.
    EXPECT_EQ(rel->textosDe(QStringLiteral("QRLblTotalTarifas")), QStringList{QStringLiteral("2,30")});
    EXPECT_EQ(rel->textosDe(QStringLiteral("QRLblTotalLiquido")), QStringList{QStringLiteral("99,70")});
    EXPECT_EQ(rel->textosDe(QStringLiteral("QRLblListados")), QStringList{QStringLiteral("2")});
}

// A customer's name as long as its column holds and the bank's longest wording of an occurrence are
// printed whole, on as many lines as they need.
TEST_F(TesteRetorno, ReturnReportPrintsLongNamesAndOccurrencesWhole)
{
    // This name has 40 characters.
    const QString nome = QStringLiteral("MARIA APARECIDA DA CONCEIÇÃO FERNANDES S");
    const QString ocorrencia = QStringLiteral("17-Liquidação após Baixa ou Título Não Registrado");
    // The name has to change before the load, because the load writes the customer's name into the
    // Retorno row.
    sql(QStringLiteral("UPDATE Pessoa SET nmPessoa = :n WHERE cdPessoa = 10"), {{"n", nome}});
    // titulo() decodes the occurrence as UTF-8, so the text goes in as UTF-8 bytes; the temporary
    // array lives until the whole call ends.
    carrega({titulo(ocorrencia.toUtf8().constData(), "00000123", "1001-1", "100")});
    TPaginaBaixaAutomatica pagina;
    pagina.DTIniBaixa->setDate(QDate(2026, 3, 16));
    pagina.DTFinBaixa->setDate(QDate(2026, 3, 16));
    pagina.RGBoletoBaixa->setItemIndex(0);
    const auto rel = zv::teste::previa([&] { pagina.BtnImprimirBaixa->click(); }, QStringLiteral("rel_retorno_longo.png"));
    ASSERT_NE(rel, nullptr);
    EXPECT_TRUE(rel->textos().contains(nome));
    EXPECT_TRUE(rel->textos().contains(ocorrencia));
    // Finding the text in the report does not show that it fits its space, so each text reported
    // as cut is a failure with its own description.
    for (const auto& c : zv::rel::textosCortados(*rel))
        ADD_FAILURE() << c.descricao().toStdString();
}

// An instalment document longer than the bank movement's 10 characters ("000123456-10") is settled
// and the pass's summary names it: the movement keeps "000123456-", the receipt the whole document.
TEST_F(TesteRetorno, DocumentoLongoNoMovimentoBancarioEhAvisado)
{
    // The document is renamed in the instalment and in the slip alike, so that both still name the
    // same one.
    sql(QStringLiteral("UPDATE Parcela SET dsDocumento = '000123456-10' WHERE dsDocumento = '1001-2'"));
    sql(QStringLiteral("UPDATE Boleto SET NumDocumento = '000123456-10' WHERE NumDocumento = '1001-2'"));
    carrega({titulo("06 - Liquidação normal", "124", "000123456-10", "50")});
    ASSERT_EQ(aBaixar().size(), 1);
    const ResultadoBaixa res = baixaBoleto(db(), aBaixar().first(), ctx);
    ASSERT_EQ(res.desfecho, DesfechoBaixa::Baixado) << res.motivo.toStdString();
    // The first 10 of the 12 characters, hyphen included.
    EXPECT_EQ(um(QStringLiteral("SELECT dsCheque FROM MovConta")).toString(), QStringLiteral("000123456-"));
    EXPECT_EQ(um(QStringLiteral("SELECT dsDocumento FROM IteRecibo")).toString(), QStringLiteral("000123456-10"));
    // The result returns the whole document and not the shortened one, so the summary can name it
    // in full.
    EXPECT_EQ(res.documentoCortado, QStringLiteral("000123456-10"));
    ResumoBaixa resumo;
    resumo.baixados = 1;
    resumo.documentosCortados = {res.documentoCortado};
    EXPECT_EQ(resumo.texto(), QStringLiteral("Baixa finalizada.\nBoletos baixados: 1\nBoletos não baixados: 0\n"
                                             "Documentos gravados no movimento bancário só com os 10 primeiros caracteres "
                                             "(o recibo guarda o documento inteiro): 000123456-10"));
}
