/*
 * Checks two things about the document tables: that each one has the columns the saves work with,
 * and that the balance expression from sqlSaldoParcela comes out exact when the database evaluates
 * it. The first test walks a fixed list of tables and columns and asks the schema which are
 * absent. The second stores a small sale through a transaction, then reads its installments back
 * twice, once through a join with an alias and once with the bare expression inside filters and a
 * sum. Both tests work on the connection that db() gives them.
 */
#include "ColunasTeste.h"
#include "FidelidadeTeste.h"
#include "TesteBanco.h"
#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"
#include "domain/documentos/SaldoParcela.h"

#include <QDate>
#include <gtest/gtest.h>

using zv::Currency;
using zv::teste::reais;
using zv::dominio::sqlSaldoParcela;

namespace {


// One table and the columns expected in it. The pointers refer to string literals, which live as
// long as the program, so nothing here owns or frees memory.
struct ColunasDaTabela {
    const char* tabela;
    std::vector<const char*> colunas;
};

// The columns that the sales, goods-receipt, cash, receivables and payables saves write or read.
const std::vector<ColunasDaTabela>& colunasDosDocumentos()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for the caller's loop. A column that a save starts to use must be added here by hand,
    // or the schema check will not look for it.
    static const std::vector<ColunasDaTabela> t = {
        {"Lancto",
         {"dsLancamento", "cdPessoa", "dsStatus", "NotaDePedido", "cdConvenio", "dsLancamento_1", "nrChvAcesso",
          "vlFreteConhecimento", "cdPaciente", "cdTipo", "dtEmissao", "Dt_Efefiva_E_S", "nrParcelas", "vlValor", "dsUf",
          "vlDesconto", "vlAcrescimo", "dsCFOP", "nrBaseCalculoIcms", "nrValorIcms", "vlIcmsDesonerado", "nrBaseIcmsSub",
          "nrIcmsSub", "nrAliquotaIcms", "vlFrete", "nrFrete", "vlvalorProd", "CFOP_Estendido", "AIDF", "dsSerie",
          "dsModelo", "vlIpi_Nota", "vlDesPAcessorias", "Codigo_Municipio", "cdComissao", "vlComissao", "dsFlag",
          "dsDocContabil", "IND_PGTO", "vlSeguro", "dsEmitente", "NRCOD_SIT", "vlPIS", "vlCOFINS", "nrPedidoCompra",
          "CDCOBRANCA", "dsObs", "cdTipoCartao", "dtMaterial", "dsCancelado", "cdMedico", "cdConvenio_H", "dsUsuario",
          "dtAlteracao"}},
        {"IteLcto",
         {"cdIteLcto", "cdProduto", "dsLancamento", "cdPessoa", "dsStatus", "CFOP_Estendido", "vlUnitario_Desc",
          "vlUnitario", "nrQtd", "dsCfop", "nrNumeroItem", "nrValorDesconto", "nrBaseCalculoIcms", "VLICMS",
          "nrBaseIcmsSub", "nrValorIpi", "nrAliquotaIcms", "nrAliquotaIpi", "vlUnitario_Bruto", "vlFrete",
          "vlMargem_Varejo", "vlAtacado", "vlMargem_Atacado", "vlVarejo", "nrAliquota_ICMS_SUB", "VlICMS_ST", "MVAST",
          "nrLote", "CONV_QTD", "CONV_CADA_EMBALAGEM", "CONV_UND", "CONV_PRECO_EMB", "nrAliq_Pis", "nrAliq_Cofins",
          "dsPis_CST", "dsCofins_CST", "vlPis", "vlCofins", "dsCST", "RED_BC", "dsIPI_CST", "nrBase_IPI", "RED_BCST",
          "vlDespAcessorias", "vlUnitarioSintegra", "vlSeguro", "BCpis", "BCCOFINS", "fl_Estoque", "vlIcmsDesonerado",
          "vlFCP_OP", "vlFCP_ST", "vlFCP_RET", "dsValidade", "vlCompra", "nrCustoAquisicao", "nrCustoVenda"}},
        {"Parcela",
         {"dsLancamento", "cdPessoa", "dsStatus", "nrParcelas", "dsDocumento", "vlValor", "vlAcrescimo", "vlDesconto",
          "vlAmortizado", "vlAcrescimoBaixa", "dtVencimento", "dtPagamento", "dsObservacao", "dsBoleto"}},
        {"Recibo", {"nrRecibo", "cdPessoa", "dtEmissao", "cdPessoa_1", "vlValor", "dsObs"}},
        {"IteRecibo",
         {"nrRecibo", "dsLancamento", "dsDocumento", "vlPagamento", "dtEmissao_Doc", "dtVencimento_Doc", "vlAcrescimo",
          "vlDesconto", "vlValorParcela"}},
        {"Caixa",
         {"cdCaixa", "dsLancamento", "cdPessoa", "dsStatus", "cdPessoa_1", "dtData", "dtDataHora", "dtEfetiva",
          "nrRecibo", "vlValor", "dsDeb_Cred", "dsExtenso", "dsCaixa", "cdTurno", "cd_Caixa", "dsFlag", "dstPag",
          "dsContaCredito", "cdParticipante"}},
        {"MovConta",
         {"cdlancto", "nrConta", "dtdata", "dstipo", "vlValor", "dsCheque", "dsHistorico", "nrRecibo", "cdCodigo"}},
        {"Orcamento",
         {"nrOrcamento", "cdPessoa", "cdCliente", "dsFlag", "vlTaxaEntrega", "dtEmissao", "hrHora", "nrDesconto",
          "dsImpresso", "vlValor", "vlIPI", "cdProfissional", "dsFormatacao", "dsFPagamento", "simplesRemessa",
          "dsLancamento_1", "cdLista", "tipoForracao", "nrOrcamentoDia", "cdTurno", "Conferido", "dsVendaWeb",
          "dsReferencia", "dsEmUso", "dsChave", "nrObjeto", "confirmarImpressao"}},
        {"IteOrcamento",
         {"nrOrcamento", "cdIteLcto", "cdProduto", "nrQtd", "vlPreco", "vlDesconto", "valorDesconto", "dsSituacao",
          "descontoItem", "itemPromocao", "cdpessoa", "nrLote", "dsServico", "dsMetragem", "dsCFOP", "nrFatorConversao",
          "cdAmbiente", "AliqIPI", "ID_Entrega", "Recebido", "observacao", "naoSolicitar"}},
        {"MemoOrcamento", {"nrOrcamento", "dsMemo"}},
    };
    return t;
}

} // namespace

// Adds nothing to TesteBanco; it only gives these tests a suite name of their own.
class EsquemaDocumentos : public zv::teste::TesteBanco {};

// The table list drives the whole test, so covering another table needs only a new entry in
// colunasDosDocumentos.
TEST_F(EsquemaDocumentos, TabelasTemTodasAsColunasDosDocumentos)
{
    // The check inside uses EXPECT rather than ASSERT, so a table with missing columns does not
    // stop the others from being checked in the same run.
    for (const ColunasDaTabela& t : colunasDosDocumentos()) {
        QStringList colunas;
        // The list holds plain C strings while the schema helper is handed a QStringList, hence
        // the conversion name by name.
        for (const char* coluna : t.colunas)
            colunas << QString::fromLatin1(coluna);
        const QStringList ausentes = zv::teste::colunasAusentes(db(), QString::fromLatin1(t.tabela), colunas);
        // The message gives the table and the absent columns joined by commas, so a failure says
        // what to add to the schema.
        EXPECT_TRUE(ausentes.isEmpty()) << t.tabela << ": " << ausentes.join(QStringLiteral(", ")).toStdString();
    }
}

// A launch with one item and two installments: one open, its increase and discount left null; one
// settled by amounts whose floating-point sum leaves a residue on SQLite.
TEST_F(EsquemaDocumentos, SaldoDaParcelaExatoNosDoisMotores)
{
    using zv::db::executa;
    // The due dates are counted from this day: 30 days later is 15 April 2026 and 60 days later is
    // 15 May 2026.
    const QDate emissao(2026, 3, 16);
    {
        // The block ends the life of the transaction object before the queries below run, so they
        // read rows that are already confirmed.
        zv::db::Transacao t(db());
        // The launch is identified by number, person and status together (000123, 300, B), and the
        // item and installments repeat those three values. Its 350.60 equals the item's 2 x 175.30
        // and the installments' 250.50 + 100.10.
        executa(db(), QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dtEmissao, nrParcelas, vlValor, "
                                     "vlDesconto, vlAcrescimo) VALUES (:l, :p, :s, :e, 2, :v, :d, :a)"),
                {{"l", QStringLiteral("000123")}, {"p", 300}, {"s", QStringLiteral("B")}, {"e", emissao},
                 {"v", reais("350,60").paraVariant()}, {"d", reais("0,30").paraVariant()}, {"a", reais("0,20").paraVariant()}});
        executa(db(), QStringLiteral("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdIteLcto, cdProduto, nrQtd, "
                                     "vlUnitario) VALUES (:l, :p, :s, '1', 10, 2, 175.3)"),
                {{"l", QStringLiteral("000123")}, {"p", 300}, {"s", QStringLiteral("B")}});
        // One statement serves both installments. The launch key is written into the text, so the
        // two rows cannot end up under different launches; only the amounts, the dates, the number
        // and the document are bound.
        const QString parcela = QStringLiteral(
            "INSERT INTO Parcela (dsLancamento, cdPessoa, dsStatus, dsDocumento, nrParcelas, vlValor, vlAcrescimo, "
            "vlDesconto, vlAmortizado, dtVencimento, dtPagamento) VALUES ('000123', 300, 'B', :doc, :n, :v, :a, :d, :m, :venc, :pag)");
        // The open installment: 250.50 less the 50.25 already paid leaves 200.25. In SQL,
        // arithmetic with a null gives null, so the balance expression must count the null
        // increase and discount as zero to reach that figure.
        executa(db(), parcela,
                {{"doc", QStringLiteral("000123-1/2")}, {"n", 1}, {"v", reais("250,50").paraVariant()}, {"a", QVariant()},
                 {"d", QVariant()}, {"m", reais("50,25").paraVariant()}, {"venc", emissao.addDays(30)}, {"pag", QVariant()}});
        // The settled installment: 100.10 + 0.20 - 0.30 - 100.00 is exactly zero in decimal, but
        // none of 100.10, 0.20 and 0.30 has an exact binary form.
        executa(db(), parcela,
                {{"doc", QStringLiteral("000123-2/2")}, {"n", 2}, {"v", reais("100,10").paraVariant()},
                 {"a", reais("0,20").paraVariant()}, {"d", reais("0,30").paraVariant()}, {"m", reais("100,00").paraVariant()},
                 {"venc", emissao.addDays(60)}, {"pag", emissao.addDays(60)}});
        t.confirma();
    }

    // Per installment, through the launch join (alias).
    zv::db::Consulta q(db(), QStringLiteral("SELECT P.nrParcelas, %1 AS saldo FROM Lancto L INNER JOIN Parcela P ON "
                                            "P.dsLancamento = L.dsLancamento AND P.cdPessoa = L.cdPessoa AND P.dsStatus = "
                                            "L.dsStatus WHERE L.dsLancamento = :l ORDER BY P.nrParcelas")
                                 .arg(sqlSaldoParcela(QStringLiteral("P"))));
    // The ORDER BY in the query fixes which row comes first, so the checks below can rely on
    // installment 1 and then installment 2.
    q.executa({{"l", QStringLiteral("000123")}});
    ASSERT_TRUE(q.proxima());
    // Compared as database text with four decimals, so the whole amount must match and not just a
    // nearby floating-point value.
    EXPECT_EQ(Currency::deVariant(q.valor(QStringLiteral("saldo"))).paraTextoBanco(), QStringLiteral("200.2500"));
    ASSERT_TRUE(q.proxima());
    // Read as a bare double instead of through Currency, because a conversion to four decimals
    // could hide a tiny remainder.
    EXPECT_EQ(q.valor(QStringLiteral("saldo")).toDouble(), 0.0); // exactly, not a residue
    // Joining on all three key columns yields one row per installment, so a third row would mean
    // the join had multiplied them.
    EXPECT_FALSE(q.proxima());

    // Without alias, in filters and sums: the settled installment is not open and adds nothing.
    const QString saldo = sqlSaldoParcela();
    // Only the 200.25 installment may count. A positive remainder as small as 1e-14 on the settled
    // one would satisfy "> 0" and raise the count to 2.
    EXPECT_EQ(zv::db::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM Parcela WHERE %1 > 0").arg(saldo)).toInt(), 1);
    // The equality filter needs a true zero as well: with any remainder, no row would match and
    // the document would not be found.
    EXPECT_EQ(zv::db::escalar(db(), QStringLiteral("SELECT dsDocumento FROM Parcela WHERE %1 = 0").arg(saldo)).toString(),
              QStringLiteral("000123-2/2"));
    // 200.25 + 0 = 200.25, so the sum over the table equals the open amount alone.
    EXPECT_EQ(Currency::deVariant(zv::db::escalar(db(), QStringLiteral("SELECT SUM(%1) FROM Parcela").arg(saldo))),
              reais("200,25"));
}
