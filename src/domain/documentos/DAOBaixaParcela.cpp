/*
 * Carries the writes of a settlement and of its reversal, copying the caller's plain structs into
 * the row types of the receipt, instalment and cash DAOs and leaving the storing to them. A
 * settlement stamps its documents first, then writes the receipt, whose number its lines and cash
 * rows carry, and moves the instalments. A reversal reads the spent credit first, because claiming
 * the receipt deletes the row that tells it. The class keeps no state of its own, so the caller's
 * transaction is what ties the calls together.
 */
#include "domain/documentos/DAOBaixaParcela.h"

#include "domain/documentos/ColunasDocumento.h"
#include "domain/documentos/DAOCaixa.h"
#include "domain/documentos/DAOLancto.h"
#include "domain/documentos/DAOParcela.h"
#include "domain/documentos/DAORecibo.h"
#include "domain/documentos/DAOVenda.h"
#include "domain/documentos/SaldoParcela.h"
#include "frame/session/Configuracao.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"

#include <algorithm>
#include <tuple>

using zv::dominio::documentos::inteiroOpcional;
using zv::dominio::documentos::textoOpcional;

void TDAOBaixaParcela::carimbaDocumentos(const QSqlDatabase& db, const QList<ChaveParcela>& parcelas)
{
    QList<TChaveDocumento> chaves;
    // The document key leaves out dsDocumento, so three instalments of one launch append the same
    // key three times; the list goes on in the caller's order and reclamaEmOrdem does the
    // ordering.
    for (const ChaveParcela& p : parcelas)
        chaves.append({p.dsLancamento, p.cdPessoa, p.dsStatus});
    TDAOLancto::reclamaEmOrdem(db, chaves);
}

int TDAOBaixaParcela::insereRecibo(const QSqlDatabase& db, int cdPessoa, const QDate& dtEmissao, const QVariant& cdFuncionario,
                                   zv::Currency vlValor, const QString& dsObs)
{
    TLinhaRecibo r;
    r.cdPessoa = cdPessoa;
    r.dtEmissao = dtEmissao;
    // A null or non-numeric salesman becomes an empty optional, not code 0, which would name a
    // person.
    r.cdPessoa_1 = inteiroOpcional(cdFuncionario);
    r.vlValor = vlValor;
    r.dsObs = dsObs;
    return TDAORecibo::insere(db, r, TDAORecibo::ColunasRecibo());
}

void TDAOBaixaParcela::insereItemRecibo(const QSqlDatabase& db, const ItemRecibo& i)
{
    TLinhaIteRecibo l;
    l.nrRecibo = i.nrRecibo;
    l.dsLancamento = i.dsLancamento;
    l.dsDocumento = i.dsDocumento;
    l.vlPagamento = i.vlPagamento;
    l.dtEmissao_Doc = i.dtEmissaoDoc;
    l.dtVencimento_Doc = i.dtVencimentoDoc;
    l.vlAcrescimo = i.vlAcrescimo;
    l.vlDesconto = i.vlDesconto;
    l.vlValorParcela = i.vlValorParcela;
    l.cdPessoaParcela = i.cdPessoa;
    l.dsStatusParcela = i.dsStatus;
    TDAORecibo::insereItem(db, l, TDAORecibo::ColunasItem());
}

// The condition is on the open balance the row holds at that moment, so a settlement that already
// moved it with an earlier call must pass the balance as it stands after that call. A false answer
// is not retried here.
bool TDAOBaixaParcela::acrescenta(const QSqlDatabase& db, const ChaveParcela& c, zv::Currency saldoLido, zv::Currency acrescimo)
{
    return TDAOParcela::acrescentaNaAberta(db, {c.dsLancamento, c.cdPessoa, c.dsStatus}, c.dsDocumento, saldoLido, acrescimo);
}

bool TDAOBaixaParcela::quita(const QSqlDatabase& db, const ChaveParcela& c, zv::Currency saldoLido, zv::Currency amortizado,
                             const QDate& dtPagamento, const QVariant& desconto, const QString& observacao)
{
    return TDAOParcela::quitaAberta(db, {c.dsLancamento, c.cdPessoa, c.dsStatus}, c.dsDocumento, saldoLido, amortizado,
                                    dtPagamento, desconto, observacao);
}

bool TDAOBaixaParcela::amortiza(const QSqlDatabase& db, const ChaveParcela& c, zv::Currency saldoLido, zv::Currency amortizado)
{
    return TDAOParcela::amortizaAberta(db, {c.dsLancamento, c.cdPessoa, c.dsStatus}, c.dsDocumento, saldoLido, amortizado);
}

void TDAOBaixaParcela::insereCaixa(const QSqlDatabase& db, const LinhaCaixa& l)
{
    TLinhaCaixa c;
    c.dsLancamento = l.dsLancamento;
    c.cdPessoa = l.cdPessoa;
    c.dsStatus = l.dsStatus;
    c.cdPessoa_1 = l.cdOperador;
    c.dtData = l.dtData;
    c.nrRecibo = l.nrRecibo;
    c.vlValor = l.vlValor;
    c.dsDeb_Cred = l.dsDebCred;
    c.dsExtenso = l.dsExtenso;
    c.dsCaixa = l.dsCaixa;
    c.dtEfetiva = l.dtEfetiva;
    // The optional codes and texts arrive as QVariant: a null one is stored as none, and so is a
    // code that is not a whole number, but an empty text that is not null stays an empty text.
    c.cdTurno = inteiroOpcional(l.cdTurno);
    c.dsContaCredito = textoOpcional(l.dsContaCredito);
    c.dstPag = textoOpcional(l.dstPag);
    c.cdParticipante = inteiroOpcional(l.cdParticipante);
    // A column is written only if it is named here, so a new field of LinhaCaixa needs both its
    // assignment above and its name in this list, unless ColunasComuns already has it.
    TDAOCaixa::insere(db, c,
                      {TDAOCaixa::ColunasComuns() << QStringLiteral("nrRecibo") << QStringLiteral("dsContaCredito")
                                                  << QStringLiteral("dstPag") << QStringLiteral("cdParticipante")});
}

int TDAOBaixaParcela::estornaParcela(const QSqlDatabase& db, const ChaveParcela& c, zv::Currency desfazer)
{
    // What the receipt paid, never more than the instalment holds as paid now: taken in the
    // statement itself, so a value read before the transaction can never take it below zero.
    return TDAOParcela::estornaBaixa(db, c.dsLancamento, c.cdPessoa, c.dsStatus, c.dsDocumento, desfazer);
}

// Call creditoDaBaixa before this. Once the Recibo row is gone its query finds nothing and answers
// none, and the credit the settlement spent would silently not be given back.
bool TDAOBaixaParcela::reclamaRecibo(const QSqlDatabase& db, int nrRecibo)
{
    return TDAORecibo::exclui(db, nrRecibo);
}

namespace {

// The receipts that may be the credit receipt of a settlement stored before settlements named it:
// the person's, of the settlement's day and of exactly its credit part, every line on one of the
// person's credit instalments, named by no launch and no settlement; in number order.
QList<int> recibosDeCreditoSemDono(const QSqlDatabase& db, const TDAOBaixaParcela::CreditoDaBaixa& c)
{
    // The nested NOT EXISTS means that every line matches a credit instalment ('Y') of the person,
    // since one line without a match rules the receipt out. A receipt with no lines would pass
    // that test, hence the separate EXISTS. The settlement's own receipt is excluded by number, as
    // it shares the person and the day and, when paid wholly with credit, the value too.
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT R.nrRecibo FROM Recibo R WHERE R.cdPessoa = :P AND R.dtEmissao = :D AND R.vlValor = :V AND R.nrRecibo <> :B "
        "AND NOT EXISTS (SELECT 1 FROM Lancto L WHERE L.nrReciboCredito = R.nrRecibo) "
        "AND NOT EXISTS (SELECT 1 FROM Recibo O WHERE O.nrReciboCredito = R.nrRecibo) "
        "AND EXISTS (SELECT 1 FROM IteRecibo I WHERE I.nrRecibo = R.nrRecibo) "
        "AND NOT EXISTS (SELECT 1 FROM IteRecibo I WHERE I.nrRecibo = R.nrRecibo AND NOT EXISTS ("
        "SELECT 1 FROM Parcela C WHERE C.cdPessoa = :P2 AND C.dsStatus = 'Y' AND ")
        + TDAOParcela::sqlItemDoCredito(QStringLiteral("I"), QStringLiteral("C")) + QStringLiteral(")) ORDER BY R.nrRecibo"));
    q.executa({{"P", c.cdPessoa}, {"D", c.dtEmissao}, {"V", c.semLigacao.paraVariant()}, {"B", c.nrRecibo}, {"P2", c.cdPessoa}});
    QList<int> r;
    while (q.proxima())
        r << q.valor(0).toInt();
    return r;
}

} // namespace

std::optional<TDAOBaixaParcela::CreditoDaBaixa> TDAOBaixaParcela::creditoDaBaixa(const QSqlDatabase& db, int nrRecibo)
{
    // Only a settlement names a credit receipt; one stored before that link is told by its cash rows.
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT R.cdPessoa, R.nrReciboCredito, R.dtEmissao, (SELECT SUM(C.vlValor) FROM Caixa C WHERE C.nrRecibo = R.nrRecibo "
        "AND C.cdPessoa = R.cdPessoa AND C.dsExtenso = 'Credito' AND C.dsCaixa IN ('Recebimento de Contas', 'Pagamento de Contas')) "
        "FROM Recibo R WHERE R.nrRecibo = :R"));
    q.executa({{"R", nrRecibo}});
    if (!q.proxima())
        return std::nullopt;
    CreditoDaBaixa c;
    c.nrRecibo = nrRecibo;
    c.cdPessoa = q.valor(0).toInt();
    // With the link present the receipt number is enough, so the day and the credit part stay
    // unset; devolveCreditoDaBaixa tests the number first and does not look at them.
    if (!q.valor(1).isNull() && q.valor(1).toInt() > 0) {
        c.nrReciboCredito = q.valor(1).toInt();
        return c;
    }
    c.dtEmissao = zv::db::momentoDe(q.valor(2)).date();
    // SUM over no rows is NULL, which leaves the part at zero. Two "Credito" rows of 80.00 and
    // 40.00 give 120.00, the value the credit receipt must then have exactly.
    if (!q.valor(3).isNull())
        c.semLigacao = zv::Currency::deVariant(q.valor(3));
    if (!(c.semLigacao > zv::Currency()))
        return std::nullopt;
    return c;
}

QString TDAOBaixaParcela::recusaBaixasDeOutros(const QSqlDatabase& db, const TChaveDocumento& chave)
{
    // The settlements: receipts the cash rows name that the launch's own save did not write, and
    // those of its paid instalments.
    const QList<int> proprios = TDAOVendaEstorno::recibosDaVenda(db, chave);
    QList<int> baixas;
    for (int r : TDAOVendaEstorno::recibos(db, chave))
        if (!proprios.contains(r))
            baixas << r;
    // The cash rows alone miss some settlements: a receipt that paid launch 10 and then launch 11
    // has cash rows on 11 only, so when 10 is undone it is found through the paid instalments. A
    // receipt seen in both places is listed once.
    for (const TDAOParcela::Paga& paga : TDAOParcela::pagasDepoisDaGravacao(db, chave))
        for (int r : paga.recibos)
            if (!baixas.contains(r))
                baixas << r;
    QString texto;
    // One statement is run again for each receipt. Both sides are trimmed so that padding does not
    // make a launch differ from itself; lines on 10, 11 and 11 give just "11" when launch 10 is
    // being undone.
    zv::db::Consulta q(db, QStringLiteral("SELECT DISTINCT TRIM(dsLancamento) FROM IteRecibo WHERE nrRecibo = :R "
                                          "AND TRIM(dsLancamento) <> :L ORDER BY 1 NULLS FIRST"));
    for (int r : baixas) {
        q.executa({{"R", r}, {"L", chave.dsLancamento.trimmed()}});
        QStringList outros;
        while (q.proxima())
            outros << q.valor(0).toString();
        if (!outros.isEmpty())
            texto += QStringLiteral("\rRecibo %1, que pagou também parcelas do lançamento %2").arg(r).arg(outros.join(QStringLiteral(", ")));
    }
    if (texto.isEmpty())
        return {};
    return QStringLiteral("O pagamento das parcelas quitadas deste lançamento também pagou outros lançamentos:") + texto
           + QStringLiteral("\rEstorne primeiro esse pagamento em Movimentação > Cancelamento, tipo \"Recebimento de Contas\" ou "
                            "\"Pagamento de Contas\", pelo número do recibo. Nada foi alterado.");
}

void TDAOBaixaParcela::devolveCreditoDaBaixa(const QSqlDatabase& db, const CreditoDaBaixa& c)
{
    if (c.nrReciboCredito > 0) {
        TDAOVendaEstorno::devolveCredito(db, c.cdPessoa, c.nrReciboCredito);
        return;
    }
    // From here on the settlement has no link. Any setting other than "S" or "D" returns without
    // giving anything back, and so does a credit part that is not above zero.
    const QString uso = ConfiguracaoLoja().atual(db)->usoCreditoVenda().trimmed();
    if (!(c.semLigacao > zv::Currency()) || (uso != QLatin1String("S") && uso != QLatin1String("D")))
        return;
    // Under the lock every spending of the person's credit takes: the receipts read here are the
    // ones given back. Only a receipt the stored data names without doubt is given back, by its
    // lines; otherwise the undoing is refused rather than give the credit to another document.
    TDAOParcela::travaCredito(db, c.cdPessoa);
    const QList<int> candidatos = recibosDeCreditoSemDono(db, c);
    // Two credit receipts of 120.00 on the same day fit equally well, so more than one candidate
    // is refused just as none is; the message says which of the two happened.
    if (candidatos.size() != 1) {
        QStringList numeros;
        for (int r : candidatos)
            numeros << QString::number(r);
        const QString porque = candidatos.isEmpty()
                                   ? QStringLiteral("nenhum recibo de crédito da pessoa desse dia tem esse valor")
                                   : QStringLiteral("os recibos de crédito %1, desse dia, têm esse valor").arg(numeros.join(QStringLiteral(", ")));
        // The message's "Nada foi gravado" holds only if the caller rolls back on this exception,
        // because the document was already claimed in the same transaction.
        throw zv::Erro(QStringLiteral("O recibo %1 pagou R$ %2 com crédito da pessoa antes de os recibos guardarem o crédito que "
                                      "usaram, e os dados gravados não dizem qual crédito foi (%3). Ele não pode ser desfeito "
                                      "sem saber a que crédito devolver o valor. Nada foi gravado.")
                           .arg(c.nrRecibo)
                           .arg(c.semLigacao.formata(), porque));
    }
    TDAOVendaEstorno::devolveCredito(db, c.cdPessoa, candidatos.first());
}

// Must also come after creditoDaBaixa, which sums these cash rows: without them a settlement with
// no link looks like one that spent no credit.
void TDAOBaixaParcela::excluiReciboECaixas(const QSqlDatabase& db, int nrRecibo)
{
    TDAOCaixa::desfazRecibo(db, nrRecibo);
}
