// Lancto and IteLcto have one writer each, the document store with one column map: every path
// that inserts or rewrites a launch or its items (sale, card launch of a sale, receivable, payable,
// card document, cash supply, goods receipt, customer credit, freight and ICMS ST payables,
// renegotiation, interest, order reformulation) writes through it, and the whole row it stores is
// the one expected, column by column of the table, on both engines.
#include "NomeadosTeste.h"
#include "domain/caixa/DAOSuprimentoSangria.h"
#include "domain/cartao/DAODocumentoCartao.h"
#include "domain/documentos/DAOContas.h"
#include "domain/documentos/DAOJurosParcela.h"
#include "domain/documentos/DAOLancto.h"
#include "domain/documentos/DAOReformulaPedido.h"
#include "domain/documentos/DAORenegociacao.h"
#include "domain/documentos/DAOVenda.h"
#include "domain/entrada/NEGFinanceiro.h"
#include "ColunasTeste.h"
#include "EntradaTeste.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using zv::Currency;
using zv::teste::EntradaTeste;

namespace {

// Amounts are written as text with a decimal comma, so a value of four decimals such as 6,8412
// does not pass through a double in the test.
Currency moedaDe(const char* texto) { return Currency::deTexto(QString::fromUtf8(texto)); }

// A bound value as text, so that what was written and what reads back compare whatever the engine
// answers: NULL, numbers to 15 digits, dates in ISO.
QString comoTextoVinculado(const QVariant& v)
{
    // In Qt 6 a variant that holds a null QString does not itself count as null, hence the second
    // test. An empty but non-null text falls through and stays "", so the comparison tells an
    // empty column from a NULL one.
    if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isNull()))
        return QStringLiteral("NULL");
    // Fifteen significant digits hide the noise of binary fractions: a sum stored as
    // 0.30000000000000004 compares equal to 0.3.
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    // This format leaves out the milliseconds, so a fraction of a second kept by one engine makes
    // no difference.
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(Qt::ISODate);
    // Integers and texts meet here, so a 3 read back as a number equals an expected "3".
    return v.toString();
}

// The columns whose values differ, "column: read / expected".
QStringList diferencas(const QList<std::pair<QString, QVariant>>& lido, const QList<std::pair<QString, QVariant>>& esperado)
{
    QStringList d;
    // The lists are paired by position, so both must come from the same column list in the same
    // order. The callers below ensure it by passing colunas() to valores() for both sides.
    for (qsizetype i = 0; i < lido.size(); ++i)
        if (comoTextoVinculado(lido[i].second) != comoTextoVinculado(esperado[i].second))
            d << QStringLiteral("%1: %2 / %3").arg(lido[i].first, comoTextoVinculado(lido[i].second), comoTextoVinculado(esperado[i].second));
    return d;
}

// The launch's stamp is new at every insert, and every launch carries the moment it was recorded
// (the server's unless the path gives one): both must be there, whatever they hold.
QStringList diferencas(const TLinhaLancto& lido, const TLinhaLancto& esperado)
{
    TLinhaLancto comCarimbo = esperado;
    // The stamp read is copied into the expected row so that its value does not count as a
    // difference. Its presence is checked separately after the comparison.
    comCarimbo.nrVersao = lido.nrVersao;
    // The moment is taken from the row read only when the case expects none in particular. A case
    // that fills it in gets it compared like the other columns.
    if (!esperado.dtDataHora.isValid())
        comCarimbo.dtDataHora = lido.dtDataHora;
    QStringList d = diferencas(TDAOLancto::valores(lido, TDAOLancto::colunas()), TDAOLancto::valores(comCarimbo, TDAOLancto::colunas()));
    // Needed because the copy above makes a missing stamp equal to itself. NULL and 0 are both
    // reported.
    if (lido.nrVersao.value_or(0) == 0)
        d << QStringLiteral("nrVersao: NULL");
    // Covers the same gap for the moment: if the case expects none and the row holds none, the
    // comparison above finds them equal and this line reports it.
    if (!lido.dtDataHora.isValid())
        d << QStringLiteral("dtDataHora: NULL");
    return d;
}

QStringList diferencas(const QList<TLinhaIteLcto>& lidos, const QList<TLinhaIteLcto>& esperados)
{
    // With different counts the rows can no longer be paired, so the counts are the single
    // difference answered.
    if (lidos.size() != esperados.size())
        return {QStringLiteral("%1 itens / %2").arg(lidos.size()).arg(esperados.size())};
    QStringList d;
    // Items are paired in the order read, so a case must list its expected rows in the order that
    // TDAOIteLcto::le answers them.
    for (qsizetype i = 0; i < lidos.size(); ++i)
        for (const QString& s : diferencas(TDAOIteLcto::valores(lidos[i], TDAOIteLcto::colunas()),
                                           TDAOIteLcto::valores(esperados[i], TDAOIteLcto::colunas())))
            d << QStringLiteral("item %1 %2").arg(i + 1).arg(s);
    return d;
}

// Starts an expected row from its key. The optional columns that a case does not fill in
// afterwards compare as NULL, which is why the cases set Currency() or 0 wherever a path stores a
// zero.
TLinhaLancto chave(const QString& lancamento, int pessoa, const QString& status)
{
    return TDAOLancto::comChave({lancamento, pessoa, status});
}

// A receivable header with a distinct value in every column the account screens write.
TCabecalhoConta cabecalho()
{
    // Most values differ from one another so that an amount written to a neighbouring column shows
    // up as a difference. Callers replace the key to store several documents.
    TCabecalhoConta c;
    c.chave = {QStringLiteral("R-1"), 20, QStringLiteral("B")};
    c.dtEmissao = QDate(2026, 3, 2);
    c.nrParcelas = 3;
    c.vlValor = moedaDe("300,10");
    c.vlDesconto = moedaDe("1,50");
    c.vlAcrescimo = moedaDe("2,25");
    c.cdTipo = 7;
    c.cdComissao = 5;
    c.cdConvenio = 44;
    c.cdCobranca = 3;
    c.dsUf = QStringLiteral("SPX"); // cut to the column
    c.dsUsuario = QStringLiteral("ANA");
    c.dtAlteracao = QDate(2026, 3, 3);
    c.nrBaseCalculoIcms = moedaDe("100");
    c.nrValorIcms = moedaDe("18");
    c.nrBaseIcmsSub = moedaDe("50");
    c.nrIcmsSub = moedaDe("9");
    c.vlvalorProd = moedaDe("280");
    c.vlIpi_Nota = moedaDe("4,5");
    c.vlDesPAcessorias = moedaDe("1,25");
    c.dsSerie = QStringLiteral("1234"); // cut to the column
    c.dtSaida = QDate(2026, 3, 4);
    return c;
}

// The row `cabecalho()` stores, without the columns of a receivable only.
TLinhaLancto linhaCabecalho(const TCabecalhoConta& c)
{
    // The caller adds cdComissao and cdCobranca, because the receivable insert stores them and the
    // payable insert does not.
    TLinhaLancto e = TDAOLancto::comChave(c.chave);
    e.dtEmissao = c.dtEmissao;
    e.nrParcelas = c.nrParcelas;
    e.vlValor = c.vlValor;
    e.vlDesconto = c.vlDesconto;
    e.vlAcrescimo = c.vlAcrescimo;
    // An empty variant turns into 0 here, not into NULL. A case without codes has to reset cdTipo
    // and cdConvenio after calling this.
    e.cdTipo = c.cdTipo.toInt();
    // "SPX" is expected back as "SP"; the series further down goes from "1234" to "123" in the
    // same way.
    e.dsUf = c.dsUf.left(2);
    e.cdConvenio = c.cdConvenio.toInt();
    e.dsUsuario = c.dsUsuario;
    e.dtAlteracao = c.dtAlteracao;
    e.nrBaseCalculoIcms = c.nrBaseCalculoIcms;
    e.nrValorIcms = c.nrValorIcms;
    e.nrBaseIcmsSub = c.nrBaseIcmsSub;
    e.nrIcmsSub = c.nrIcmsSub;
    e.vlvalorProd = c.vlvalorProd;
    e.dsSerie = c.dsSerie.left(3);
    e.vlIpi_Nota = c.vlIpi_Nota;
    e.vlDesPAcessorias = c.vlDesPAcessorias;
    // The exit date of the header is stored in this column.
    e.Dt_Efefiva_E_S = c.dtSaida;
    return e;
}

// The part of a launch that the payable paths add to the header. cdPaciente holds the carrier's
// code: in the goods receipt case the carrier set with setcdTransportadora is expected in that
// column.
TComplementoPagar complemento()
{
    TComplementoPagar p;
    p.dsLancamento_1 = QStringLiteral("CTE-99");
    p.cdPaciente = 31;
    p.dsDocContabil = QStringLiteral("S");
    p.vlFreteConhecimento = moedaDe("12,34");
    p.vlFrete = moedaDe("5,67");
    p.dsCFOP = QStringLiteral("1352");
    p.dsModelo = QStringLiteral("57");
    return p;
}

// Adds to the receipt fixture the rows that the documents refer to, a reader that reports a
// missing launch, and a fully filled receipt item with the row expected from it. The last two are
// a pair: changing a value in itemCompleto() means changing linhaItemCompleto() too.
class GravadorDocumentos : public EntradaTeste {
protected:
    // The carrier (and batch) the documents below name.
    void SetUp() override
    {
        // The base set-up goes first, since the rows added below rely on the database it prepares.
        EntradaTeste::SetUp();
        zv::teste::poePessoas(db(), {30, 40, 44, 45});
        sql(QStringLiteral("INSERT INTO TpLancto (cdTipo, dsCusto, dsStatus) VALUES (1, 'DESPESAS', 'D')"));
        sql(QStringLiteral("INSERT INTO TP_COBRANCA (cdCobranca, dsDescricao) VALUES (1, 'DUPLICATA')"));
        // itemCompleto() names this lot of product 1, so the row has to be there before a receipt
        // is saved.
        sql(QStringLiteral("INSERT INTO IteLote (cdProduto, nrLote) VALUES (1, 'L-7')"));
    }
    TLinhaLancto le(const QString& lancamento, int pessoa, const QString& status)
    {
        const std::optional<TLinhaLancto> l = TDAOLancto::le(db(), {lancamento, pessoa, status});
        // The failure is recorded without ending the test, and the empty row answered lets the
        // caller go on to its next case.
        if (!l)
            ADD_FAILURE() << "lançamento " << lancamento.toStdString() << " não gravado";
        return l.value_or(TLinhaLancto());
    }

    // The receipt's item of product 1 with a distinct value in the columns its row takes.
    static TItensEntrada itemCompleto()
    {
        TItensEntrada i = item(1, 10, "10,00");
        // The amounts agree with one another: 9,50 is 10,00 less the 5 percent set below, ten
        // units make the base of 95, and a pack of 12 costs 114.
        i.setvlUnitario(moedaDe("9,50"));
        i.setnrLote(QStringLiteral("L-7"));
        i.setfatorConversao(12);
        i.setqtd_Compra(2);
        i.setund_Compra(QStringLiteral("CX"));
        i.setvlUnitarioCompra(moedaDe("114"));
        i.setcst_Csosn(QStringLiteral("060"));
        i.setbcPis(moedaDe("95"));
        i.setbcCofins(moedaDe("95"));
        // The two tax situations differ on purpose of the check: both bases are given as 95, but
        // with 70 the stored PIS base is zero, while with 01 the COFINS base is kept.
        i.setcstPIS(QStringLiteral("70"));
        i.setcstCofins(QStringLiteral("01"));
        i.setcstIPI(QStringLiteral("50"));
        i.setaliqPIS(1.65);
        i.setaliqCofins(7.6);
        i.setvlPIS(moedaDe("1,57"));
        i.setvlCofins(moedaDe("7,22"));
        i.setvlFrete(moedaDe("1,50"));
        i.setpercDesconto(5);
        i.setaliqIPI(5);
        i.setbcIPI(moedaDe("95"));
        i.setvlIPI(moedaDe("4,75"));
        i.setpercMVAST(moedaDe("40"));
        i.setbcICMSST(moedaDe("133"));
        i.setaliqICMSST(18);
        // Five decimals, ending exactly halfway between two values of four, so the row shows how
        // the amount is rounded. 133 x 18% less the 17,10 of ICMS is 6,84; the rest is there to
        // create the tie.
        i.setvlICMSST(6.84125);
        i.setpercRedICMSST(10);
        i.setaliqICMS(moedaDe("18"));
        i.setbcICMS(moedaDe("95"));
        i.setvlICMS(moedaDe("17,10"));
        i.setpercRedICMS(moedaDe("20"));
        i.setvlDespesasAcc(moedaDe("0,50"));
        i.setvlSeguro(moedaDe("0,75"));
        // Another tie at the fifth decimal: 0.12345 is expected as 0,1234.
        i.setvlICMSDeson(0.12345);
        i.setvlFCP(0.5);
        i.setvlFCPST(0.25);
        i.setvlFCPSTRet(0.125);
        return i;
    }

    double estoque(int cdProduto)
    {
        // A NULL stock counts as 0. A case must call this before it saves the receipt, because
        // saving raises the stock and the item stores the earlier figure.
        return zv::db::escalar(db(), QStringLiteral("SELECT COALESCE(nrQtdReal, 0) FROM Produto WHERE cdProduto = :p"),
                               {{"p", cdProduto}})
            .toDouble();
    }

    // The row of itemCompleto() as item 1 of receipt `numero` (kind 0, CFOP 1102, stock changed).
    static TLinhaIteLcto linhaItemCompleto(const QString& numero)
    {
        // nrQtdReal_Anterior is left for the caller to fill in, since the stock before the receipt
        // depends on the receipts saved earlier in the test.
        TLinhaIteLcto e;
        e.dsLancamento = numero;
        e.cdPessoa = 10;
        e.dsStatus = TEntrada::statusNatureza(0);
        e.cdIteLcto = QStringLiteral("1");
        e.cdProduto = 1;
        e.CFOP_Estendido = QString();
        // The price after the 5 percent discount goes into both columns; vlUnitario_Bruto below
        // keeps the 10 from before it.
        e.vlUnitario_Desc = 9.5;
        e.vlUnitario = 9.5;
        e.nrQtd = 10;
        e.dsCFOP = QStringLiteral("1102");
        e.nrNumeroItem = QStringLiteral("1");
        // The percentage is stored as text, without decimals when it is whole.
        e.nrvalorDesconto = QStringLiteral("5");
        e.nrBaseCalculoIcms = moedaDe("95");
        e.VLICMS = moedaDe("17,10");
        e.nrBaseIcmsSub = moedaDe("133");
        e.nrValorIpi = moedaDe("4,75");
        e.nrAliquotaIcms = 18;
        e.nrAliquotaIpi = 5;
        e.vlUnitario_Bruto = 10;
        e.vlFrete = moedaDe("1,50");
        e.vlMargem_Varejo = 50;
        e.vlAtacado = 11;
        e.vlMargem_Atacado = 45.45;
        e.vlVarejo = 12;
        e.nrAliquota_ICMS_SUB = 18;
        e.VlICMS_ST = moedaDe("6,8412"); // to four decimals, ties to even
        e.MVAST = 40;
        e.nrLote = QStringLiteral("L-7");
        // Two packs of twelve are stored as given. They are not reconciled with nrQtd, which stays
        // at the item's 10 units.
        e.CONV_QTD = 2;
        e.CONV_CADA_EMBALAGEM = 12;
        e.CONV_UND = QStringLiteral("CX");
        e.CONV_PRECO_EMB = 114;
        e.nrAliq_Pis = 1.65;
        e.nrAliq_Cofins = 7.6;
        e.dsPis_CST = QStringLiteral("70");
        e.dsCofins_CST = QStringLiteral("01");
        e.vlPis = moedaDe("1,57");
        e.vlCofins = moedaDe("7,22");
        e.dsCST = QStringLiteral("060");
        // The reduction for the ICMS base; the one for the ST base is the 10 in RED_BCST. The two
        // percentages differ so that a swap would show.
        e.RED_BC = 20;
        // Not a copy of the item's value: itemCompleto() sets 50 and the row is expected to hold
        // 49.
        e.dsIPI_CST = QStringLiteral("49");
        e.nrBase_IPI = moedaDe("95");
        e.RED_BCST = 10;
        // The item's 0,50 is multiplied by its 10 units, whereas the insurance and the freight are
        // stored with the amounts the item gives, 0,75 and 1,50.
        e.vlDespAcessorias = moedaDe("5");      // per unit × quantity
        e.vlUnitarioSintegra = moedaDe("95");   // no line value: unit × quantity
        e.vlSeguro = moedaDe("0,75");
        // The item does bring a base of 95. It is replaced by a zero amount, not by NULL.
        e.BCpis = Currency();                   // CST 70
        e.BCCOFINS = moedaDe("95");
        e.fl_Estoque = 2;
        e.vlIcmsDesonerado = moedaDe("0,1234");  // to four decimals, ties to even
        e.vlFCP_OP = moedaDe("0,5");
        e.vlFCP_ST = moedaDe("0,25");
        e.vlFCP_RET = moedaDe("0,125");
        return e;
    }
};

} // namespace

// The map is the table: every column of Lancto and IteLcto, no other.
TEST_F(GravadorDocumentos, MapaCobreATabela)
{
    for (const auto& [tabela, colunas] : {std::pair{QStringLiteral("Lancto"), TDAOLancto::colunas()},
                                          std::pair{QStringLiteral("IteLcto"), TDAOIteLcto::colunas()}}) {
        SCOPED_TRACE(tabela.toStdString());
        EXPECT_EQ(zv::teste::colunasAusentes(db(), tabela, colunas), QStringList());
        // The condition returns no rows, but the result still describes its columns, so the count
        // comes from the table itself. A column added to the table without an entry in the map
        // makes the two counts differ.
        zv::db::Consulta q(db(), QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(tabela));
        q.executa();
        EXPECT_EQ(q.registro().count(), colunas.size());
    }
}

TEST_F(GravadorDocumentos, CadaCaminhoGravaOLancamentoDeHoje)
{
    // Each case calls the operation that the program uses for its path, then builds the expected
    // row by hand from the key up. Columns that a path leaves alone are therefore checked as well:
    // they must read back as NULL. The cases share one database, so no two may use the same key.
    const struct {
        const char* caso;
        // Writes one launch through the path's public operation and answers the row expected back.
        std::function<TLinhaLancto()> grava;
    } casos[] = {
        {"venda",
         [this] {
             TLanctoVenda l;
             l.chave = {QStringLiteral("000123"), 20, QStringLiteral("F")};
             l.cdComissao = 5;
             l.dtEmissao = QDate(2026, 3, 5);
             l.nrParcelas = 2;
             l.vlValor = moedaDe("150,75");
             l.vlDesconto = moedaDe("4,25");
             l.vlAcrescimo = moedaDe("1,10");
             // Three letters for a two-letter column: "MG" is expected back.
             l.dsUf = QStringLiteral("MGX");
             l.cdTipo = 1;
             l.vlComissao = moedaDe("3,0125");
             l.cdConvenio = 44;
             // Sent as an empty variant, so the expected row does not mention cdCobranca and the
             // comparison requires NULL.
             l.cdCobranca = QVariant(); // NULL
             l.cdTipoCartao = 2;
             l.dsCFOP = QStringLiteral("5102");
             l.dsFlag = QStringLiteral("1");
             l.dsObs = QStringLiteral("ENTREGAR À TARDE");
             l.IND_PGTO = QStringLiteral("1");
             l.nrReciboCredito = 12;
             TDAOVenda::insereLancto(db(), l);
             TLinhaLancto e = chave(QStringLiteral("000123"), 20, QStringLiteral("F"));
             e.cdComissao = 5;
             e.dtEmissao = QDate(2026, 3, 5);
             e.nrParcelas = 2;
             e.vlValor = moedaDe("150,75");
             e.vlDesconto = moedaDe("4,25");
             e.vlAcrescimo = moedaDe("1,10");
             e.dsUf = QStringLiteral("MG");
             e.cdTipo = 1;
             e.vlComissao = moedaDe("3,0125");
             e.cdConvenio = 44;
             e.cdTipoCartao = 2;
             e.dsCFOP = QStringLiteral("5102");
             e.dsFlag = QStringLiteral("1");
             e.dsObs = QStringLiteral("ENTREGAR À TARDE");
             e.IND_PGTO = QStringLiteral("1");
             e.nrReciboCredito = 12;
             return e;
         }},
        {"venda sem valores opcionais",
         [this] {
             TLanctoVenda l;
             l.chave = {QStringLiteral("000124"), 20, QStringLiteral("H")};
             l.dtEmissao = QDate(2026, 3, 5);
             TDAOVenda::insereLancto(db(), l);
             // The texts and codes the sale leaves out are NULL; its numbers are zero.
             TLinhaLancto e = chave(QStringLiteral("000124"), 20, QStringLiteral("H"));
             // A sale without a seller stores 0, not NULL, unlike the account screens, where an
             // empty code becomes NULL.
             e.cdComissao = 0;
             e.dtEmissao = QDate(2026, 3, 5);
             e.nrParcelas = 0;
             e.vlValor = e.vlDesconto = e.vlAcrescimo = e.vlComissao = Currency();
             e.cdTipo = 0;
             e.nrReciboCredito = 0;
             return e;
         }},
        {"cartão da venda",
         [this] {
             TLanctoCartaoVenda l;
             l.chave = {QStringLiteral("0000123"), 44, QStringLiteral("B")};
             // What this case sets is what the caller supplies. The emitter "P", IND_PGTO "2",
             // nrFrete "9" and the zero amounts expected below come from the path itself.
             l.cdTipo = 22;
             l.dtEmissao = QDate(2026, 3, 5);
             l.nrParcelas = 3;
             l.dsUf = QStringLiteral("SE");
             l.cdComissao = 5;
             l.cdConvenio = 44;
             l.cdTipoCartao = 3;
             TDAOVenda::insereLanctoCartao(db(), l);
             TLinhaLancto e = chave(QStringLiteral("0000123"), 44, QStringLiteral("B"));
             e.cdTipo = 22;
             // The one date given fills both the issue date and the effective date.
             e.dtEmissao = e.Dt_Efefiva_E_S = QDate(2026, 3, 5);
             e.nrParcelas = 3;
             e.dsUf = QStringLiteral("SE");
             e.cdComissao = 5;
             e.dsEmitente = QStringLiteral("P");
             e.cdConvenio = 44;
             e.cdTipoCartao = 3;
             e.IND_PGTO = QStringLiteral("2");
             e.nrFrete = QStringLiteral("9");
             // The card launch carries no amounts of its own, but they must be stored as zero and
             // not as NULL.
             e.vlValor = e.vlDesconto = e.vlAcrescimo = e.nrBaseCalculoIcms = e.nrValorIcms = e.nrBaseIcmsSub = e.nrIcmsSub =
                 e.vlFrete = e.vlvalorProd = e.vlIpi_Nota = e.vlDesPAcessorias = e.vlSeguro = e.vlComissao = e.vlPIS =
                     e.vlCOFINS = Currency();
             return e;
         }},
        {"conta a receber",
         [this] {
             const TCabecalhoConta c = cabecalho();
             TDAOContas::insereLancto(db(), c);
             TLinhaLancto e = linhaCabecalho(c);
             // The seller and the charge type are added here because linhaCabecalho() leaves them
             // out.
             e.cdComissao = 5;
             e.cdCobranca = 3;
             return e;
         }},
        {"conta a receber sem códigos",
         [this] {
             TCabecalhoConta c = cabecalho();
             c.chave.dsLancamento = QStringLiteral("R-2");
             // The four codes are sent as empty variants and must be stored as NULL, not as code
             // 0.
             c.cdTipo = c.cdComissao = c.cdConvenio = c.cdCobranca = QVariant();
             c.dtAlteracao = c.dtSaida = QDate();
             TDAOContas::insereLancto(db(), c);
             TLinhaLancto e = linhaCabecalho(c);
             // linhaCabecalho() has turned the empty variants into 0, so NULL has to be restored
             // by hand. The other two codes are not set there and are already NULL.
             e.cdTipo = e.cdConvenio = std::nullopt;
             return e;
         }},
        {"conta a pagar",
         [this] {
             TCabecalhoConta c = cabecalho();
             // The header still carries a seller (5) and a charge type (3). The expected row has
             // neither, so the payable insert must leave them out.
             c.chave = {QStringLiteral("P-1"), 10, QStringLiteral("A")};
             TDAOContas::insereLanctoPagar(db(), c, complemento());
             TLinhaLancto e = linhaCabecalho(c);
             e.dsLancamento_1 = QStringLiteral("CTE-99");
             e.dsDocContabil = QStringLiteral("S");
             e.vlFreteConhecimento = moedaDe("12,34");
             e.vlFrete = moedaDe("5,67");
             e.cdPaciente = 31;
             e.dsCFOP = QStringLiteral("1352");
             e.dsModelo = QStringLiteral("57");
             return e;
         }},
        {"conta a pagar sem frete",
         [this] {
             TCabecalhoConta c = cabecalho();
             c.chave = {QStringLiteral("P-2"), 10, QStringLiteral("A")};
             TComplementoPagar p;
             p.dsLancamento_1 = QStringLiteral("  ");
             TDAOContas::insereLanctoPagar(db(), c, p);
             // Blank texts of the payable are NULL.
             TLinhaLancto e = linhaCabecalho(c);
             // Without a carrier the two freight amounts are zero, while the carrier's code, the
             // CFOP and the model stay NULL.
             e.vlFreteConhecimento = e.vlFrete = Currency();
             return e;
         }},
        {"suprimento",
         [this] {
             TDAOSuprimentoSangria::Movimento m;
             // The kind of movement decides two stored values: the 13 in cdTipo and the "Cheque: "
             // placed before the reason.
             m.tipo = TDAOSuprimentoSangria::Tipo::SangriaCheque;
             m.cdUsuario = 5;
             m.cdOperador = 6;
             m.dtData = QDate(2026, 3, 6);
             m.dtEfetiva = QDateTime(QDate(2026, 3, 6), QTime(10, 0));
             m.vlValor = moedaDe("80");
             m.motivo = QStringLiteral("DEPÓSITO");
             TDAOSuprimentoSangria::insere(db(), QStringLiteral("000007"), m);
             // The user (5) becomes the person in the key. The operator (6) does not appear in the
             // expected row.
             TLinhaLancto e = chave(QStringLiteral("000007"), 5, QStringLiteral("N"));
             e.dtEmissao = QDate(2026, 3, 6);
             e.nrParcelas = 1;
             e.vlValor = moedaDe("80");
             e.dsUf = QStringLiteral("SE");
             e.cdTipo = 13;
             e.vlDesconto = e.vlAcrescimo = Currency();
             e.dsObs = QStringLiteral("Cheque: DEPÓSITO");
             return e;
         }},
        {"documento do cartão",
         [this] {
             zv::dominio::TDocumentoCartao d;
             d.dsLancamento = QStringLiteral("C-9");
             d.cdCartao = 44;
             d.dsStatus = QStringLiteral("A");
             d.cdTipo = 25;
             d.cdComissao = 5;
             d.dtEmissao = QDate(2026, 3, 7);
             d.vlValor = moedaDe("200");
             d.vlDesconto = moedaDe("6,5");
             d.cdTipoCartao = 2;
             // Two instalments of 100 with 3,25 each add up to the document's 200 and 6,50. The
             // launch's nrParcelas is expected as 2, the number of entries in this list, as the
             // case sets no separate count.
             d.parcelas = {{1, QStringLiteral("C-9/1"), moedaDe("100"), moedaDe("3,25"), QDate(2026, 4, 7), {}},
                           {2, QStringLiteral("C-9/2"), moedaDe("100"), moedaDe("3,25"), QDate(2026, 5, 7), {}}};
             TDAODocumentoCartao::insere(db(), d);
             // The card (44) is the person in the key and is stored a second time in cdConvenio.
             TLinhaLancto e = chave(QStringLiteral("C-9"), 44, QStringLiteral("A"));
             e.cdComissao = 5;
             e.dtEmissao = QDate(2026, 3, 7);
             e.nrParcelas = 2;
             e.vlValor = moedaDe("200");
             e.dsUf = QStringLiteral("SE");
             e.cdTipo = 25;
             e.vlDesconto = moedaDe("6,5");
             e.vlAcrescimo = e.vlComissao = Currency();
             e.cdConvenio = 44;
             e.dsFlag = QStringLiteral("1");
             e.cdTipoCartao = 2;
             return e;
         }},
        {"conhecimento de frete",
         [this] {
             TFreteConhecimento c;
             c.setcdTransportadora(30);
             c.setcdCentroCusto(7);
             c.setnrConhecimento(QStringLiteral("12345"));
             // The reference has two parts around the bar. The number is cut to ten characters,
             // "NF00012345", and goes to dsLancamento_1; the 45 after the bar goes to cdMedico.
             c.setnrNotaReferenciada(QStringLiteral("NF00012345678|45"));
             c.setvlValor(moedaDe("150,50"));
             c.setopcaoFinanceiro(1);
             // The time of day is dropped: the row holds the date alone.
             c.setdtEmissao(QDateTime(QDate(2026, 3, 10), QTime(15, 30)));
             c.setnrQtdParcelas(2);
             c.setUF(QStringLiteral("PR"));
             TFinanceiro f;
             f.setConhecimento(c);
             TNEGFinanceiro::salvarConhecimentoFrete(f);
             // The key is made of the freight document's own number, the carrier as the person and
             // status "A".
             TLinhaLancto e = chave(QStringLiteral("12345"), 30, QStringLiteral("A"));
             e.cdTipo = 7;
             e.dtEmissao = QDate(2026, 3, 10);
             e.nrParcelas = 2;
             e.vlValor = moedaDe("150,50");
             e.dsUf = QStringLiteral("PR");
             e.dsLancamento_1 = QStringLiteral("NF00012345");
             e.dsDocContabil = QStringLiteral("S");
             e.cdMedico = 45;
             return e;
         }},
        {"ICMS ST",
         [this] {
             TICMSSubstituto s;
             s.setcdCredor(40);
             s.setcdCentroCusto(8);
             s.setdsLancamento(QStringLiteral("ST-77"));
             // Nothing follows the bar, so cdMedico is expected as 0 rather than NULL.
             s.setnrNotaReferenciada(QStringLiteral("NF9|"));
             s.setvlValor(moedaDe("33,1234"));
             s.setopcaoFinanceiro(1);
             // One minute before midnight must still be stored as the 11th.
             s.setdtEmissao(QDateTime(QDate(2026, 3, 11), QTime(23, 59)));
             s.setnrQtdParcelas(1);
             s.setUF(QStringLiteral("SP"));
             TFinanceiro f;
             f.setICMSSubstituto(s);
             TNEGFinanceiro::salvarICMSSubstituto(f);
             // The creditor takes the place in the key that the carrier has in the freight case.
             TLinhaLancto e = chave(QStringLiteral("ST-77"), 40, QStringLiteral("A"));
             e.cdTipo = 8;
             e.dtEmissao = QDate(2026, 3, 11);
             e.nrParcelas = 1;
             e.vlValor = moedaDe("33,1234");
             e.dsUf = QStringLiteral("SP");
             e.dsLancamento_1 = QStringLiteral("NF9");
             e.dsDocContabil = QStringLiteral("S");
             e.cdMedico = 0;
             return e;
         }},
        {"crédito da devolução",
         [this] {
             TEntrada n = nota(QStringLiteral("55"), {item(1, 3, "10,00")}, 2);
             // The credit belongs to person 20, set here over the one that nota() gives, and the
             // key below must carry that code.
             n.setPessoa(pessoa(20));
             n.setcodigoExtornoComissao(5);
             TNEGEntrada::salvarCredito(n);
             TLinhaLancto e = chave(QStringLiteral("55"), 20, QStringLiteral("Y"));
             e.cdTipo = 2;
             e.dtEmissao = e.Dt_Efefiva_E_S = QDate(2026, 3, 16);
             e.nrParcelas = 1;
             // Three units at 10,00 make 30, stored both as the launch's value and as the value of
             // the goods.
             e.vlValor = e.vlvalorProd = moedaDe("30");
             e.dsUf = QStringLiteral("SP");
             e.vlDesconto = e.vlAcrescimo = e.nrBaseCalculoIcms = e.nrValorIcms = e.nrBaseIcmsSub = e.nrIcmsSub = e.vlFrete =
                 e.vlIpi_Nota = e.vlDesPAcessorias = e.vlComissao = Currency();
             e.nrAliquotaIcms = 0;
             e.nrFrete = QStringLiteral("0");
             // These two are empty texts, not NULL. The comparison tells them apart, so a
             // QString() here would fail.
             e.CFOP_Estendido = e.dsSerie = QString(QLatin1String(""));
             // A text column that receives a formatted zero, with a point and two decimals.
             e.AIDF = QStringLiteral("0.00");
             e.cdComissao = 5;
             e.dsFlag = QStringLiteral("0");
             return e;
         }},
        {"entrada de mercadoria",
         [this] {
             TEntrada n = nota(QStringLiteral("100"), {item(1, 10, "10,00")});
             n.setchaveAcesso(QString(44, QLatin1Char('3')));
             // The long form is stored whole in CFOP_Estendido, while dsCFOP keeps the four-digit
             // code.
             n.setCFOPExtendido(QStringLiteral("1102 - COMPRA"));
             n.setmunicipioDeclarante(QStringLiteral("3550308"));
             n.setnrPedidoCompra(QStringLiteral("77"));
             n.setcodigoExtornoComissao(5);
             n.settpFrete(1);
             // The row is expected with 8 in NrCod_Sit; the next case, which does not set this
             // flag, expects 0.
             n.setnotaAvulsa(true);
             n.setvlDesconto(moedaDe("2,50"));
             n.setbcICMS(moedaDe("100"));
             n.setvlICMS(moedaDe("18"));
             n.setvlIcmsDesonerado(moedaDe("0,5"));
             n.setbcICMSST(moedaDe("140"));
             n.setvlICMSST(moedaDe("7,2"));
             n.setvlFrete(moedaDe("3"));
             n.setvlIPI(moedaDe("5"));
             n.setvlDespesasAcc(moedaDe("1"));
             n.setvlSeguro(moedaDe("2"));
             n.setvlPIS(moedaDe("1,65"));
             n.setvlCofins(moedaDe("7,6"));
             n.setvlConhecimento(moedaDe("9,9"));
             // With option 2 the row expects no instalments and "2" in both dsFlag and IND_PGTO.
             // The next case uses option 1 and expects one instalment, "1" and "0".
             n.setopcaoFinanceiro(2);
             TFreteConhecimento c;
             c.setnrConhecimento(QStringLiteral("CT-1"));
             c.setcdTransportadora(30);
             TFinanceiro f;
             // This supplier (44) is stored in cdConvenio. The person in the key stays 10, the one
             // on the receipt.
             f.setcdFornecedor(44);
             f.setcdCentroCusto(9);
             f.setcdCobranca(1);
             f.setConhecimento(c);
             n.setFinanceiro(f);
             TNEGEntrada::salvarLancamentoEntrada(n);
             TLinhaLancto e = chave(QStringLiteral("100"), 10, TEntrada::statusNatureza(0));
             e.NotaDePedido = 0;
             e.cdConvenio = 44;
             e.dsLancamento_1 = QStringLiteral("CT-1");
             e.nrChvAcesso = QString(44, QLatin1Char('3'));
             e.vlFreteConhecimento = moedaDe("9,9");
             e.cdPaciente = 30;
             e.cdTipo = 9;
             e.dtEmissao = QDate(2026, 3, 10);
             e.Dt_Efefiva_E_S = QDate(2026, 3, 16);
             e.nrParcelas = 0;
             // The 100 of goods plus the 2,50 of discount. The freight, IPI, insurance and other
             // charges set above are not part of this figure.
             e.vlValor = moedaDe("102,50");
             e.dsUf = QStringLiteral("SP");
             e.vlDesconto = moedaDe("2,50");
             e.vlAcrescimo = Currency();
             e.dsCFOP = QStringLiteral("1102");
             e.nrBaseCalculoIcms = moedaDe("100");
             e.nrValorIcms = moedaDe("18");
             e.vlIcmsDesonerado = moedaDe("0,5");
             e.nrBaseIcmsSub = moedaDe("140");
             e.nrIcmsSub = moedaDe("7,2");
             e.vlFrete = moedaDe("3");
             e.nrFrete = QStringLiteral("1");
             e.vlvalorProd = moedaDe("100");
             e.CFOP_Estendido = QStringLiteral("1102 - COMPRA");
             e.dsSerie = QStringLiteral("1");
             e.dsModelo = QStringLiteral("55");
             e.vlIpi_Nota = moedaDe("5");
             e.vlDesPAcessorias = moedaDe("1");
             // Given as text and stored as a number, like the purchase order further down.
             e.Codigo_Municipio = 3550308;
             e.cdComissao = 5;
             // The value of the goods is stored here next to the seller set with
             // setcodigoExtornoComissao. The next case sets no such seller and expects both
             // columns to be NULL.
             e.vlComissao = moedaDe("100");
             e.dsFlag = QStringLiteral("2");
             e.dsDocContabil = QStringLiteral("S");
             e.IND_PGTO = QStringLiteral("2");
             e.vlSeguro = moedaDe("2");
             e.dsEmitente = QStringLiteral("T");
             e.NrCod_Sit = 8;
             e.vlPIS = moedaDe("1,65");
             e.vlCOFINS = moedaDe("7,6");
             e.nrPedidoCompra = 77;
             e.cdCobranca = 1;
             return e;
         }},
        {"entrada sem financeiro nem CFOP",
         [this] {
             TEntrada n = nota(QStringLiteral("101"), {item(1, 10, "10,00")}, 3);
             // A null text must reach the column as NULL, not as an empty string.
             n.setCFOP(QString());
             n.setopcaoFinanceiro(1);
             TNEGEntrada::salvarLancamentoEntrada(n);
             TLinhaLancto e = chave(QStringLiteral("101"), 10, TEntrada::statusNatureza(3));
             e.NotaDePedido = 0;
             e.vlFreteConhecimento = Currency();
             // The case gives no cost centre, and the path still stores this code.
             e.cdTipo = 16;
             e.dtEmissao = QDate(2026, 3, 10);
             e.Dt_Efefiva_E_S = QDate(2026, 3, 16);
             e.nrParcelas = 1;
             e.vlValor = e.vlvalorProd = moedaDe("100");
             e.dsUf = QStringLiteral("SP");
             e.vlDesconto = e.vlAcrescimo = e.nrBaseCalculoIcms = e.nrValorIcms = e.vlIcmsDesonerado = e.nrBaseIcmsSub =
                 e.nrIcmsSub = e.vlFrete = e.vlIpi_Nota = e.vlDesPAcessorias = e.vlSeguro = e.vlPIS = e.vlCOFINS = Currency();
             e.dsCFOP = QString();
             e.nrFrete = QStringLiteral("9");
             e.dsSerie = QStringLiteral("1");
             e.dsModelo = QStringLiteral("55");
             e.dsFlag = QStringLiteral("1");
             e.dsDocContabil = QStringLiteral("N");
             e.IND_PGTO = QStringLiteral("0");
             e.dsEmitente = QStringLiteral("T");
             e.NrCod_Sit = 0;
             return e;
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The launch is written here, before le() looks for it under the key of the expected row.
        // A row stored under a different key is therefore reported as not written.
        const TLinhaLancto esperado = c.grava();
        EXPECT_EQ(diferencas(le(esperado.dsLancamento, esperado.cdPessoa, esperado.dsStatus), esperado), QStringList());
    }
}

// The rewrites of a launch change the columns of their path and keep every other one.
TEST_F(GravadorDocumentos, CadaAlteracaoMudaSoSuasColunas)
{
    // Each operation gets the key of a freshly stored launch together with the row as it stands,
    // changes the launch, and answers that row with the expected changes. What the operation does
    // not mention is compared with its original value.
    const struct {
        const char* caso;
        // Changes the launch `base` (stored as `cabecalho()` writes it) and answers the row expected.
        std::function<TLinhaLancto(const TChaveDocumento&, TLinhaLancto)> altera;
    } casos[] = {
        {"conta a receber",
         [this](const TChaveDocumento& k, TLinhaLancto e) {
             // The header starts from the values already stored, so a column that may not change
             // has to be given a new value here for the check to mean something.
             TCabecalhoConta c = cabecalho();
             c.chave = k;
             c.cdTipo = 8;
             c.cdComissao = QVariant();
             c.cdCobranca = 4;
             c.dsUsuario = QStringLiteral("BETO");
             c.dtAlteracao = QDate(2026, 4, 1);
             c.vlValor = moedaDe("310");
             c.nrParcelas = 4;
             c.dtEmissao = QDate(2026, 4, 2);
             // An invalid date clears the stored one.
             c.dtSaida = QDate();
             c.vlDesconto = moedaDe("0,5");
             c.vlAcrescimo = moedaDe("0,25");
             c.dsUf = QStringLiteral("RJ");      // not rewritten
             c.vlvalorProd = moedaDe("1");       // not rewritten
             // The operation answers the number of launches changed; 0 would mean that the key was
             // not found.
             EXPECT_EQ(TDAOContas::alteraLancto(db(), c), 1);
             e.cdTipo = 8;
             e.cdComissao = std::nullopt;
             e.cdCobranca = 4;
             e.dsUsuario = QStringLiteral("BETO");
             e.dtAlteracao = QDate(2026, 4, 1);
             e.vlValor = moedaDe("310");
             e.nrParcelas = 4;
             e.dtEmissao = QDate(2026, 4, 2);
             e.Dt_Efefiva_E_S = QDate();
             e.vlDesconto = moedaDe("0,5");
             e.vlAcrescimo = moedaDe("0,25");
             return e;
         }},
        {"conta a pagar com transportadora",
         [this](const TChaveDocumento& k, TLinhaLancto e) {
             TCabecalhoConta c = cabecalho();
             c.chave = k;
             c.cdTipo = 9;
             c.dsUsuario = QStringLiteral("CAIO");
             c.dtEmissao = QDate(2026, 4, 3);
             c.dtSaida = QDate(2026, 4, 4);
             c.dtAlteracao = QDate(2026, 4, 5);
             c.nrParcelas = 6;
             c.vlDesconto = moedaDe("7");
             c.vlAcrescimo = moedaDe("8");
             c.vlValor = moedaDe("999");         // not rewritten
             TComplementoPagar p = complemento();
             p.dsLancamento_1 = QStringLiteral("CTE-100");
             p.dsDocContabil = QStringLiteral("N");
             p.vlFreteConhecimento = moedaDe("13");
             // With a carrier in the complement the stored code is replaced, 31 becoming 32. The
             // next case covers a complement without one.
             p.cdPaciente = 32;
             EXPECT_EQ(TDAOContas::alteraLanctoPagar(db(), c, p), 1);
             e.cdTipo = 9;
             e.dsUsuario = QStringLiteral("CAIO");
             e.dtEmissao = QDate(2026, 4, 3);
             e.Dt_Efefiva_E_S = QDate(2026, 4, 4);
             e.dtAlteracao = QDate(2026, 4, 5);
             e.dsLancamento_1 = QStringLiteral("CTE-100");
             e.dsDocContabil = QStringLiteral("N");
             e.nrParcelas = 6;
             e.vlFreteConhecimento = moedaDe("13");
             e.vlDesconto = moedaDe("7");
             e.vlAcrescimo = moedaDe("8");
             e.cdPaciente = 32;
             return e;
         }},
        {"conta a pagar sem transportadora",
         [this](const TChaveDocumento& k, TLinhaLancto e) {
             TCabecalhoConta c = cabecalho();
             c.chave = k;
             TComplementoPagar p;
             EXPECT_EQ(TDAOContas::alteraLanctoPagar(db(), c, p), 1);
             // An empty complement clears the two texts and sets the freight amount to zero,
             // although the launch had values in them.
             e.dsLancamento_1 = e.dsDocContabil = std::nullopt;
             e.vlFreteConhecimento = Currency();
             return e; // the carrier stays
         }},
        {"renegociação: parcelas e observação",
         [this](const TChaveDocumento& k, TLinhaLancto e) {
             // The launch starts with three instalments in its header and no case has stored
             // instalment rows for this key. After these two, the recount must bring nrParcelas
             // down to 2.
             for (const char* doc : {"R-1/1", "R-1/2"})
                 insere("Parcela", {{"dsLancamento", k.dsLancamento}, {"cdPessoa", k.cdPessoa}, {"dsStatus", k.dsStatus},
                                    {"dsDocumento", doc}, {"vlValor", "10"}});
             EXPECT_EQ(TDAORenegociacao::recontaParcelas(db(), k), 2);
             TDAORenegociacao::gravaObservacao(db(), k, QStringLiteral("RENEGOCIADO"));
             e.nrParcelas = 2;
             e.dsObs = QStringLiteral("RENEGOCIADO");
             return e;
         }},
        {"juros: centro de custo e vendedor",
         [this](const TChaveDocumento& k, TLinhaLancto e) {
             // The empty variant asks for a launch without a seller, which is stored as NULL.
             EXPECT_EQ(TDAOJurosParcela::alteraCentroComissao(db(), k, 11, QVariant()), 1);
             e.cdTipo = 11;
             e.cdComissao = std::nullopt;
             return e;
         }},
        {"reformulação do pedido",
         [this](const TChaveDocumento& k, TLinhaLancto e) {
             // Two separate updates on one launch: the second must not undo the value and the
             // discount written by the first.
             EXPECT_EQ(TDAOReformulaPedido::alteraValores(db(), k, moedaDe("250,5"), moedaDe("3,3")), 1);
             EXPECT_EQ(TDAOReformulaPedido::alteraVendedor(db(), k, 9), 1);
             e.vlValor = moedaDe("250,5");
             e.vlDesconto = moedaDe("3,3");
             e.cdComissao = 9;
             return e;
         }},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TCabecalhoConta base = cabecalho();
        // The counter gives each case a launch of its own, ALT-1, ALT-2 and so on, so one case's
        // changes do not reach the next.
        base.chave.dsLancamento = QStringLiteral("ALT-%1").arg(++n);
        // The payable insert is used even for the receivable cases because it fills more columns:
        // an update that touched the freight or the carrier by mistake would then be noticed.
        TDAOContas::insereLanctoPagar(db(), base, complemento());
        // Repeats by hand what was just stored, including the values of complemento(). If that
        // helper changes, these lines have to follow.
        TLinhaLancto inicial = linhaCabecalho(base);
        inicial.dsLancamento_1 = QStringLiteral("CTE-99");
        inicial.dsDocContabil = QStringLiteral("S");
        inicial.vlFreteConhecimento = moedaDe("12,34");
        inicial.vlFrete = moedaDe("5,67");
        inicial.cdPaciente = 31;
        inicial.dsCFOP = QStringLiteral("1352");
        inicial.dsModelo = QStringLiteral("57");
        // The row is passed by value, so `inicial` keeps the state before the change and the
        // operation edits its own copy.
        const TLinhaLancto esperado = c.altera(base.chave, inicial);
        EXPECT_EQ(diferencas(le(base.chave.dsLancamento, base.chave.cdPessoa, base.chave.dsStatus), esperado), QStringList());
    }
}

TEST_F(GravadorDocumentos, CadaCaminhoGravaOsItensDeHoje)
{
    // Like the table for launches, but a case answers the key along with its items, because an
    // item list alone would not say where to read.
    const struct {
        const char* caso;
        // Writes the items of a launch through the path and answers its key and the rows expected.
        std::function<std::pair<TChaveDocumento, QList<TLinhaIteLcto>>()> grava;
    } casos[] = {
        {"venda",
         [this] {
             const TChaveDocumento k{QStringLiteral("000200"), 20, QStringLiteral("F")};
             // Item a fills the columns of a sale and item b just the required ones, so the pair
             // shows both the values carried over and the defaults.
             TItemVenda a;
             a.cdIteLcto = QStringLiteral("1");
             a.cdProduto = 1;
             a.nrQtd = 2.5;
             a.vlUnitario = 10;
             a.vlUnitario_Desc = 9.75;
             a.vlUnitario_Bruto = 10.5;
             // The lot is cut to 20 characters, ending in "VIN", and the validity below to 10,
             // which drops the "X".
             a.nrLote = QStringLiteral("LOTE-COM-MAIS-DE-VINTE-LETRAS");
             a.dsValidade = QStringLiteral("31/12/2026X");
             a.dsCFOP = QStringLiteral("5102");
             a.vlCompra = 5;
             a.nrCustoAquisicao = 5.25;
             a.nrCustoVenda = 6.125;
             // A fraction kept as text with its trailing zeros: 0.025 is the discount from 10 to
             // 9.75.
             a.nrvalorDesconto = QStringLiteral("0.02500000000000");
             a.fl_Estoque = 2;
             TItemVenda b;
             b.cdIteLcto = QStringLiteral("2");
             b.cdProduto = 2;
             b.nrQtd = 1;
             b.vlUnitario = b.vlUnitario_Desc = b.vlUnitario_Bruto = 8;
             TDAOVenda::insereItens(db(), k, {a, b});
             TLinhaIteLcto ea;
             ea.dsLancamento = k.dsLancamento;
             ea.cdPessoa = k.cdPessoa;
             ea.dsStatus = k.dsStatus;
             // Copied while ea holds just the key. Moving this below the assignments that follow
             // would give item 2 the lot and the costs of item 1.
             TLinhaIteLcto eb = ea;
             ea.cdIteLcto = QStringLiteral("1");
             ea.cdProduto = 1;
             ea.vlUnitario = 10;
             ea.vlUnitario_Desc = 9.75;
             ea.nrQtd = 2.5;
             ea.vlUnitario_Bruto = 10.5;
             ea.nrLote = QStringLiteral("LOTE-COM-MAIS-DE-VIN");
             ea.dsValidade = QStringLiteral("31/12/2026");
             ea.dsCFOP = QStringLiteral("5102");
             ea.vlCompra = 5;
             ea.nrCustoAquisicao = 5.25;
             ea.nrCustoVenda = 6.125;
             ea.nrvalorDesconto = QStringLiteral("0.02500000000000");
             ea.fl_Estoque = 2;
             eb.cdIteLcto = QStringLiteral("2");
             eb.cdProduto = 2;
             eb.vlUnitario = eb.vlUnitario_Desc = eb.vlUnitario_Bruto = 8;
             eb.nrQtd = 1;
             // Costs left out of the item are stored as 0, while its lot, validity and CFOP are
             // NULL.
             eb.vlCompra = eb.nrCustoAquisicao = eb.nrCustoVenda = 0;
             // The stock flag of an item that sets none; item a sends 2 explicitly.
             eb.fl_Estoque = 1;
             return std::pair{k, QList<TLinhaIteLcto>{ea, eb}};
         }},
        // A receipt's item keeps the stock its product had before the receipt raised it.
        {"entrada: todos os itens de uma vez",
         [this] {
             TLinhaIteLcto e = linhaItemCompleto(QStringLiteral("300"));
             // Read before salva(), which raises the stock. Read afterwards it would already
             // include the 10 units of this receipt.
             e.nrQtdReal_Anterior = estoque(*e.cdProduto);
             salva(nota(QStringLiteral("300"), {itemCompleto()}));
             return std::pair{TChaveDocumento{QStringLiteral("300"), 10, TEntrada::statusNatureza(0)}, QList<TLinhaIteLcto>{e}};
         }},
        {"entrada: item a item",
         [this] {
             // The same item and the same expected row as in the case before, apart from the
             // number and the earlier stock, so both ways of saving must store identical columns.
             TLinhaIteLcto e = linhaItemCompleto(QStringLiteral("301"));
             e.nrQtdReal_Anterior = estoque(*e.cdProduto);
             porItem = true;
             salva(nota(QStringLiteral("301"), {itemCompleto()}));
             // Put back so that the next case saves its items in one go again.
             porItem = false;
             return std::pair{TChaveDocumento{QStringLiteral("301"), 10, TEntrada::statusNatureza(0)}, QList<TLinhaIteLcto>{e}};
         }},
        {"reformulação do pedido: quantidade",
         [this] {
             TLinhaIteLcto e = linhaItemCompleto(QStringLiteral("302"));
             e.nrQtdReal_Anterior = estoque(*e.cdProduto);
             salva(nota(QStringLiteral("302"), {itemCompleto()}));
             const TChaveDocumento k{QStringLiteral("302"), 10, TEntrada::statusNatureza(0)};
             EXPECT_EQ(TDAOReformulaPedido::alteraQuantidadeItem(db(), k, QStringLiteral("1"), 7.5), 1);
             // Only the quantity changes. Values worked out from the original 10 units, such as
             // the 95 in vlUnitarioSintegra and the 5 in vlDespAcessorias, stay as they were.
             e.nrQtd = 7.5;
             return std::pair{k, QList<TLinhaIteLcto>{e}};
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const auto [k, esperados] = c.grava();
        // The items are read by the launch's key, so an extra row under it is reported as a
        // difference in the count.
        EXPECT_EQ(diferencas(TDAOIteLcto::le(db(), k), esperados), QStringList());
    }
}

// A number no column accepts is refused naming its column before anything is written, and a
// column the map lacks is a fault of the program.
TEST_F(GravadorDocumentos, ValorQueNenhumaColunaAceitaNaoGravaNada)
{
    TLinhaIteLcto i;
    i.dsLancamento = QStringLiteral("X");
    i.cdPessoa = 10;
    i.dsStatus = QStringLiteral("F");
    i.cdIteLcto = QStringLiteral("1");
    // Not a number has no form that a numeric column could store, so the insert must refuse it
    // before it reaches the database.
    i.nrQtd = std::numeric_limits<double>::quiet_NaN();
    // The list names the columns to write besides the key. nrQtd is the sole one here, so the
    // refusal can come from nothing else.
    EXPECT_THROW(TDAOIteLcto::insere(db(), {i}, {QStringLiteral("nrQtd")}), zv::Erro);
    EXPECT_TRUE(TDAOIteLcto::le(db(), {QStringLiteral("X"), 10, QStringLiteral("F")}).isEmpty());
    EXPECT_THROW(TDAOLancto::insere(db(), chave(QStringLiteral("X"), 10, QStringLiteral("F")), {QStringLiteral("semColuna")}),
                 zv::Erro);
    // The key is always written and never named again.
    EXPECT_THROW(TDAOLancto::insere(db(), chave(QStringLiteral("X"), 10, QStringLiteral("F")), {QStringLiteral("cdPessoa")}),
                 zv::Erro);
    // Covers both refused launch inserts at once, as they used this same key: neither may have
    // left a row with just the key filled in.
    EXPECT_FALSE(TDAOLancto::le(db(), {QStringLiteral("X"), 10, QStringLiteral("F")}));
}
