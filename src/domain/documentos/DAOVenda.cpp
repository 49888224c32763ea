/*
 * Stores a sale and takes it back. TDAOVenda copies the sale's data into the rows of each document
 * table, issues receipts, closes the pre-sale and spends the person's credit. TDAOVendaEstorno
 * works from the stored rows: it finds the receipts, credit, card launches and bank movements that
 * belong to the sale, checks for later payments, then deletes or restores. The undo relies on
 * values the save writes, such as the issuer letter of a card launch or the empty note of a credit
 * receipt, so the two sides must change together. Its lookups in the cash rows have to run before
 * those rows are deleted.
 */
#include "domain/documentos/DAOVenda.h"

#include "domain/documentos/ColunasDocumento.h"
#include "domain/documentos/DAOCaixa.h"
#include "domain/documentos/DAOLancto.h"
#include "domain/documentos/DAOParcela.h"
#include "domain/documentos/DAORecibo.h"
#include "domain/documentos/SaldoParcela.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Lote.h"
#include "platform/db/Transacao.h"

#include <QHash>
#include <algorithm>
#include <vector>

using zv::dominio::documentos::inteiroOpcional;
using zv::dominio::documentos::textoOpcional;

namespace {

// An empty text is stored as NULL.
QString textoVazioNulo(const QString& t) { return t.isEmpty() ? QString() : t; }

} // namespace

void TDAOVenda::insereLancto(const QSqlDatabase& db, const TLanctoVenda& l)
{
    // The names decide what is stored: a field filled below but not listed here is not written.
    // The key is set by comChave and is not repeated in the list.
    static const QStringList colunas = {
        QStringLiteral("cdComissao"), QStringLiteral("dtEmissao"),  QStringLiteral("nrParcelas"),
        QStringLiteral("vlValor"),    QStringLiteral("dsUf"),       QStringLiteral("cdTipo"),
        QStringLiteral("vlDesconto"), QStringLiteral("vlAcrescimo"), QStringLiteral("vlComissao"),
        QStringLiteral("cdConvenio"), QStringLiteral("dsFlag"),     QStringLiteral("cdCobranca"),
        QStringLiteral("dsObs"),      QStringLiteral("cdTipoCartao"), QStringLiteral("IND_PGTO"),
        QStringLiteral("dsCFOP"),     QStringLiteral("nrReciboCredito")};
    TLinhaLancto r = TDAOLancto::comChave(l.chave);
    r.cdComissao = l.cdComissao;
    r.dtEmissao = l.dtEmissao;
    r.nrParcelas = l.nrParcelas;
    r.vlValor = l.vlValor;
    // Keeps at most two characters; a shorter text passes unchanged.
    r.dsUf = l.dsUf.left(2);
    r.cdTipo = l.cdTipo;
    r.vlDesconto = l.vlDesconto;
    r.vlAcrescimo = l.vlAcrescimo;
    r.vlComissao = l.vlComissao;
    r.cdConvenio = inteiroOpcional(l.cdConvenio);
    r.dsFlag = l.dsFlag;
    r.cdCobranca = inteiroOpcional(l.cdCobranca);
    r.dsObs = l.dsObs;
    r.cdTipoCartao = inteiroOpcional(l.cdTipoCartao);
    r.IND_PGTO = l.IND_PGTO;
    r.dsCFOP = textoOpcional(l.dsCFOP);
    r.nrReciboCredito = l.nrReciboCredito;
    TDAOLancto::insere(db, r, colunas);
}

// Writes the header of a card launch with its amounts at zero.
void TDAOVenda::insereLanctoCartao(const QSqlDatabase& db, const TLanctoCartaoVenda& l)
{
    static const QStringList colunas = {
        QStringLiteral("cdTipo"),    QStringLiteral("dtEmissao"),  QStringLiteral("Dt_Efefiva_E_S"),
        QStringLiteral("nrParcelas"), QStringLiteral("vlValor"),   QStringLiteral("dsUf"),
        QStringLiteral("cdComissao"), QStringLiteral("dsEmitente"), QStringLiteral("cdConvenio"),
        QStringLiteral("cdTipoCartao"), QStringLiteral("IND_PGTO"), QStringLiteral("nrFrete"),
        QStringLiteral("vlDesconto"), QStringLiteral("vlAcrescimo"), QStringLiteral("nrBaseCalculoIcms"),
        QStringLiteral("nrValorIcms"), QStringLiteral("nrBaseIcmsSub"), QStringLiteral("nrIcmsSub"),
        QStringLiteral("vlFrete"),   QStringLiteral("vlvalorProd"), QStringLiteral("vlIpi_Nota"),
        QStringLiteral("vlDesPAcessorias"), QStringLiteral("vlSeguro"), QStringLiteral("vlComissao"),
        QStringLiteral("vlPIS"),     QStringLiteral("vlCOFINS")};
    const zv::Currency zero;
    TLinhaLancto r = TDAOLancto::comChave(l.chave);
    r.cdTipo = l.cdTipo;
    // Both dates take the sale's date; lanctosCartao later searches by dtEmissao.
    r.dtEmissao = r.Dt_Efefiva_E_S = l.dtEmissao;
    r.nrParcelas = l.nrParcelas;
    r.dsUf = l.dsUf.left(2);
    r.cdComissao = l.cdComissao;
    // lanctosCartao looks for this letter when the sale is undone, so a launch stored with another
    // one would not be found.
    r.dsEmitente = QStringLiteral("P");
    r.cdConvenio = l.cdConvenio;
    r.cdTipoCartao = inteiroOpcional(l.cdTipoCartao);
    r.IND_PGTO = QStringLiteral("2");
    r.nrFrete = QStringLiteral("9");
    // The amounts are listed as columns and given zero explicitly, so they are stored as zero
    // rather than left to the schema's defaults.
    r.vlValor = r.vlDesconto = r.vlAcrescimo = r.nrBaseCalculoIcms = r.nrValorIcms = r.nrBaseIcmsSub = r.nrIcmsSub =
        r.vlFrete = r.vlvalorProd = r.vlIpi_Nota = r.vlDesPAcessorias = r.vlSeguro = r.vlComissao = r.vlPIS = r.vlCOFINS = zero;
    TDAOLancto::insere(db, r, colunas);
}

// Each item gets the document's key and its own cdIteLcto, and the whole list goes to the item
// class in one call.
void TDAOVenda::insereItens(const QSqlDatabase& db, const TChaveDocumento& chave, const QList<TItemVenda>& itens)
{
    static const QStringList colunas = {
        QStringLiteral("cdProduto"), QStringLiteral("vlUnitario"), QStringLiteral("vlUnitario_Desc"),
        QStringLiteral("nrQtd"), QStringLiteral("vlUnitario_Bruto"), QStringLiteral("nrLote"), QStringLiteral("dsValidade"),
        QStringLiteral("dsCFOP"), QStringLiteral("vlCompra"), QStringLiteral("nrCustoAquisicao"),
        QStringLiteral("nrCustoVenda"), QStringLiteral("nrvalorDesconto"), QStringLiteral("fl_Estoque"),
        QStringLiteral("nrQtdReal_Anterior")};
    QList<TLinhaIteLcto> linhas;
    linhas.reserve(itens.size());
    for (const TItemVenda& i : itens) {
        TLinhaIteLcto r;
        r.dsLancamento = chave.dsLancamento;
        r.cdPessoa = chave.cdPessoa;
        r.dsStatus = chave.dsStatus;
        r.cdIteLcto = i.cdIteLcto;
        r.cdProduto = i.cdProduto;
        r.vlUnitario = i.vlUnitario;
        r.vlUnitario_Desc = i.vlUnitario_Desc;
        r.nrQtd = i.nrQtd;
        r.vlUnitario_Bruto = i.vlUnitario_Bruto;
        // The lot keeps at most 20 characters and the validity at most 10: a lot of 25 characters
        // loses its last five.
        r.nrLote = i.nrLote.left(20);
        r.dsValidade = i.dsValidade.left(10);
        r.dsCFOP = textoOpcional(i.dsCFOP);
        r.vlCompra = i.vlCompra;
        r.nrCustoAquisicao = i.nrCustoAquisicao;
        r.nrCustoVenda = i.nrCustoVenda;
        r.nrvalorDesconto = textoOpcional(i.nrvalorDesconto);
        r.fl_Estoque = i.fl_Estoque;
        r.nrQtdReal_Anterior = i.nrQtdReal_Anterior;
        linhas << r;
    }
    TDAOIteLcto::insere(db, linhas, colunas);
}

void TDAOVenda::insereParcelas(const QSqlDatabase& db, const TChaveDocumento& chave, const QList<TParcelaConta>& parcelas)
{
    QList<TLinhaParcela> linhas;
    for (const TParcelaConta& p : parcelas) {
        TLinhaParcela l = linhaParcelaConta(chave, p);
        // The note is changed on the built row, after linhaParcelaConta has filled it, so that an
        // empty one is stored as NULL.
        l.dsObservacao = textoVazioNulo(l.dsObservacao);
        linhas.append(l);
    }
    TDAOParcela::insereEmLote(db, linhas, TDAOParcela::Colunas());
}

// Each cash row carries its own key, so one call can write rows of different documents, such as
// the sale and its card launches.
void TDAOVenda::insereCaixas(const QSqlDatabase& db, const QList<TCaixaVenda>& caixas)
{
    QList<TLinhaCaixa> linhas;
    for (const TCaixaVenda& c : caixas) {
        TLinhaCaixa l;
        l.dsLancamento = c.chave.dsLancamento;
        l.cdPessoa = c.chave.cdPessoa;
        l.dsStatus = c.chave.dsStatus;
        l.cdPessoa_1 = c.cdOperador;
        l.dtData = c.dtData;
        // A cash row without a receipt stores NULL instead of zero. The receipt lookups of the
        // undo skip both.
        l.nrRecibo = c.nrRecibo > 0 ? std::optional<int>(c.nrRecibo) : std::nullopt;
        l.vlValor = c.vlValor;
        l.dsDeb_Cred = c.dsDeb_Cred;
        l.dsExtenso = c.dsExtenso;
        l.dsCaixa = c.dsCaixa;
        l.cdTurno = inteiroOpcional(c.cdTurno);
        l.cd_Caixa = c.cd_Caixa;
        l.dsFlag = QStringLiteral("F");
        // Cut to two characters first and tested for empty afterwards, so an empty text still
        // becomes NULL.
        l.dstPag = textoVazioNulo(c.dstPag.left(2));
        l.cdParticipante = inteiroOpcional(c.cdParticipante);
        linhas.append(l);
    }
    // The moment of the row is the server's at the write.
    TDAOCaixa::insere(db, linhas,
                      {TDAOCaixa::ColunasComuns() << QStringLiteral("nrRecibo") << QStringLiteral("cd_Caixa")
                                                  << QStringLiteral("dsFlag") << QStringLiteral("dstPag")
                                                  << QStringLiteral("cdParticipante"),
                       true});
}

int TDAOVenda::insereRecibo(const QSqlDatabase& db, int cdPessoa, const QDate& dtEmissao, int cdVendedor,
                            zv::Currency vlValor, const QVariant& dsObs)
{
    TLinhaRecibo r;
    r.cdPessoa = cdPessoa;
    r.dtEmissao = dtEmissao;
    r.cdPessoa_1 = cdVendedor;
    r.vlValor = vlValor;
    r.dsObs = textoOpcional(dsObs);
    const int numero = TDAORecibo::insere(db, r, TDAORecibo::ColunasRecibo());
    return numero == 0 ? 1 : numero;
}

// The person and status of the key are not stored on the line. They let TDAORecibo stamp the right
// launch, and a key that names a launch but has an empty status makes the insert throw.
void TDAOVenda::insereItemRecibo(const QSqlDatabase& db, int nrRecibo, const TChaveDocumento& chave,
                                 const QString& dsDocumento, zv::Currency vlPagamento, const QDate& dtEmissaoDoc,
                                 const QDate& dtVencimentoDoc, zv::Currency vlValorParcela)
{
    TLinhaIteRecibo i;
    i.nrRecibo = nrRecibo;
    i.dsLancamento = chave.dsLancamento;
    i.cdPessoaParcela = chave.cdPessoa;
    i.dsStatusParcela = chave.dsStatus;
    i.dsDocumento = dsDocumento;
    i.vlPagamento = vlPagamento;
    i.dtEmissao_Doc = dtEmissaoDoc;
    i.dtVencimento_Doc = dtVencimentoDoc;
    // The increase is stored as zero, and the discount, which is also among the stored columns,
    // keeps the value a new row starts with.
    i.vlAcrescimo = zv::Currency();
    i.vlValorParcela = vlValorParcela;
    TDAORecibo::insereItem(db, i, TDAORecibo::ColunasItem());
}

void TDAOVenda::baixaLotes(const QSqlDatabase& db, const QList<BaixaLote>& baixas)
{
    TDAOLote::baixaLivres(db, baixas);
}

bool TDAOVenda::fechaPrevenda(const QSqlDatabase& db, int nrOrcamento, const QString& dsLancamento, const QDate& dtEntrega)
{
    // The last condition makes this a claim: of two attempts to close the same pre-sale, the
    // second changes no row. A null dsImpresso counts as not yet closed. The same update releases
    // dsEmUso and records the launch, by which reabrePrevenda finds it again.
    zv::db::Consulta q(db, QStringLiteral(
        "UPDATE Orcamento SET dsImpresso = 'S', dtEntrega = :ENTREGA, dsLancamento_1 = :LANCTO, dsEmUso = 'N' "
        "WHERE nrOrcamento = :ORCAMENTO AND COALESCE(dsImpresso, 'N') <> 'S'"));
    q.executa({{"LANCTO", dsLancamento}, {"ENTREGA", dtEntrega}, {"ORCAMENTO", nrOrcamento}});
    // False means that the pre-sale does not exist or was already closed.
    return q.linhasAfetadas() == 1;
}

// Spends the chosen credits in two passes. The first reads the balances and checks the whole
// choice, the second writes the receipt's lines and lowers the credits. Nothing is written until
// the check has passed. Returns the receipt's number, or 0 when there was nothing to spend.
int TDAOVenda::baixaCreditosEscolhidos(const QSqlDatabase& db, int cdPessoa, const QList<TCreditoGasto>& creditos,
                                       zv::Currency valor, int cdVendedor, const QDate& data)
{
    if (creditos.isEmpty() || !(valor > zv::Currency()))
        return 0;
    // The lock, the balances and the writes share one transaction, and an exception leaves before
    // confirma is reached.
    zv::db::Transacao t(db);
    // The same lock as every other spending of this person's credit: the balances read here are
    // the ones spent.
    TDAOParcela::travaCredito(db, cdPessoa);
    const QString saldoSql = zv::dominio::sqlSaldoParcela(QStringLiteral("P"));
    // Credits are instalments with status Y. One whose launch is cancelled gives no row and so
    // counts as having no balance. The query is prepared once and run for each chosen credit.
    zv::db::Consulta le(db, QStringLiteral(
        "SELECT %1 AS Saldo, P.dtVencimento FROM Parcela P INNER JOIN Lancto L ON L.dsLancamento = P.dsLancamento "
        "AND L.cdPessoa = P.cdPessoa AND L.dsStatus = P.dsStatus WHERE P.dsStatus = 'Y' AND P.cdPessoa = :PESSOA "
        "AND P.dsLancamento = :LANCTO AND P.dsDocumento = :DOCUMENTO AND L.dsCancelado IS NULL").arg(saldoSql));
    struct Lido {
        zv::Currency saldo;
        QDate vencimento;
    };
    QList<Lido> lidos;
    QHash<QString, zv::Currency> gastoPorDocumento; // one document named twice spends from one balance
    zv::Currency disponivel, escolhido;
    bool falta = false;
    for (const TCreditoGasto& c : creditos) {
        // The zero character keeps the two parts apart: launch 1 with document 23 and launch 12
        // with document 3 would otherwise share the key 123.
        const QString doc = c.dsLancamento + QChar(0) + c.dsDocumento;
        const bool repetido = gastoPorDocumento.contains(doc);
        // Added before the balance is compared. With a balance of 50 named twice for 30 each, the
        // first pass compares 30 and the second 60, which sets falta.
        gastoPorDocumento[doc] += c.valor;
        le.executa({{"PESSOA", cdPessoa}, {"LANCTO", c.dsLancamento}, {"DOCUMENTO", c.dsDocumento}});
        Lido l;
        if (le.proxima()) {
            l.saldo = zv::Currency::deVariant(le.valor(0));
            l.vencimento = zv::db::momentoDe(le.valor(1)).date();
        }
        // A negative balance counts as nothing available, so it does not reduce the total shown in
        // the message.
        if (l.saldo < zv::Currency())
            l.saldo = zv::Currency();
        if (l.saldo < gastoPorDocumento[doc])
            falta = true;
        // A repeated document adds its balance to the available total just once: 50 in the example
        // above, not 100.
        if (!repetido)
            disponivel += l.saldo;
        escolhido += c.valor;
        // Added even when no row was found, so that lidos[i] belongs to creditos[i] in the second
        // pass.
        lidos.append(l);
    }
    // Both tests are needed: each document must cover what is asked of it, and the amounts
    // together must reach the value. Choosing 30 and 40 for a value of 80 fails on the second.
    if (falta || escolhido < valor)
        throw zv::Erro(QStringLiteral("Crédito insuficiente. Valor de crédito disponível : R$ ") + disponivel.formata());
    // The date, the value and the empty note are what reciboDoCredito searches for when the sale
    // has no link to this receipt.
    const int recibo = insereRecibo(db, cdPessoa, data, cdVendedor, valor, QString(QLatin1String("")));
    for (int i = 0; i < creditos.size(); ++i) {
        const TCreditoGasto& c = creditos[i];
        // An amount of zero gets no receipt line and spends nothing.
        if (!(c.valor > zv::Currency()))
            continue;
        // The line records the credit's due date and its balance before this spending, both read
        // under the lock.
        insereItemRecibo(db, recibo, {c.dsLancamento, cdPessoa, QStringLiteral("Y")}, c.dsDocumento, c.valor, data, lidos[i].vencimento, lidos[i].saldo);
        // The payment date is given when the amount equals the balance read. With a balance of 50,
        // spending 50 passes the date, while spending 20 passes a null that is still typed as a
        // date.
        TDAOParcela::gastaCredito(db, cdPessoa, c.dsLancamento, c.dsDocumento, c.valor,
                                  c.valor == lidos[i].saldo ? QVariant(data) : QVariant(QMetaType(QMetaType::QDate)));
    }
    t.confirma();
    return recibo;
}

namespace {

QStringList textosDe(const QList<int>& numeros)
{
    QStringList r;
    for (int n : numeros)
        r << QString::number(n);
    return r;
}

} // namespace

// The query selects the constant 1, so a null answer can only mean that no row matched.
bool TDAOVendaEstorno::existeLancto(const QSqlDatabase& db, const TChaveDocumento& c)
{
    return !zv::db::escalar(db, QStringLiteral("SELECT 1 FROM Lancto WHERE dsLancamento = :L AND cdPessoa = :P AND dsStatus = :S"),
                            {{"L", c.dsLancamento}, {"P", c.cdPessoa}, {"S", c.dsStatus}}).isNull();
}

QDate TDAOVendaEstorno::emissao(const QSqlDatabase& db, const TChaveDocumento& c)
{
    // The working date the save wrote on its cash rows, receipts and card launches (the launch's
    // own emission may be the date typed on the screen).
    return zv::db::momentoDe(zv::db::escalar(db, QStringLiteral(
        "SELECT COALESCE((SELECT MIN(dtData) FROM Caixa WHERE dsLancamento = :L AND cdPessoa = :P AND dsStatus = :S), "
        "(SELECT dtEmissao FROM Lancto WHERE dsLancamento = :L2 AND cdPessoa = :P2 AND dsStatus = :S2))"),
        {{"L", c.dsLancamento}, {"P", c.cdPessoa}, {"S", c.dsStatus},
         {"L2", c.dsLancamento}, {"P2", c.cdPessoa}, {"S2", c.dsStatus}})).date();
}

QList<TDAOVendaEstorno::Item> TDAOVendaEstorno::itens(const QSqlDatabase& db, const TChaveDocumento& c)
{
    // Null columns get a working value here: no lot becomes an empty text, and a missing
    // fl_Estoque becomes 1.
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT cdProduto, nrQtd, COALESCE(nrLote, ''), COALESCE(fl_Estoque, 1) FROM IteLcto "
        "WHERE dsLancamento = :L AND cdPessoa = :P AND dsStatus = :S ORDER BY cdIteLcto NULLS FIRST"));
    q.executa({{"L", c.dsLancamento}, {"P", c.cdPessoa}, {"S", c.dsStatus}});
    QList<Item> r;
    while (q.proxima())
        r.append({q.valor(0).toInt(), q.valor(1).toDouble(), q.valor(2).toString(), q.valor(3).toInt()});
    return r;
}

namespace {

// The sale's own cash rows: not those a settlement writes under the launch of the instalment it paid.
const QString kCaixaDaVenda = QStringLiteral("COALESCE(dsCaixa, '') NOT IN ('Recebimento de Contas', 'Pagamento de Contas')");

// The condition is joined to the end of the WHERE, so it must be empty or begin with its own AND.
// A receipt named by several cash rows is returned once, and rows with a null or zero receipt are
// left out.
QList<int> recibosDoCaixa(const QSqlDatabase& db, const TChaveDocumento& c, const QString& condicao)
{
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT DISTINCT nrRecibo FROM Caixa WHERE dsLancamento = :L AND cdPessoa = :P AND dsStatus = :S "
        "AND nrRecibo IS NOT NULL AND nrRecibo > 0") + condicao + QStringLiteral(" ORDER BY nrRecibo NULLS FIRST"));
    q.executa({{"L", c.dsLancamento}, {"P", c.cdPessoa}, {"S", c.dsStatus}});
    QList<int> r;
    while (q.proxima())
        r << q.valor(0).toInt();
    return r;
}

} // namespace

// Includes the receipts of settlements recorded under this launch; recibosDaVenda leaves those
// out.
QList<int> TDAOVendaEstorno::recibos(const QSqlDatabase& db, const TChaveDocumento& c)
{
    return recibosDoCaixa(db, c, {});
}

QList<int> TDAOVendaEstorno::recibosDaVenda(const QSqlDatabase& db, const TChaveDocumento& c)
{
    return recibosDoCaixa(db, c, QStringLiteral(" AND ") + kCaixaDaVenda);
}

// Adds up the sale's cash rows marked as credit: rows of 30 and 20 give 50, and a sale without any
// gives zero. Settlement rows are excluded, as credit used to pay an instalment later is not part
// of the sale.
zv::Currency TDAOVendaEstorno::creditoGasto(const QSqlDatabase& db, const TChaveDocumento& c)
{
    return zv::Currency::deVariant(zv::db::escalar(db, QStringLiteral(
        "SELECT COALESCE(SUM(vlValor), 0) FROM Caixa WHERE dsLancamento = :L AND cdPessoa = :P AND dsStatus = :S "
        "AND dsExtenso = 'Credito' AND ") + kCaixaDaVenda,
        {{"L", c.dsLancamento}, {"P", c.cdPessoa}, {"S", c.dsStatus}}));
}

// Prefers the receipt linked on the launch. Without a link it searches for a receipt that looks
// like the one baixaCreditosEscolhidos writes, and returns 0 when none fits.
int TDAOVendaEstorno::reciboDoCredito(const QSqlDatabase& db, const TChaveDocumento& venda, const QDate& data, zv::Currency valor,
                                      int antesDe)
{
    const QVariant ligado = zv::db::escalar(db, QStringLiteral(
        "SELECT nrReciboCredito FROM Lancto WHERE dsLancamento = :L AND cdPessoa = :P AND dsStatus = :S"),
        {{"L", venda.dsLancamento}, {"P", venda.cdPessoa}, {"S", venda.dsStatus}});
    if (!ligado.isNull())
        return ligado.toInt();
    // A candidate has the same person, date and value, an empty note, a number below antesDe and
    // no launch linked to it. It must have lines, and the double NOT EXISTS demands that each of
    // them match a credit of this person. Of several candidates the highest number wins: with 41
    // and 47 fitting and antesDe at 50, the answer is 47.
    return zv::db::escalar(db, QStringLiteral(
        "SELECT MAX(R.nrRecibo) FROM Recibo R WHERE R.cdPessoa = :P AND R.dtEmissao = :D AND R.vlValor = :V "
        "AND COALESCE(R.dsObs, '') = '' AND R.nrRecibo < :ANTES "
        "AND NOT EXISTS (SELECT 1 FROM Lancto L WHERE L.nrReciboCredito = R.nrRecibo) "
        "AND EXISTS (SELECT 1 FROM IteRecibo I WHERE I.nrRecibo = R.nrRecibo) "
        "AND NOT EXISTS (SELECT 1 FROM IteRecibo I WHERE I.nrRecibo = R.nrRecibo AND NOT EXISTS ("
        "SELECT 1 FROM Parcela C WHERE C.cdPessoa = :P2 AND C.dsStatus = 'Y' AND ")
        + TDAOParcela::sqlItemDoCredito(QStringLiteral("I"), QStringLiteral("C")) + QStringLiteral("))"),
        {{"P", venda.cdPessoa}, {"D", data}, {"V", valor.paraVariant()}, {"ANTES", antesDe}, {"P2", venda.cdPessoa}}).toInt();
}

// Takes the same lock as the spending, so a return and a spending of one person's credit do not
// overlap.
void TDAOVendaEstorno::devolveCredito(const QSqlDatabase& db, int cdPessoa, int nrRecibo)
{
    zv::db::Transacao t(db);
    TDAOParcela::travaCredito(db, cdPessoa);
    // Deleting the header first is the claim: when it is already gone nothing is returned, so the
    // credit is not given back twice. The credit is restored while the receipt's lines still
    // exist, and the lines go last. The stamping was done by exclui, which still saw the header;
    // excluiItens then finds the mark and does not repeat it.
    if (TDAORecibo::exclui(db, nrRecibo)) {
        TDAOParcela::devolveCreditoDoRecibo(db, cdPessoa, nrRecibo);
        TDAORecibo::excluiItens(db, nrRecibo);
    }
    t.confirma();
}

QList<TChaveDocumento> TDAOVendaEstorno::lanctosCartao(const QSqlDatabase& db, const TChaveDocumento& venda, const QDate& data)
{
    QStringList numeros;
    // A card launch may carry the sale's number with up to four leading zeros. For sale 123 the
    // list is 123, 0123, 00123, 000123 and 0000123.
    for (int zeros = 0; zeros <= 4; ++zeros)
        numeros << QString(zeros, QLatin1Char('0')) + venda.dsLancamento;
    zv::db::Consulta q(db);
    // A card launch is either under the sale's person or under its own convenio code, so both are
    // accepted. The date passed in must be the one the save used as the launch's emission.
    q.prepara(QStringLiteral("SELECT dsLancamento, cdPessoa FROM Lancto WHERE dsStatus = 'B' AND dsEmitente = 'P' "
                             "AND dtEmissao = :D AND (cdPessoa = :P OR cdPessoa = cdConvenio) AND dsLancamento ")
              + zv::db::marcasIn(QStringLiteral("n"), numeros.size()) + QStringLiteral(" ORDER BY dsLancamento, cdPessoa"));
    q.param(QStringLiteral("D"), data).param(QStringLiteral("P"), venda.cdPessoa).paramLista(QStringLiteral("n"), numeros);
    q.executa();
    QList<TChaveDocumento> r;
    while (q.proxima())
        r.append({q.valor(0).toString(), q.valor(1).toInt(), QStringLiteral("B")});
    return r;
}

// Looks for payments on these documents that did not come from the sale's own receipts. Each
// document goes through two queries, since either sign alone is enough, and the first hit ends the
// search.
bool TDAOVendaEstorno::temParcelaRecebida(const QSqlDatabase& db, const QList<TChaveDocumento>& chaves,
                                          const QList<int>& recibosDaVenda)
{
    // The list in the queries needs at least one value. Receipt numbers taken from the cash rows
    // are above zero, so -1 stands for no receipt of the sale.
    const QStringList recibos = textosDe(recibosDaVenda.isEmpty() ? QList<int>{-1} : recibosDaVenda);
    for (const TChaveDocumento& c : chaves) {
        // First sign: an instalment with an amortised value or a payment date and no line in the
        // sale's receipts to explain it. An instalment paid at the sale under receipt 10 does not
        // count when 10 is in the list.
        zv::db::Consulta q(db);
        q.prepara(QStringLiteral(
            "SELECT 1 FROM Parcela P WHERE P.dsLancamento = :L AND P.cdPessoa = :P AND P.dsStatus = :S "
            "AND (COALESCE(P.vlAmortizado, 0) <> 0 OR P.dtPagamento IS NOT NULL) AND NOT EXISTS (SELECT 1 FROM IteRecibo I "
            "WHERE I.dsLancamento = P.dsLancamento AND I.dsDocumento = P.dsDocumento AND I.nrRecibo ")
                  + zv::db::marcasIn(QStringLiteral("r"), recibos.size()) + QStringLiteral(")"));
        q.param(QStringLiteral("L"), c.dsLancamento).param(QStringLiteral("P"), c.cdPessoa).param(QStringLiteral("S"), c.dsStatus);
        q.paramLista(QStringLiteral("r"), recibos);
        q.executa();
        if (q.proxima())
            return true;
        // A later settlement names the document in a receipt of its own (one cancelled since keeps
        // its lines as history, without its receipt: it paid nothing any more).
        zv::db::Consulta o(db);
        // Second sign: a line for the instalment in another receipt that still exists. With 10 as
        // the sale's receipt, a line in receipt 12 counts while receipt 12 has its header.
        o.prepara(QStringLiteral(
            "SELECT 1 FROM IteRecibo I INNER JOIN Parcela P ON P.dsLancamento = I.dsLancamento AND P.dsDocumento = I.dsDocumento "
            "WHERE P.dsLancamento = :L AND P.cdPessoa = :P AND P.dsStatus = :S "
            "AND EXISTS (SELECT 1 FROM Recibo R WHERE R.nrRecibo = I.nrRecibo) AND I.nrRecibo NOT ")
                  + zv::db::marcasIn(QStringLiteral("r"), recibos.size()));
        o.param(QStringLiteral("L"), c.dsLancamento).param(QStringLiteral("P"), c.cdPessoa).param(QStringLiteral("S"), c.dsStatus);
        o.paramLista(QStringLiteral("r"), recibos);
        o.executa();
        if (o.proxima())
            return true;
    }
    return false;
}

QList<qint64> TDAOVendaEstorno::movimentosBanco(const QSqlDatabase& db, const QString& dsLancamento, const QList<int>& recibos)
{
    QList<qint64> r;
    // Without receipts there is nothing to match, and the list condition would have no values.
    if (recibos.isEmpty())
        return r;
    zv::db::Consulta q(db);
    q.prepara(QStringLiteral("SELECT cdlancto FROM MovConta WHERE dsCheque = :C AND dsHistorico = 'Transferencia/PIX no ato da venda' "
                             "AND nrRecibo ")
              + zv::db::marcasIn(QStringLiteral("r"), recibos.size()) + QStringLiteral(" ORDER BY cdlancto"));
    // The launch number is compared by its first ten characters: 123456789012 is searched as
    // 1234567890. The receipt numbers then narrow the match to this sale.
    q.param(QStringLiteral("C"), dsLancamento.left(10)).paramLista(QStringLiteral("r"), textosDe(recibos));
    q.executa();
    while (q.proxima())
        r << q.valor(0).toLongLong();
    return r;
}

// The lines go before the header here. The first call reads both for the stamping and sets the
// mark, so the second does not look for lines that are gone. This depends on both calls running in
// the same transaction.
void TDAOVendaEstorno::excluiRecibos(const QSqlDatabase& db, const QList<int>& recibos)
{
    for (int n : recibos) {
        TDAORecibo::excluiItens(db, n);
        TDAORecibo::exclui(db, n);
    }
}

// Items, instalments and cash rows are removed before the launch whose key they carry. Receipts
// are not touched, and recibos, creditoGasto and emissao read the cash rows, so their answers must
// be taken before this call.
void TDAOVendaEstorno::excluiLancamento(const QSqlDatabase& db, const TChaveDocumento& c)
{
    TDAOIteLcto::excluiDoDocumento(db, c);
    TDAOParcela::excluiDoDocumento(db, c);
    TDAOCaixa::excluiDoDocumento(db, c);
    TDAOLancto::excluiDoDocumento(db, c);
}

// Answers 1 when the pre-sale was reopened, -1 when it is still closed by this launch but could
// not be reopened, and 0 when it is not closed by this launch. The launch number stays recorded on
// the row.
int TDAOVendaEstorno::reabrePrevenda(const QSqlDatabase& db, int nrOrcamento, const QString& dsLancamento)
{
    // The launch is part of the condition, so a pre-sale closed by another sale is left alone. One
    // marked as in use is not changed either.
    const int n = zv::db::executa(db, QStringLiteral(
        "UPDATE Orcamento SET dsImpresso = 'N', dtEntrega = NULL "
        "WHERE nrOrcamento = :N AND dsLancamento_1 = :L AND dsImpresso = 'S' AND COALESCE(dsEmUso, 'N') <> 'S'"),
        {{"N", nrOrcamento}, {"L", dsLancamento}});
    if (n == 1)
        return 1;
    // The update alone cannot tell why no row changed. This read repeats the condition without the
    // in-use test, so a match here points to a pre-sale that is in use.
    const bool fechada = !zv::db::escalar(db, QStringLiteral(
        "SELECT 1 FROM Orcamento WHERE nrOrcamento = :N AND dsLancamento_1 = :L AND dsImpresso = 'S'"),
        {{"N", nrOrcamento}, {"L", dsLancamento}}).isNull();
    return fechada ? -1 : 0;
}
