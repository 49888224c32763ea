// The rows every writer path of the shared documents stores in Parcela, Caixa, Recibo and
// IteRecibo, whole: every column, so a column a path does not write keeps the schema's default
// and one it writes as NULL stays NULL. One table of cases per path, through its public entry.
#include "NomeadosTeste.h"
#include "domain/caixa/DAOSuprimentoSangria.h"
#include "domain/cartao/DAODocumentoCartao.h"
#include "domain/documentos/DAOBaixaParcela.h"
#include "domain/documentos/DAOContas.h"
#include "domain/documentos/DAOJurosParcela.h"
#include "domain/documentos/DAOVenda.h"
#include "domain/entrada/CreditoFornecedor.h"
#include "domain/entrada/NEGFinanceiro.h"
#include "platform/db/Relogio.h"
#include "EntradaTeste.h"

#include <QSqlRecord>
#include <functional>
#include <gtest/gtest.h>

using zv::Currency;
using zv::teste::EntradaTeste;

namespace {

// What the four tables hold after a path ran, one text per row ("a|b|…", NULL as "∅").
struct Linhas {
    // Declaration order matters here: the cases fill the four lists by position, so the brace
    // groups of a case read instalments, cash rows, receipts, receipt lines. An empty group states
    // that the path must leave that table without rows.
    QStringList parcela, caixa, recibo, iteRecibo;
};

// One entry of a test's table. The callable usually captures the test's locals by reference, which
// holds because confere() runs it before the test body returns. The name appears only in the
// failure message.
struct CasoLinha {
    const char* nome;
    std::function<void()> grava;
    Linhas esperadas;
};

// Fixture shared by the table-driven tests: confere() empties the tables, runs a case's writer,
// reads the tables back through gravadas() and compares them as text. Only receipt numbers and the
// server's moment are normalised; the other values must match literally.
class LinhasDocumentos : public EntradaTeste {
protected:
    // The carrier (and batch) the documents below name.
    void SetUp() override
    {
        // The base set-up goes first, since the next statement already writes through db().
        EntradaTeste::SetUp();
        // 30 is the carrier of the freight case and 40 the creditor of the ICMS ST case; 45 stands
        // after the bar in the referenced note of both.
        zv::teste::poePessoas(db(), {30, 40, 45});
    }
    // Every column but the identities; a receipt number is shown as the receipt's place ("R1") when
    // it names a stored receipt, the server's moment as "servidor" (PostgreSQL's clock is not fixed).
    QStringList linhas(const QString& tabela, const QString& colunas, const QString& ordem)
    {
        // Table, column and sort names cannot be bound as parameters, so they go into the SQL
        // text; they come from the literals in gravadas(). The explicit order is needed because
        // the rows are compared by position.
        zv::db::Consulta q(db(), QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(colunas, tabela, ordem));
        q.executa();
        QStringList r;
        while (q.proxima()) {
            const QSqlRecord reg = q.registro();
            QStringList valores;
            // The value is read by position, and the column's name is passed along because it
            // alone decides how texto() formats the value.
            for (int i = 0; i < reg.count(); ++i)
                valores << texto(reg.fieldName(i), q.valor(i));
            r << valores.join(QLatin1Char('|'));
        }
        return r;
    }

    QString texto(const QString& coluna, const QVariant& v)
    {
        // NULL is tested before any conversion, because a NULL turned into text would look like an
        // empty string. The expected rows tell the two apart: an empty field between bars is a
        // stored empty text, while ∅ is NULL.
        if (v.isNull())
            return QStringLiteral("∅");
        // PostgreSQL reports unquoted column names in lower case, while SQLite keeps the spelling
        // of the query, so the names are compared in lower case.
        const QString c = coluna.toLower();
        if (c == QLatin1String("nrrecibo")) {
            // A number that names no stored receipt gives -1 and is printed as it is. That is how
            // the sale's 44 and the settlement's 9, set by hand with no receipt behind them,
            // appear in the expected rows.
            const qsizetype i = m_recibos.indexOf(v.toInt());
            return i >= 0 ? QStringLiteral("R%1").arg(i + 1) : v.toString();
        }
        // Amounts pass through Currency so that both engines give the same text with four
        // decimals: 10,5 is expected as 10.5000 and 33,1234 as 33.1234.
        if (c.startsWith(QLatin1String("vl")))
            return Currency::deVariant(v).paraTextoBanco();
        // These two columns keep their time of day and must be caught before the general "dt" rule
        // below, which would cut them to the date.
        if (c == QLatin1String("dtefetiva") || c == QLatin1String("dtdatahora")) {
            const QDateTime m = zv::db::momentoDe(v);
            // The first test serves a clock that stands still, the second one that runs: a moment
            // less than 600 seconds from this machine's time also counts as the server's. Other
            // moments are printed in full, so a writer given a fixed time is checked to the
            // second.
            if (m == zv::db::Relogio::agoraServidor(db()) || qAbs(m.secsTo(QDateTime::currentDateTime())) < 600)
                return QStringLiteral("servidor");
            return m.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        }
        // The remaining date columns are compared by day only, which hides any difference in how
        // an engine returns a date without a time.
        if (c.startsWith(QLatin1String("dt")))
            return zv::db::momentoDe(v).date().toString(Qt::ISODate);
        return v.toString();
    }

    // Joins a table's rows with line breaks, so a failed comparison of two tables shows the
    // differing row on a line of its own.
    static std::string texto(const QStringList& linhas) { return linhas.join(QLatin1Char('\n')).toStdString(); }

    Linhas gravadas()
    {
        // The receipt list has to be rebuilt before the first call to linhas(): cash rows and
        // receipt lines also carry receipt numbers, and with a list left from the previous case
        // they would print as raw numbers or under the wrong place.
        m_recibos.clear();
        zv::db::Consulta q(db(), QStringLiteral("SELECT nrRecibo FROM Recibo ORDER BY nrRecibo"));
        q.executa();
        while (q.proxima())
            m_recibos << q.valor(0).toInt();
        Linhas l;
        // Instalments are sorted by document text, not by instalment number. This is why 12345-B
        // is expected before X12345-A, and L-9/2 before NOVO-1.
        l.parcela = linhas(QStringLiteral("Parcela"),
                           QStringLiteral("dsLancamento, cdPessoa, dsStatus, dsDocumento, nrParcelas, vlValor, vlAcrescimo, "
                                          "vlDesconto, vlAmortizado, vlAcrescimoBaixa, dtVencimento, dtPagamento, dsObservacao, "
                                          "dsBoleto"),
                           QStringLiteral("dsLancamento, cdPessoa, dsStatus, dsDocumento"));
        // Cash rows follow cdCaixa, which is not among the compared columns. A case with several
        // means of payment therefore also fixes their order, such as the pix row before the card
        // row in the return.
        l.caixa = linhas(QStringLiteral("Caixa"),
                         QStringLiteral("dsLancamento, cdPessoa, dsStatus, cdPessoa_1, dtData, dtDataHora, dtEfetiva, nrRecibo, "
                                        "vlValor, dsDeb_Cred, dsExtenso, dsCaixa, cdTurno, cd_Caixa, dsFlag, dstPag, "
                                        "dsContaCredito, cdParticipante"),
                         QStringLiteral("cdCaixa"));
        // Sorted like m_recibos, so the first row is R1, the second R2, and so on.
        l.recibo = linhas(QStringLiteral("Recibo"), QStringLiteral("nrRecibo, cdPessoa, dtEmissao, cdPessoa_1, vlValor, dsObs"),
                          QStringLiteral("nrRecibo"));
        // The lines of one receipt are grouped and then sorted by launch and document, so their
        // expected order does not depend on the order in which they were written.
        l.iteRecibo = linhas(QStringLiteral("IteRecibo"),
                             QStringLiteral("nrRecibo, dsLancamento, dsDocumento, vlPagamento, dtEmissao_Doc, dtVencimento_Doc, "
                                            "vlAcrescimo, vlDesconto, vlValorParcela"),
                             QStringLiteral("nrRecibo, dsLancamento, dsDocumento"));
        return l;
    }

    void limpa()
    {
        // Lancto and MovConta are not compared but are emptied too, so that a document or account
        // movement left by one case cannot affect the next. People and accounts stay. Deleting
        // receipts need not restart their numbering, which is why the expected rows name them by
        // place.
        for (const char* t : {"Lancto", "Parcela", "Caixa", "Recibo", "IteRecibo", "MovConta"})
            sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    }

    // Each case on empty documents; the rows it stored, table by table.
    void confere(const QList<CasoLinha>& casos)
    {
        // The tables are emptied before a case, not after it, so the rows of the last one remain
        // when the loop ends. The checks are EXPECT and not ASSERT: a mismatch in one table still
        // lets the other tables and the later cases report theirs.
        for (const CasoLinha& c : casos) {
            limpa();
            c.grava();
            const Linhas l = gravadas();
            EXPECT_EQ(texto(l.parcela), texto(c.esperadas.parcela)) << c.nome << ": Parcela";
            EXPECT_EQ(texto(l.caixa), texto(c.esperadas.caixa)) << c.nome << ": Caixa";
            EXPECT_EQ(texto(l.recibo), texto(c.esperadas.recibo)) << c.nome << ": Recibo";
            EXPECT_EQ(texto(l.iteRecibo), texto(c.esperadas.iteRecibo)) << c.nome << ": IteRecibo";
        }
    }

    // Receipt 100 of kind `tipo` (total 100,00) paid with option `opcao` in two instalments of 50,00.
    static TEntrada comPagamento(int tipo, int opcao, const char* dinheiro, const char* prazo, const char* pix = "0,00")
    {
        // Ten units at 10,00 give the total of 100,00 that the two instalments of 50,00 add up to.
        TEntrada n = nota(QStringLiteral("100"), {item(1, 10, "10,00")}, tipo);
        n.setopcaoFinanceiro(opcao);
        TFinanceiro f;
        f.setvlDinheiro(moeda(dinheiro));
        f.setvlChequePrazo(moeda(prazo));
        f.setvlPix(moeda(pix));
        QList<TParcela> lista;
        for (int p = 1; p <= 2; ++p) {
            TParcela parcela;
            parcela.setlancamento(QStringLiteral("100"));
            parcela.setparcela(QString::number(p));
            // The letter is counted up from the instalment number: 1 gives 100-A and 2 gives
            // 100-B.
            parcela.setdocumento(QStringLiteral("100-%1").arg(QChar(u'A' + p - 1)));
            parcela.setvalor(moeda("50,00"));
            // Due dates are one month apart: 2026-04-16 for the first instalment and 2026-05-16
            // for the second.
            parcela.setvencimento(QDate(2026, 4, 16).addMonths(p - 1));
            // The second instalment gets a null string, not an empty one, and its note is expected
            // as NULL. Passing "" here would test something else.
            parcela.setobservacao(p == 1 ? QStringLiteral("OBS") : QString());
            lista.append(parcela);
        }
        f.setParcelas(lista);
        n.setFinanceiro(f);
        return n;
    }

    // Numbers of the stored receipts in ascending order, filled by gravadas(); position 0 is shown
    // as R1. texto() depends on it.
    QList<int> m_recibos;
};

} // namespace

// The goods receipt with its payment part: instalments (the first paid when something was paid at
// once, all of them with post-dated cheques), the receipt of what was paid and a cash row per means.
TEST_F(LinhasDocumentos, EntradaComFinanceiro)
{
    // The fixed arguments can be found in the cash rows: 5 in cdPessoa_1, 2 in cdTurno and
    // 2026-03-17 in dtData. The receipt is expected with 2026-03-16, so the two dates show that it
    // does not take the date passed here.
    const auto salva = [](const TEntrada& n, const QString& conta = {}) {
        TNEGEntrada::salvarFinanceiro(n, 5, QStringLiteral("2"), QDate(2026, 3, 17), conta);
    };
    // With 50,00 in cash only 100-A is settled, and its payment date is its own due date. Cheques
    // of 100,00 settle both instalments, yet the single receipt line names 100-A with the whole
    // 100,00. Bought on term under option 4, nothing is settled, no receipt exists and the cash
    // row has no receipt number. The return stores no instalments; its receipt states only the
    // 80,00 of pix, though the card row of 20,00 carries the same receipt number.
    confere({
        {"compra, dinheiro e prazo", [&] { salva(comPagamento(0, 1, "50,00", "0,00")); },
         {{"100|10|C|100-A|1|50.0000|0.0000|0.0000|50.0000|∅|2026-04-16|2026-04-16|OBS|∅",
           "100|10|C|100-B|2|50.0000|0.0000|0.0000|0.0000|∅|2026-05-16|∅|∅|∅"},
          {"100|10|C|5|2026-03-17|servidor|servidor|R1|50.0000|D|Dinheiro|Entrada|2|∅|∅|∅|∅|∅"},
          {"R1|10|2026-03-16|∅|50.0000|∅"},
          {"R1|100|100-A|50.0000|∅|∅|∅|∅|∅"}}},
        {"compra, cheques pré-datados", [&] { salva(comPagamento(0, 3, "0,00", "100,00")); },
         {{"100|10|C|100-A|1|50.0000|0.0000|0.0000|50.0000|∅|2026-04-16|2026-04-16|OBS|∅",
           "100|10|C|100-B|2|50.0000|0.0000|0.0000|50.0000|∅|2026-05-16|2026-05-16|∅|∅"},
          {"100|10|C|5|2026-03-17|servidor|servidor|R1|100.0000|D|Ch a Prazo|Entrada|2|∅|∅|∅|∅|∅"},
          // The cheques pay both installments: the receipt states them.
          {"R1|10|2026-03-16|∅|100.0000|∅"},
          {"R1|100|100-A|100.0000|∅|∅|∅|∅|∅"}}},
        {"outras entradas, compra a prazo", [&] { salva(comPagamento(3, 4, "0,00", "100,00")); },
         {{"100|10|P|100-A|1|50.0000|0.0000|0.0000|0.0000|∅|2026-04-16|∅|OBS|∅",
           "100|10|P|100-B|2|50.0000|0.0000|0.0000|0.0000|∅|2026-05-16|∅|∅|∅"},
          {"100|10|P|5|2026-03-17|servidor|servidor|∅|100.0000|D|Compra Prazo|Compra para Consumo|2|∅|∅|∅|∅|∅"},
          {},
          {}}},
        {"devolução, pix com conta",
         [&] {
             // The account is created inside the case, before the save that names it. It does not
             // surface in the compared columns: dsContaCredito is expected NULL in both cash rows.
             zv::teste::poeConta(db(), QStringLiteral("777"));
             // The third amount is the same argument as in the cheque cases, but under option 2
             // its row reads Cartão, where option 3 gives Ch a Prazo and option 4 Compra Prazo.
             salva(comPagamento(2, 2, "0,00", "20,00", "80,00"), QStringLiteral("777"));
         },
         {{},
          {"100|10|G|5|2026-03-17|servidor|servidor|R1|80.0000|D|Depóst Bancário|Devl. Clientes|2|∅|∅|∅|∅|∅",
            "100|10|G|5|2026-03-17|servidor|servidor|R1|20.0000|D|Cartão|Devl. Clientes|2|∅|∅|∅|∅|∅"},
          {"R1|10|2026-03-16|∅|80.0000|∅"},
          {"R1|100|100-A|80.0000|∅|∅|∅|∅|∅"}}},
    });
}

// The receipt saved without its payment part, and a return's customer credit.
TEST_F(LinhasDocumentos, EntradaSemFinanceiroECredito)
{
    // Without a payment part the cash row is neither debit nor credit (N), has no receipt and
    // takes its moments from the note, at midnight, not from the server. The shift arrives as
    // text: "3" is stored as 3, while "x" is no number and leaves the column NULL. The credit
    // writes no cash row at all, just an open instalment for 3 × 10,00 = 30,00, due on the note's
    // date.
    confere({
        {"compra sem financeiro",
         [&] { TNEGEntrada::salvarCaixaSemFinanceiro(nota(QStringLiteral("100"), {item(1, 2, "10,00")}), 5, QStringLiteral("3")); },
         {{},
          {"100|10|C|5|2026-03-16|2026-03-16 00:00:00|2026-03-16 00:00:00|∅|20.0000|N|Não|Entrada|3|∅|∅|∅|∅|∅"},
          {},
          {}}},
        {"devolução sem turno",
         [&] { TNEGEntrada::salvarCaixaSemFinanceiro(nota(QStringLiteral("101"), {item(1, 2, "10,00")}, 2), 5, QStringLiteral("x")); },
         {{},
          {"101|10|G|5|2026-03-16|2026-03-16 00:00:00|2026-03-16 00:00:00|∅|20.0000|N|Dinheiro|Devl. Clientes|∅|∅|∅|∅|∅|∅"},
          {},
          {}}},
        {"crédito da devolução", [&] { TNEGEntrada::salvarCredito(nota(QStringLiteral("102"), {item(1, 3, "10,00")}, 2)); },
         {{"102|10|Y|102-C|1|30.0000|0.0000|0.0000|0.0000|∅|2026-03-16|∅|Crédito|∅"},
          {},
          {},
          {}}},
    });
}

// The freight bill and the ICMS ST payable with instalments.
TEST_F(LinhasDocumentos, PagaveisDaEntrada)
{
    // Builds an instalment as the entry screens' types hold it, with the number as text. Nothing
    // is derived: document, value and due date reach the table as given here.
    const auto parcela = [](const char* numero, const char* documento, const char* valor, QDate vencimento, const char* obs) {
        TParcela p;
        p.setparcela(QString::fromLatin1(numero));
        p.setdocumento(QString::fromLatin1(documento));
        p.setvalor(moeda(valor));
        p.setvencimento(vencimento);
        // Converting "" gives an empty string that is not null, so the second freight instalment
        // is expected with an empty note, unlike the NULL that a default QString leaves in the
        // goods receipt.
        p.setobservacao(QString::fromUtf8(obs));
        return p;
    };
    // Both payables store instalments only, under status A and the person owed; cash rows,
    // receipts and receipt lines must stay empty, since nothing has been paid yet.
    confere({
        {"conhecimento de frete",
         [&] {
             TFreteConhecimento c;
             c.setcdTransportadora(30);
             c.setcdCentroCusto(7);
             c.setnrConhecimento(QStringLiteral("12345"));
             c.setnrNotaReferenciada(QStringLiteral("NF00012345678|45"));
             // The total equals the two instalments of 75,25 below.
             c.setvlValor(moeda("150,50"));
             c.setopcaoFinanceiro(0);
             c.setdtEmissao(QDateTime(QDate(2026, 3, 10), QTime(15, 30)));
             c.setnrQtdParcelas(2);
             // The documents differ in form on purpose: one has a letter before the bill's number.
             // Both are expected unchanged, and the prefix also makes the first instalment sort
             // after the second.
             c.setParcelas({parcela("1", "X12345-A", "75,25", QDate(2026, 4, 9), "PRIMEIRA"),
                            parcela("2", "12345-B", "75,25", QDate(2026, 5, 9), "")});
             c.setUF(QStringLiteral("PR"));
             TFinanceiro f;
             f.setConhecimento(c);
             TNEGFinanceiro::salvarConhecimentoFrete(f);
         },
         {{"12345|30|A|12345-B|2|75.2500|0.0000|0.0000|0.0000|∅|2026-05-09|∅||∅",
           "12345|30|A|X12345-A|1|75.2500|0.0000|0.0000|0.0000|∅|2026-04-09|∅|PRIMEIRA|∅"},
          {},
          {},
          {}}},
        {"ICMS ST",
         [&] {
             TICMSSubstituto s;
             s.setcdCredor(40);
             s.setcdCentroCusto(8);
             s.setdsLancamento(QStringLiteral("ST-77"));
             s.setnrNotaReferenciada(QStringLiteral("NF9|45"));
             // Four decimals, to show that the instalment's value is not rounded to cents on its
             // way to the table.
             s.setvlValor(moeda("33,1234"));
             s.setdtEmissao(QDateTime(QDate(2026, 3, 11), QTime(23, 59)));
             s.setnrQtdParcelas(1);
             s.setParcelas({parcela("1", "ST-77-A12345", "33,1234", QDate(2026, 4, 10), "ICMS ST")});
             s.setUF(QStringLiteral("SP"));
             TFinanceiro f;
             f.setICMSSubstituto(s);
             TNEGFinanceiro::salvarICMSSubstituto(f);
         },
         {{"ST-77|40|A|ST-77-A12345|1|33.1234|0.0000|0.0000|0.0000|∅|2026-04-10|∅|ICMS ST|∅"},
          {},
          {},
          {}}},
    });
}

// A supplier's credit spent by a receipt: the receipt and one line per instalment it draws from.
TEST_F(LinhasDocumentos, CreditoDoFornecedor)
{
    // The two credits hold 30,00 and 10,00. Spending 35,00 uses up 200-C, which gets the payment
    // date, and takes 5,00 from 201-C, which stays open without one. Each line of the receipt
    // states the amount drawn as its payment and the credit's full value as the instalment's: 5,00
    // of 10,00 for the second.
    confere({
        {"crédito gasto em parte",
         [&] {
             TNEGEntrada::salvarCredito(nota(QStringLiteral("200"), {item(1, 3, "10,00")}, 2));
             TNEGEntrada::salvarCredito(nota(QStringLiteral("201"), {item(1, 1, "10,00")}, 2));
             TCreditoFornecedor::baixa(10, moeda("35,00"), 5, QDate(2026, 3, 18));
         },
         {{"200|10|Y|200-C|1|30.0000|0.0000|0.0000|30.0000|∅|2026-03-16|2026-03-18|Crédito|∅",
           "201|10|Y|201-C|1|10.0000|0.0000|0.0000|5.0000|∅|2026-03-16|∅|Crédito|∅"},
          {},
          {"R1|10|2026-03-18|5|35.0000|"},
          {"R1|200|200-C|30.0000|2026-03-18|2026-03-16|∅|0.0000|30.0000",
            "R1|201|201-C|5.0000|2026-03-18|2026-03-16|∅|0.0000|10.0000"}}},
    });
}

// A credit without a due date (left by older or imported data) is spent first on both engines, as
// SQLite always did: of 35,00 spent, 201-C pays off and 200-C keeps 25,00.
TEST_F(LinhasDocumentos, CreditoSemVencimentoGastoPrimeiroNosDoisMotores)
{
    TNEGEntrada::salvarCredito(nota(QStringLiteral("200"), {item(1, 3, "10,00")}, 2));
    TNEGEntrada::salvarCredito(nota(QStringLiteral("201"), {item(1, 3, "10,00")}, 2));
    // Both credits come from notes of the same day, so they fall due together; clearing the date
    // of the later one alone makes the order of spending visible. The date is removed by SQL
    // because salvarCredito() fills it in.
    zv::db::executa(db(), QStringLiteral("UPDATE Parcela SET dtVencimento = NULL WHERE dsDocumento = '201-C'"));
    // This test does not go through confere(), so nothing is emptied first: the sums hold only if
    // the fixture starts without other credits of person 10.
    TCreditoFornecedor::baixa(10, moeda("35,00"), 5, QDate(2026, 3, 18));
    // Reads the amount back as Currency, so the check compares money and not the form in which an
    // engine returns the number.
    const auto amortizado = [this](const char* documento) {
        return zv::Currency::deVariant(zv::db::escalar(db(), QStringLiteral("SELECT vlAmortizado FROM Parcela WHERE dsDocumento = :d"),
                                                       {{"d", QString::fromLatin1(documento)}}));
    };
    EXPECT_EQ(amortizado("201-C"), moeda("30,00"));
    EXPECT_EQ(amortizado("200-C"), moeda("5,00"));
}

// The account screens' instalments: an open one with no dates, a settled one with its note cut.
TEST_F(LinhasDocumentos, ParcelaDasContas)
{
    const TChaveDocumento chave{QStringLiteral("L-9"), 20, QStringLiteral("B")};
    // Fields left untouched do not all end the same way: missing dates and a missing note are
    // stored as NULL, while missing amounts are stored as zero. In the settled case 20,00 + 1,25 -
    // 0,75 gives the 20,50 received, and the note of 210 characters is expected with 200.
    confere({
        {"aberta sem datas",
         [&] {
             TParcelaConta p;
             p.nrParcela = 1;
             p.dsDocumento = QStringLiteral("L-9/1");
             p.vlValor = moeda("10,5");
             TDAOContas::insereParcela(db(), chave, p);
         },
         {{"L-9|20|B|L-9/1|1|10.5000|0.0000|0.0000|0.0000|∅|∅|∅|∅|∅"},
          {},
          {},
          {}}},
        {"quitada com nota longa",
         [&] {
             TParcelaConta p;
             p.nrParcela = 2;
             p.dsDocumento = QStringLiteral("L-9/2");
             p.vlValor = moeda("20,00");
             p.vlAcrescimo = moeda("1,25");
             p.vlDesconto = moeda("0,75");
             p.vlAmortizado = moeda("20,50");
             p.dtVencimento = QDate(2026, 4, 1);
             p.dtPagamento = QDate(2026, 3, 30);
             p.dsObservacao = QString(210, QLatin1Char('n'));
             TDAOContas::insereParcela(db(), chave, p);
         },
         {{"L-9|20|B|L-9/2|2|20.0000|1.2500|0.7500|20.5000|∅|2026-04-01|2026-03-30|" + QString(200, QLatin1Char('n')) + "|∅"},
          {},
          {},
          {}}},
    });
}

// The account screens' and the interest save's rewrites of one instalment by its number: the columns
// each writes, and none when its condition does not hold.
TEST_F(LinhasDocumentos, ParcelaAlteradaDasContas)
{
    const TChaveDocumento chave{QStringLiteral("L-9"), 20, QStringLiteral("B")};
    // Instalment 1 open with 5,00 received, 2 settled in full.
    const auto base = [&] {
        // Each case calls this itself, because confere() empties the tables between cases and the
        // rewrites need existing rows to act on.
        TParcelaConta p;
        p.nrParcela = 1;
        p.dsDocumento = QStringLiteral("L-9/1");
        p.vlValor = moeda("10,00");
        p.vlAmortizado = moeda("5,00");
        p.dtVencimento = QDate(2026, 4, 1);
        p.dsObservacao = QStringLiteral("ANTES");
        TDAOContas::insereParcela(db(), chave, p);
        // The same object is reused, so instalment 2 keeps the value, due date and note of the
        // first; only what makes it settled changes, 10,00 received of 10,00 and a payment date.
        p.nrParcela = 2;
        p.dsDocumento = QStringLiteral("L-9/2");
        p.vlAmortizado = moeda("10,00");
        p.dtPagamento = QDate(2026, 3, 20);
        TDAOContas::insereParcela(db(), chave, p);
    };
    // Nearly every value set here differs from base(), so a column that a path leaves alone shows
    // its old value. The payment date is left unset, which reveals the path that clears it.
    const auto nova = [](int numero) {
        TParcelaConta p;
        p.nrParcela = numero;
        p.dsDocumento = QStringLiteral("NOVO-%1").arg(numero);
        p.vlValor = moeda("12,00");
        p.vlAcrescimo = moeda("0,50");
        p.vlDesconto = moeda("0,25");
        // An amount no stored instalment has. If a path wrote it, 99.0000 would turn up in the
        // rows; for the interest save it also serves as the amount that does not match.
        p.vlAmortizado = moeda("99,00");
        p.dtVencimento = QDate(2026, 5, 2);
        p.dsObservacao = QString(205, QLatin1Char('x'));
        return p;
    };
    // The paths differ in what they write. alteraParcela and alteraParcelaSemBaixaNova change the
    // value to 12,00 and keep the 5,00 received; alteraParcelaQuitada and gravaParcela leave the
    // value at 10,00. The account screens' paths cut the note of 205 characters to 200, while the
    // interest save stores it whole.
    confere({
        {"alteraParcela",
         [&] {
             base();
             TDAOContas::alteraParcela(db(), chave, nova(1));
         },
         {{"L-9|20|B|L-9/2|2|10.0000|0.0000|0.0000|10.0000|∅|2026-04-01|2026-03-20|ANTES|∅",
           "L-9|20|B|NOVO-1|1|12.0000|0.5000|0.2500|5.0000|∅|2026-05-02|∅|" + QString(200, QLatin1Char('x')) + "|∅"},
          {},
          {},
          {}}},
        {"alteraParcelaQuitada",
         [&] {
             base();
             // Instalment 2 is settled, so it is rewritten and loses its payment date, as the new
             // data has none. Instalment 1 has only 5,00 of 10,00 received, so the second call
             // must change nothing.
             TDAOContas::alteraParcelaQuitada(db(), chave, nova(2));
             TDAOContas::alteraParcelaQuitada(db(), chave, nova(1));
         },
         {{"L-9|20|B|L-9/1|1|10.0000|0.0000|0.0000|5.0000|∅|2026-04-01|∅|ANTES|∅",
           "L-9|20|B|NOVO-2|2|10.0000|0.5000|0.2500|10.0000|∅|2026-05-02|∅|" + QString(200, QLatin1Char('x')) + "|∅"},
          {},
          {},
          {}}},
        {"alteraParcelaSemBaixaNova",
         [&] {
             base();
             // The last argument is the received amount the caller believes is stored. 5,00
             // matches instalment 1, which is rewritten; 4,00 does not match the 10,00 of
             // instalment 2, which stays as it was.
             TDAOContas::alteraParcelaSemBaixaNova(db(), chave, nova(1), moeda("5,00"));
             TDAOContas::alteraParcelaSemBaixaNova(db(), chave, nova(2), moeda("4,00"));
         },
         {{"L-9|20|B|L-9/2|2|10.0000|0.0000|0.0000|10.0000|∅|2026-04-01|2026-03-20|ANTES|∅",
           "L-9|20|B|NOVO-1|1|12.0000|0.5000|0.2500|5.0000|∅|2026-05-02|∅|" + QString(200, QLatin1Char('x')) + "|∅"},
          {},
          {},
          {}}},
        {"gravaParcela dos juros",
         [&] {
             base();
             // The received amount is set to the stored 5,00 because this save compares the two
             // before writing; with the 99,00 that nova() gives, instalment 1 would be left alone
             // as well.
             TParcelaConta carregada = nova(1);
             carregada.vlAmortizado = moeda("5,00"); // as loaded: written
             TDAOJurosParcela::gravaParcela(db(), chave, carregada);
             TDAOJurosParcela::gravaParcela(db(), chave, nova(2)); // 99,00 loaded, 10,00 stored: left alone
         },
         {{"L-9|20|B|L-9/2|2|10.0000|0.0000|0.0000|10.0000|∅|2026-04-01|2026-03-20|ANTES|∅",
           "L-9|20|B|NOVO-1|1|10.0000|0.5000|0.2500|5.0000|∅|2026-05-02|∅|" + QString(205, QLatin1Char('x')) + "|∅"},
          {},
          {},
          {}}},
    });
}

// A card payment's document of the card: its instalments with the fee as discount.
TEST_F(LinhasDocumentos, DocumentoDoCartao)
{
    // The card's code 60 takes the place of the person in the instalments. The fees of 1,50 add up
    // to the document's 3,00 and are stored as each instalment's discount, with nothing yet
    // received.
    confere({
        {"duas parcelas",
         [&] {
             zv::dominio::TDocumentoCartao d;
             d.dsLancamento = QStringLiteral("C-1");
             d.cdCartao = 60;
             d.dsStatus = QStringLiteral("B");
             d.cdComissao = 5;
             d.dtEmissao = QDate(2026, 3, 16);
             d.vlValor = moeda("100,00");
             d.vlDesconto = moeda("3,00");
             d.cdTipoCartao = 2;
             // Filled by position: number, document, value, discount, due date, note. Value and
             // discount are both amounts, so swapping them would still compile.
             d.parcelas = {
                 {1, QStringLiteral("C-1/1"), moeda("50,00"), moeda("1,50"), QDate(2026, 4, 15), QStringLiteral("CARTAO")},
                 {2, QStringLiteral("C-1/2"), moeda("50,00"), moeda("1,50"), QDate(2026, 5, 15), QString()}};
             TDAODocumentoCartao::insere(db(), d);
         },
         {{"C-1|60|B|C-1/1|1|50.0000|0.0000|1.5000|0.0000|∅|2026-04-15|∅|CARTAO|∅",
           "C-1|60|B|C-1/2|2|50.0000|0.0000|1.5000|0.0000|∅|2026-05-15|∅|∅|∅"},
          {},
          {},
          {}}},
    });
}

// The sale save: its instalments in one batch, the cash rows at the server's moment, the receipt and
// its lines.
TEST_F(LinhasDocumentos, Venda)
{
    const TChaveDocumento chave{QStringLiteral("V-1"), 20, QStringLiteral("V")};
    confere({
        {"parcelas",
         [&] {
             TParcelaConta aberta;
             aberta.nrParcela = 1;
             aberta.dsDocumento = QStringLiteral("V-1/1");
             aberta.vlValor = moeda("30,00");
             aberta.dtVencimento = QDate(2026, 4, 16);
             // Copies the open instalment, so both share value and due date. The received 29,90 is
             // 30,00 + 0,10 - 0,20. Saving an open and a settled one together checks that the
             // NULLs of one row do not carry over to the other in the batch.
             TParcelaConta paga = aberta;
             paga.nrParcela = 2;
             paga.dsDocumento = QStringLiteral("V-1/2");
             paga.vlAcrescimo = moeda("0,10");
             paga.vlDesconto = moeda("0,20");
             paga.vlAmortizado = moeda("29,90");
             paga.dtPagamento = QDate(2026, 3, 16);
             paga.dsObservacao = QString(205, QLatin1Char('o'));
             TDAOVenda::insereParcelas(db(), chave, {aberta, paga});
         },
         {{"V-1|20|V|V-1/1|1|30.0000|0.0000|0.0000|0.0000|∅|2026-04-16|∅|∅|∅",
           "V-1|20|V|V-1/2|2|30.0000|0.1000|0.2000|29.9000|∅|2026-04-16|2026-03-16|" + QString(200, QLatin1Char('o')) + "|∅"},
          {},
          {},
          {}}},
        {"caixas",
         [&] {
             TCaixaVenda c;
             c.chave = chave;
             c.cdOperador = 5;
             c.dtData = QDate(2026, 3, 16);
             // Zero means no receipt and is expected as NULL, not as 0.
             c.nrRecibo = 0;
             c.vlValor = moeda("12,34");
             c.dsDeb_Cred = QStringLiteral("C");
             c.dsExtenso = QStringLiteral("Dinheiro");
             c.dsCaixa = QStringLiteral("Venda");
             // The first row keeps the defaults and the second sets the optional fields. Left
             // unset, shift, dstPag and participant are stored as NULL, but cd_Caixa becomes 1;
             // dsFlag is F in both rows.
             TCaixaVenda d = c;
             d.nrRecibo = 44;
             d.cdTurno = 2;
             d.cd_Caixa = QStringLiteral("3");
             // Three characters on purpose: only the first two, 17, are expected in the column.
             d.dstPag = QStringLiteral("170");
             d.cdParticipante = 61;
             TDAOVenda::insereCaixas(db(), {c, d});
         },
         {{},
          {"V-1|20|V|5|2026-03-16|servidor|servidor|∅|12.3400|C|Dinheiro|Venda|∅|1|F|∅|∅|∅",
            "V-1|20|V|5|2026-03-16|servidor|servidor|44|12.3400|C|Dinheiro|Venda|2|3|F|17|∅|61"},
          {},
          {}}},
        {"recibo e itens",
         [&] {
             // The number returned ties both lines to this receipt. The other receipt, written
             // between them, gets no lines, so a line attached to the latest receipt instead of
             // the given one would show up as R2.
             const int r = TDAOVenda::insereRecibo(db(), 20, QDate(2026, 3, 16), 5, moeda("60,00"), QStringLiteral("ENTRADA"));
             TDAOVenda::insereItemRecibo(db(), r, {QStringLiteral("V-1"), 20, QStringLiteral("F")}, QStringLiteral("V-1/1"), moeda("30,00"),
                                         QDate(2026, 3, 16), QDate(2026, 4, 16), moeda("30,00"));
             TDAOVenda::insereRecibo(db(), 20, QDate(2026, 3, 16), 5, moeda("1,00"), QVariant());
             // Invalid dates must be stored as NULL. The payment of 30,00 and the instalment value
             // of 31,00 differ so that the two columns cannot be mistaken for each other.
             TDAOVenda::insereItemRecibo(db(), r, {QStringLiteral("V-1"), 20, QStringLiteral("F")}, QStringLiteral("V-1/2"), moeda("30,00"), QDate(),
                                         QDate(), moeda("31,00"));
         },
         {{},
          {},
          {"R1|20|2026-03-16|5|60.0000|ENTRADA", "R2|20|2026-03-16|5|1.0000|∅"},
          {"R1|V-1|V-1/1|30.0000|2026-03-16|2026-04-16|0.0000|0.0000|30.0000",
            "R1|V-1|V-1/2|30.0000|∅|∅|0.0000|0.0000|31.0000"}}},
    });
}

// The settlement of receivables and payables: the receipt with and without a salesman, its lines and
// the cash rows of the means of payment.
TEST_F(LinhasDocumentos, BaixaDeParcelas)
{
    confere({
        {"recibo e itens",
         [&] {
             const int r = TDAOBaixaParcela::insereRecibo(db(), 20, QDate(2026, 3, 16), 5, moeda("40,00"), QStringLiteral("OBS"));
             // Both ways of leaving something out are used: an empty QVariant for the salesman and
             // a null string for the note, each expected as NULL.
             TDAOBaixaParcela::insereRecibo(db(), 10, QDate(2026, 3, 16), QVariant(), moeda("1,00"), QString());
             // Filled by position: after the payment and the two dates come surcharge, discount
             // and instalment value, and 39,00 + 2,00 - 1,00 gives the 40,00 paid.
             TDAOBaixaParcela::ItemRecibo i{r, QStringLiteral("L-1"), QStringLiteral("L-1/1"), moeda("40,00"),
                                            QDate(2026, 3, 1), QDate(2026, 3, 10), moeda("2,00"), moeda("1,00"), moeda("39,00"),
                                            20, QStringLiteral("F")};
             TDAOBaixaParcela::insereItemRecibo(db(), i);
             // The same line is written again under another document and without dates, so the two
             // stored rows differ only in those columns.
             i.dsDocumento = QStringLiteral("L-1/2");
             i.dtEmissaoDoc = QDate();
             i.dtVencimentoDoc = QDate();
             TDAOBaixaParcela::insereItemRecibo(db(), i);
         },
         {{},
          {},
          {"R1|20|2026-03-16|5|40.0000|OBS", "R2|10|2026-03-16|∅|1.0000|∅"},
          {"R1|L-1|L-1/1|40.0000|2026-03-01|2026-03-10|2.0000|1.0000|39.0000",
            "R1|L-1|L-1/2|40.0000|∅|∅|2.0000|1.0000|39.0000"}}},
        {"caixas",
         [&] {
             TDAOBaixaParcela::LinhaCaixa c;
             c.dsLancamento = QStringLiteral("L-1");
             c.cdPessoa = 20;
             c.dsStatus = QStringLiteral("B");
             c.cdOperador = 5;
             c.dtData = QDate(2026, 3, 16);
             c.nrRecibo = 9;
             c.vlValor = moeda("40,00");
             c.dsDebCred = QStringLiteral("C");
             c.dsExtenso = QStringLiteral("Dinheiro");
             c.dsCaixa = QStringLiteral("Recebimento");
             // This one moment fills both dtDataHora and dtEfetiva. Unlike the sale's cash rows,
             // which take the server's clock, these must show 11:12:13 exactly.
             c.dtEfetiva = QDateTime(QDate(2026, 3, 16), QTime(11, 12, 13));
             // The copy adds the optional fields. cd_Caixa and dsFlag are expected NULL in both
             // rows, whereas the sale's rows have 1 and F there.
             TDAOBaixaParcela::LinhaCaixa d = c;
             d.cdTurno = 3;
             d.dsContaCredito = QStringLiteral("1.1.2");
             d.dstPag = QStringLiteral("04");
             d.cdParticipante = 62;
             TDAOBaixaParcela::insereCaixa(db(), c);
             TDAOBaixaParcela::insereCaixa(db(), d);
         },
         {{},
          {"L-1|20|B|5|2026-03-16|2026-03-16 11:12:13|2026-03-16 11:12:13|9|40.0000|C|Dinheiro|Recebimento|∅|∅|∅|∅|∅|∅",
            "L-1|20|B|5|2026-03-16|2026-03-16 11:12:13|2026-03-16 11:12:13|9|40.0000|C|Dinheiro|Recebimento|3|∅|∅|04|1.1.2|62"},
          {},
          {}}},
    });
}

// A back-office supply and withdrawal: the till row of each.
TEST_F(LinhasDocumentos, SuprimentoESangria)
{
    // User and operator get different codes because they land in neighbouring columns: 5 in
    // cdPessoa and 7 in cdPessoa_1. The reason given in motivo appears in none of the compared
    // columns.
    const auto movimento = [&](TDAOSuprimentoSangria::Tipo tipo, const char* lancamento) {
        TDAOSuprimentoSangria::Movimento m;
        m.tipo = tipo;
        m.cdUsuario = 5;
        m.cdOperador = 7;
        m.dtData = QDate(2026, 3, 16);
        m.dtEfetiva = QDateTime(QDate(2026, 3, 16), QTime(9, 8, 7));
        m.vlValor = moeda("25,50");
        m.motivo = QStringLiteral("troco");
        m.cdTurno = 2;
        TDAOSuprimentoSangria::insere(db(), QString::fromLatin1(lancamento), m);
    };
    // The kind alone decides three columns: a supply is a credit in Dinheiro, while both
    // withdrawals are debits named Sangria and differ in Dinheiro or Cheque. No receipt or
    // instalment may be written.
    confere({
        {"suprimento", [&] { movimento(TDAOSuprimentoSangria::Tipo::Suprimento, "000001"); },
         {{},
          {"000001|5|N|7|2026-03-16|2026-03-16 09:08:07|2026-03-16 09:08:07|∅|25.5000|C|Dinheiro|Suprimento|2|∅|∅|∅|∅|∅"},
          {},
          {}}},
        {"sangria em dinheiro", [&] { movimento(TDAOSuprimentoSangria::Tipo::SangriaDinheiro, "000003"); },
         {{},
          {"000003|5|N|7|2026-03-16|2026-03-16 09:08:07|2026-03-16 09:08:07|∅|25.5000|D|Dinheiro|Sangria|2|∅|∅|∅|∅|∅"},
          {},
          {}}},
        {"sangria em cheque", [&] { movimento(TDAOSuprimentoSangria::Tipo::SangriaCheque, "000005"); },
         {{},
          {"000005|5|N|7|2026-03-16|2026-03-16 09:08:07|2026-03-16 09:08:07|∅|25.5000|D|Cheque|Sangria|2|∅|∅|∅|∅|∅"},
          {},
          {}}},
    });
}
