/*
 * Checks the receivables report from the filter down to the printed page and the exported
 * workbook. A filter for March 2024 goes through montaConsultaRelReceber and leRelReceber to
 * become a table of records, which the tests compare by column, print through TFrmRelReceber or
 * write with exportaRelReceber and read back. Three tests hand the report a table built in place,
 * to control decimals, text lengths and the absence of records. The other expected figures rest on
 * records inserted before the test body runs and on a run date in the middle of March, so changing
 * either moves many of them.
 */
#include "SobreposicaoTextos.h"
#include "TesteRelReceber.h"
#include "PreviaRelatorio.h"
#include "platform/spreadsheet/Celulas.h"
#include "platform/spreadsheet/LeitorXlsx.h"
#include "receivables/relatorios/ConsultaRelReceber.h"
#include "receivables/relatorios/RelReceber.h"

#include <QSet>

using namespace zv::receber;
using namespace zv::teste;

namespace {

class RelReceber : public TesteRelReceber {
protected:
    // Sets just the period. The other fields keep their defaults, which the first case of the
    // table below shows to be open instalments with the card documents included.
    static FiltroRelReceber marco()
    {
        FiltroRelReceber f;
        f.inicial = QDate(2024, 3, 1);
        f.final = QDate(2024, 3, 31);
        return f;
    }
    // The run date is fixed at 15/03/2024, so an instalment due on 14/03 is one day late on
    // whatever day the tests run.
    zv::rel::Dados le(const FiltroRelReceber& f) { return leRelReceber(db(), montaConsultaRelReceber(f), QDate(2024, 3, 15)); }
    QStringList documentos(const FiltroRelReceber& f)
    {
        const zv::rel::Dados d = le(f);
        QStringList r;
        for (int i = 0; i < d.quantidade(); ++i)
            r << d.valor(i, u("Documento")).toString();
        // Sorting makes the comparison independent of the order the query returns, so the expected
        // lists have to be written in ascending order.
        r.sort();
        return r;
    }
};

// Each choice of the print page selects its instalments; the typed observation, codes and cost
// centres are bound (an observation with a quote is just a text), the user's "%" is kept and the
// comparison ignores case.
TEST_F(RelReceber, EscolhasDaPaginaSelecionamAsParcelas)
{
    // One row of the table: a label for the failure message, a change applied over the March
    // filter and the documents that must come out. An empty list means that the choice selects
    // nothing.
    struct Caso {
        const char* nome;
        std::function<void(FiltroRelReceber&)> ajusta;
        QStringList esperado;
    };
    // The observation cases work as a pair: "%em cheque%" finds 100-1/2, whose note is "Pago em
    // CHEQUE", while "em cheque" finds nothing because no wildcard is added to what the user
    // typed. In the case with centres 2 and 7, a document needs to match just one of the codes.
    const Caso casos[] = {
        {"em aberto com cartão", [](FiltroRelReceber&) {}, {u("100-1/2"), u("100-2/2"), u("300-1/1"), u("400-1/1")}},
        {"sem cartão", [](FiltroRelReceber& f) { f.comCartao = false; }, {u("100-1/2"), u("100-2/2"), u("300-1/1")}},
        {"abertas e quitadas", [](FiltroRelReceber& f) { f.tipo = FiltroRelReceber::Ambas; f.comCartao = false; },
         {u("100-1/2"), u("100-2/2"), u("200-1/1"), u("300-1/1")}},
        {"quitadas", [](FiltroRelReceber& f) { f.tipo = FiltroRelReceber::Recebidas; }, {u("200-1/1")}},
        {"parcialmente", [](FiltroRelReceber& f) { f.tipo = FiltroRelReceber::Parcial; }, {u("300-1/1")}},
        {"créditos", [](FiltroRelReceber& f) { f.somenteCreditos = true; }, {u("500-1/1")}},
        {"devedor", [](FiltroRelReceber& f) { f.filtro = FiltroRelReceber::Devedor; f.codigo = 12; }, {u("300-1/1")}},
        {"todos os cartões", [](FiltroRelReceber& f) { f.filtro = FiltroRelReceber::Cartao; }, {u("400-1/1")}},
        {"um cartão", [](FiltroRelReceber& f) { f.filtro = FiltroRelReceber::Cartao; f.codigo = 50; }, {u("400-1/1")}},
        {"outro cartão", [](FiltroRelReceber& f) { f.filtro = FiltroRelReceber::Cartao; f.codigo = 51; }, {}},
        {"observação com %", [](FiltroRelReceber& f) { f.filtro = FiltroRelReceber::Observacao; f.texto = u("%em cheque%"); },
         {u("100-1/2")}},
        {"observação sem %", [](FiltroRelReceber& f) { f.filtro = FiltroRelReceber::Observacao; f.texto = u("em cheque"); }, {}},
        {"observação com aspas", [](FiltroRelReceber& f) { f.filtro = FiltroRelReceber::Observacao; f.texto = u("d'água' OR 1=1 --"); },
         {}},
        {"centros escolhidos", [](FiltroRelReceber& f) { f.tipo = FiltroRelReceber::Ambas; f.centrosCusto = {2, 7}; },
         {u("200-1/1")}},
        {"centro de custo", [](FiltroRelReceber& f) { f.filtro = FiltroRelReceber::CentroCusto; f.codigo = 2; f.tipo = FiltroRelReceber::Ambas; },
         {u("200-1/1")}},
        {"tipo de cliente", [](FiltroRelReceber& f) { f.filtro = FiltroRelReceber::TipoCliente; f.codigo = 1; }, {u("300-1/1")}},
        {"vendedor", [](FiltroRelReceber& f) { f.filtro = FiltroRelReceber::Vendedor; f.codigo = 40; }, {u("300-1/1")}},
        {"pagamento no período", [](FiltroRelReceber& f) { f.tipo = FiltroRelReceber::Ambas; f.data = FiltroRelReceber::Pagamento; },
         {u("200-1/1")}},
    };
    for (const Caso& c : casos) {
        // A new filter for every case, so that a change made by one does not leak into the next.
        FiltroRelReceber f = marco();
        c.ajusta(f);
        // EXPECT rather than ASSERT lets the remaining cases run after a failure, and the label
        // tells which one broke.
        EXPECT_EQ(documentos(f), c.esperado) << c.nome;
    }
}

// The computed columns: days late to the payment date or the run date, overdue against the run
// date, the instalment text, the document with " ." and the card as the person of its documents.
TEST_F(RelReceber, ColunasCalculadasEPessoaDoCartao)
{
    FiltroRelReceber f = marco();
    f.tipo = FiltroRelReceber::Ambas;
    f.agrupamento = FiltroRelReceber::PorDevedor;
    const zv::rel::Dados d = le(f);
    // Four customer instalments plus the card document, which is in because comCartao keeps its
    // default. The fixed row indexes below need exactly this count and order, hence the ASSERT.
    ASSERT_EQ(d.quantidade(), 5);
    // By name: ANA (100-1, 100-2), BRUNO, CARLOS, then VISA's card document.
    QStringList nomes;
    for (int i = 0; i < d.quantidade(); ++i)
        nomes << d.valor(i, u("Nome")).toString();
    EXPECT_EQ(nomes, (QStringList{u("ANA CLIENTE"), u("ANA CLIENTE"), u("BRUNO FANTASIA"), u("CARLOS CLIENTE"), u("VISA")}));
    // Due on 14/03 and still open, so the days run to the run date: 15 - 14 = 1.
    EXPECT_EQ(d.valor(0, u("Diferenca")).toInt(), 1);
    EXPECT_DOUBLE_EQ(d.valor(0, u("vlVencido")).toDouble(), 1000.0);
    EXPECT_DOUBLE_EQ(d.valor(1, u("vlAVencer")).toDouble(), 500.0);
    // An instalment not yet due gives 0 days, not a negative number.
    EXPECT_EQ(d.valor(1, u("Diferenca")).toInt(), 0);
    EXPECT_EQ(d.valor(2, u("Diferenca")).toInt(), 5); // paid five days after its due date
    EXPECT_EQ(d.valor(2, u("Razao")).toString(), u("BRUNO COMERCIO LTDA"));
    EXPECT_EQ(d.valor(2, u("CPF/CNPJ")).toString(), u("12345678000190 ."));
    EXPECT_EQ(d.valor(3, u("CPF/CNPJ")).toString(), u("12345678909 ."));
    // The blanks around the slash and at the end belong to the value. The export test expects this
    // same shape with a period added.
    EXPECT_EQ(d.valor(3, u("Parcela")).toString(), u("1 /1 "));
    // The balance is what is left after the part payment: 400,00 less 100,00 received.
    EXPECT_DOUBLE_EQ(d.valor(3, u("Saldo")).toDouble(), 300.0);
    // The code is the card's own, 50, and not that of a customer who bought with it.
    EXPECT_EQ(d.valor(4, u("Código")).toInt(), 50);
}

// The report grouped by customer: a group per customer with its partial totals, days late only
// above 0, and the report's totals.
TEST_F(RelReceber, RelatorioAgrupadoPorCliente)
{
    FiltroRelReceber f = marco();
    f.comCartao = false;
    f.agrupamento = FiltroRelReceber::PorDevedor;
    TFrmRelReceber rel;
    rel.visualiza_Razao = true;
    rel.definePeriodo(f.inicial, f.final);
    rel.QrLblSubT->texto = u("<< Em Aberto >>");
    rel.agrupa(f.agrupamento, f.data);
    // The return value is the number of records: two instalments of ANA and one of CARLOS, since
    // the card document was switched off above.
    ASSERT_EQ(rel.abreConsulta(montaConsultaRelReceber(f)), 3);
    const auto m = rel.QRMdRel.monta();
    ASSERT_GE(m->quantidadePaginas(), 1);
    EXPECT_EQ(m->textosDe(u("QRExpr1")), (QStringList{u("ANA CLIENTE"), u("CARLOS CLIENTE")}));
    // Joining the texts drops the empty ones, so this holds if a single line prints its days late,
    // ANA's first, and the lines at 0 print nothing.
    EXPECT_EQ(m->textosDe(u("QRLblDiferenca")).join(QString()), u("1"));
    const QStringList textos = m->textos();
    for (const char* t : {"Relatório de Contas a Receber", "<< Em Aberto >>", "01/03/2024", "31/03/2024", "Total Parcial ->",
                          "OBS: Pago em CHEQUE", "1.500,00", "300,00", "TOTAL VENCIDAS:", "TOTAL A VENCER:"})
        EXPECT_TRUE(textos.contains(u(t))) << t;
    EXPECT_EQ(m->textosDe(u("QRLblVencidas")), QStringList{u("1.000,00")});
    // Still to come due: 500,00 of ANA plus the 300,00 that CARLOS has left to pay.
    EXPECT_EQ(m->textosDe(u("QRLblAVencer")), QStringList{u("800,00")});
    // Overdue plus to come due, 1.000,00 + 800,00. The instalment total below is 1.900,00 because
    // it counts CARLOS's full 400,00.
    EXPECT_EQ(m->textosDe(u("QRLblAReceber")), QStringList{u("1.800,00")});
    EXPECT_EQ(m->textosDe(u("QRLblTotParcelas")), QStringList{u("1.900,00")});
    // 100,00 received of 1.900,00.
    EXPECT_EQ(m->textosDe(u("QRLblPercAmortizado")), QStringList{u("5,26%")});
    // 1.800,00 of 1.900,00 is 94,736...%, rounded to two decimals; with the 5,26% above it makes
    // 100%.
    EXPECT_EQ(m->textosDe(u("QRLblPercReceber")), QStringList{u("94,74%")});
    fotoPagina(*m, 0, u("rel_receber_devedor.png"));
}

// The totals are the sums of the amounts as the lines print them: three instalments of 33,3333
// (a hundred split in three, kept to four decimals) print 33,33 each, and total 99,99.
TEST_F(RelReceber, TotaisSaoASomaDasLinhasImpressas)
{
    // The values in the rows below are matched to these names by position, so both lists must keep
    // the same 19 entries in the same order.
    const QStringList colunas{u("Código"), u("Nome"), u("Razao"), u("CPF/CNPJ"), u("Lançamento"), u("Documento"), u("Parcela"), u("Valor"), u("Saldo"),
                              u("dtVencimento"), u("dtPagamento"), u("Diferenca"), u("vlAcrescimo"), u("vlDesconto"),
                              u("vlAmortizado"), u("dsObservacao"), u("dsBoleto"), u("vlVencido"), u("vlAVencer")};
    QList<QVariantList> linhas;
    // The index also gives the due day, 10, 20 and 30 of March; a fourth row would ask for 40
    // March, an invalid date. Row 1 carries its balance as overdue and the other two as still to
    // come.
    for (int i = 1; i <= 3; ++i)
        linhas << QVariantList{7, u("ANA"), u("ANA"), QString(), u("100"), u("100-%1/3").arg(i), u("%1 /3").arg(i), u("33.3333"), u("33.3333"),
                               QDate(2024, 3, 10 * i), QVariant(), 0, u("0.3333"), u("0.6667"), u("11.1111"),
                               QString(), QString(), i == 1 ? u("33.3333") : u("0"), i == 1 ? u("0") : u("33.3333")};
    TFrmRelReceber rel;
    rel.definePeriodo(QDate(2024, 3, 1), QDate(2024, 3, 31));
    rel.QRMdRel.defineDados(zv::rel::Dados(colunas, linhas));
    const auto m = rel.QRMdRel.monta();
    EXPECT_EQ(m->textosDe(u("QRDBValor")), QStringList(3, u("33,33")));
    // Adding first and rounding afterwards would give 99,9999 and print 100,00, one cent away from
    // the three lines above it.
    EXPECT_EQ(m->textosDe(u("QRLblTotValor")), QStringList{u("99,99")});
    EXPECT_EQ(m->textosDe(u("QRLblVencidas")), QStringList{u("33,33")});
    // Two lines of 33,33. The unrounded sum, 66,6666, would print 66,67.
    EXPECT_EQ(m->textosDe(u("QRLblAVencer")), QStringList{u("66,66")});
    EXPECT_EQ(m->textosDe(u("QRLblAReceber")), QStringList{u("99,99")});
    EXPECT_EQ(m->textosDe(u("QRLblTotAcrescimo")), QStringList{u("0,99")});
    // Here rounding goes up: 0,6667 prints 0,67 and three of them make 2,01, where the unrounded
    // 2,0001 would print 2,00.
    EXPECT_EQ(m->textosDe(u("QRLblTotDesconto")), QStringList{u("2,01")});
    EXPECT_EQ(m->textosDe(u("QRLblTotAmortizado")), QStringList{u("33,33")});
}

// A 40-character name and a long observation print whole: the name wraps in its column and the
// observation below the line; nothing is clipped.
TEST_F(RelReceber, NomeEObservacaoLongosSaemInteiros)
{
    const QStringList colunas{u("Código"), u("Nome"), u("Razao"), u("CPF/CNPJ"), u("Lançamento"), u("Documento"), u("Parcela"), u("Valor"), u("Saldo"),
                              u("dtVencimento"), u("dtPagamento"), u("Diferenca"), u("vlAcrescimo"), u("vlDesconto"),
                              u("vlAmortizado"), u("dsObservacao"), u("dsBoleto"), u("vlVencido"), u("vlAVencer")};
    const QString nome = u("MARIA APARECIDA DOS SANTOS VASCONCELOS X");
    QString obs = u("COBRAR NA LOJA DO CENTRO");
    // Starts at 24 characters and grows by 25 a turn, so it stops at 249 after nine turns, always
    // on a whole word.
    while (obs.size() < 230)
        obs += u(" COM O GERENTE DE PLANTAO");
    const QList<QVariantList> linhas{{7, nome, nome, QString(), u("100"), u("100-1/1"), u("1 /1"), u("50"), u("50"),
                                      QDate(2024, 3, 10), QVariant(), 0, u("0"), u("0"), u("0"), obs, QString(), u("50"), u("0")}};
    TFrmRelReceber rel;
    rel.definePeriodo(QDate(2024, 3, 1), QDate(2024, 3, 31));
    rel.QRMdRel.defineDados(zv::rel::Dados(colunas, linhas));
    const auto m = rel.QRMdRel.monta();
    // Finds the name as one text of the page, but a text can be complete in the list and still not
    // fit its box; the textosCortados check below covers that.
    EXPECT_TRUE(m->textos().contains(nome));
    EXPECT_TRUE(m->textos().contains(u("OBS: ") + obs));
    EXPECT_EQ(zv::teste::textosCortados(*m), QStringList());
}

// An empty report divides nothing: the shares read 0,00%.
TEST_F(RelReceber, TotaisSemParcelasNaoDividemPorZero)
{
    TFrmRelReceber rel;
    rel.QRMdRel.imprimeVazio = true;
    // Column names without any row: the totals stay at zero, so the share to receive would be 0
    // divided by 0.
    rel.QRMdRel.defineDados(zv::rel::Dados(QStringList{u("Nome"), u("Valor")}));
    rel.agrupa(1, 0);
    const auto m = rel.QRMdRel.monta();
    EXPECT_EQ(m->textosDe(u("QRLblPercReceber")), QStringList{u("0,00%")});
}

// Three records: the header in row 1, the records in rows 2 to 4 (the instalment with a period,
// dates after a blank), the sums of F, G, H and K in row 5.
TEST_F(RelReceber, ExportaTresRegistrosComSomas)
{
    FiltroRelReceber f = marco();
    f.comCartao = false;
    const zv::rel::Dados d = le(f);
    // The row numbers below come from this count: records in rows 2 to 4 and the sums in row 5.
    ASSERT_EQ(d.quantidade(), 3);
    const QString arquivo = QDir(m_tmp.path()).filePath(u("receber.xlsx"));
    exportaRelReceber(d, arquivo);
    zv::planilha::LeitorXlsx x(arquivo);
    QStringList cabecalho;
    for (int c = 1; c <= 13; ++c)
        cabecalho << x.texto(1, c);
    // Reads back 13 header cells, so a column added to colunasExportacaoReceber needs the loop
    // limit raised too.
    EXPECT_EQ(cabecalho, colunasExportacaoReceber());
    EXPECT_EQ(x.texto(2, 3), u("100"));
    EXPECT_EQ(x.texto(2, 5), u("1 /2 ."));
    EXPECT_EQ(x.texto(2, 9), u(" 14/03/2024"));
    // An instalment without this date must leave the cell really empty; the blank put before a
    // date, as in column 9, would fail here if it came alone.
    EXPECT_TRUE(x.texto(2, 10).isEmpty());
    EXPECT_EQ(x.texto(4, 3), u("300"));
    EXPECT_DOUBLE_EQ(x.valor(4, 8).toDouble(), 300.0);
    // The letter fills both places of %1 and the rows follow, giving "=SUM(F2:F4)" for the first
    // one.
    for (const char* c : {"F", "G", "H", "K"})
        EXPECT_EQ(x.formula(5, zv::planilha::indiceColuna(u(c))), QStringLiteral("=SUM(%1%2:%1%3)").arg(u(c)).arg(2).arg(4)) << c;
    EXPECT_DOUBLE_EQ(x.valor(5, 6).toDouble(), 1900.0);
    EXPECT_DOUBLE_EQ(x.valor(5, 7).toDouble(), 100.0);
    // The three sums must agree with each other: 1900 of value less 100 received leaves 1800 of
    // balance.
    EXPECT_DOUBLE_EQ(x.valor(5, 8).toDouble(), 1800.0);
    EXPECT_EQ(x.ultimaLinha(), 5);
}

// The customer-credit print (kind "2"): the customer's open store credits or, for the credit
// limit, the other open documents; the cheques to clear and returned in place of the period.
TEST_F(RelReceber, CreditoDoClienteComCheques)
{
    int n = 0;
    // Inserts a cheque of customer 10, numbering them 1, 2, 3 and so on through n. Without a
    // clearing date it binds a null that still has the date type.
    auto cheque = [&](const char* status, const char* valor, QDate compensacao = {}) {
        insere(u("Cheque"), {{"nrCodigo", ++n}, {"cdPessoa", 10}, {"dsStatus", u(status)}, {"vlCheque", dinheiro(valor)},
                             {"dtCompensacao", compensacao.isValid() ? QVariant(compensacao) : QVariant(QMetaType(QMetaType::QDate))}});
    };
    cheque("A", "100");
    cheque("T", "50", QDate(2024, 3, 20));
    cheque("T", "70", QDate(2024, 3, 1)); // cleared already
    cheque("D", "80");
    // A cheque of another customer, numbered 99 to stay clear of the counter. Its 999,00 would
    // show at once in the totals if the customer were not filtered.
    insere(u("Cheque"), {{"nrCodigo", 99}, {"cdPessoa", 11}, {"dsStatus", u("A")}, {"vlCheque", dinheiro("999")}});

    TFrmRelReceber creditos;
    ASSERT_TRUE(creditos.preparaCreditoCliente(10, false));
    EXPECT_EQ(creditos.QRMdRel.dados().quantidade(), 1);
    EXPECT_EQ(creditos.QRMdRel.dados().valor(0, u("Documento")).toString(), u("500-1/1"));
    const auto m = creditos.QRMdRel.monta();
    EXPECT_EQ(m->textosDe(u("QRLblTitulo")).value(0), u("Relatório de Créditos"));
    // To clear: 100,00 with status "A" plus the 50,00 due to clear on 20/03. The 70,00 cleared on
    // 01/03 stays out, and the 80,00 with status "D" is the returned one.
    EXPECT_EQ(m->textosDe(u("QRLblPeriodo")).value(0), u("Cheques a compensar: R$ 150,00 Cheques devolvidos: R$ 80,00"));
    EXPECT_TRUE(m->textosDe(u("QRLblA")).isEmpty());
    fotoPagina(*m, 0, u("rel_receber_credito.png"));

    TFrmRelReceber limite;
    ASSERT_TRUE(limite.preparaCreditoCliente(10, true));
    QStringList docs;
    for (int i = 0; i < limite.QRMdRel.dados().quantidade(); ++i)
        docs << limite.QRMdRel.dados().valor(i, u("Documento")).toString();
    EXPECT_EQ(docs, (QStringList{u("100-1/2"), u("100-2/2")})); // not the card's nor the credit
    EXPECT_EQ(limite.QRLblTitulo->texto, u("Relatório de Contas a Receber"));

    TFrmRelReceber nada;
    // Customer 12 has an open instalment but no store credit, so there is nothing to print and the
    // caller learns it from the false.
    EXPECT_FALSE(nada.preparaCreditoCliente(12, false));
}

} // namespace
