#pragma once
#include "platform/core/Currency.h"
#include "domain/documentos/ChaveDocumento.h"
#include "domain/entrada/Entrada.h"

#include <QDate>
#include <QString>

#include <QSqlDatabase>
#include <map>
#include <memory>

namespace zv::db {
class Consulta;
}

// Goods-receipt persistence: writes one received document (TEntrada) into the shared launch tables.
// Every document is keyed in each table by its number (dsLancamento = nrNota), its person (cdPessoa)
// and the one-letter status of its kind (dsStatus); its launch is marked dsEmitente "T".
//
// Save protocol (the callers: the goods-receipt screen without a payment part, the payment
// confirmation with one). Everything runs in ONE transaction the caller opens on the main connection
// through zv::db::comRetentativa (a transaction the engine broke to end a deadlock runs again whole);
// each operation's own guard joins it, so an error anywhere rolls back all. Before it starts,
// TNEGEntrada::verificaValores refuses a number no column can take (the writes check their values
// again, so no such number is ever written):
//   1. a receipt saved again: excluirEntrada (with the status it was stored under), or steps 1 and 2
//      at once through substituirEntrada;
//   2. salvarItensEntrada, which does in few statements what these per-item calls do one by one:
//      salvarLancamentoEntrada; then per item I (in order, up to the first item without a product):
//      unless its description is "ITEM EXCLUIDO": salvarImpressaoConferencia, salvarIteLcto,
//      alterarCadastro, inserirEstoque, salvarFCI (and the price-change record), and when the
//      receipt names a purchase order: salvarPedidoDeCompra(Nota, I);
//   3. without a payment part: salvarPedidoDeCompra(Nota) when there is an order, salvarLogEntrada,
//      salvarCaixaSemFinanceiro, and salvarCredito for a customer return whose credit was asked for;
//      with one: salvarLogEntrada, salvarFinanceiro, salvarPedidoDeCompra(Nota) when there is an order.
// The operations never begin, commit or roll back the caller's transaction; a failure is raised
// (zv::Erro) and the caller rolls back. `I` is a 0-based index into ListaItensNotaEntrada; an index
// outside it is an error.
// Every writer of stock and cost locks its products in code order before its first change
// (zv::dominio::travaProdutos): excluirEntrada those of the stored copy and of the new one,
// salvarLancamentoEntrada those of the receipt's items; an item whose product is no longer
// registered is refused.
//
// Optional, for large receipts: a TGravacaoEntrada living inside the caller's transaction lets the
// per-item operations prepare each of their statements once and run it for every item (on
// PostgreSQL every prepare and free is a round trip to the server). Without one, each call prepares
// its own statements.
class TGravacaoEntrada {
public:
    explicit TGravacaoEntrada(const QSqlDatabase& db);
    ~TGravacaoEntrada();
    TGravacaoEntrada(const TGravacaoEntrada&) = delete;
    TGravacaoEntrada& operator=(const TGravacaoEntrada&) = delete;

    // The statement kept for `sql` on `db` while a TGravacaoEntrada of this thread and connection
    // lives; null when none does.
    static zv::db::Consulta* preparada(const QSqlDatabase& db, const QString& sql);

private:
    QSqlDatabase m_db;
    std::map<QString, std::unique_ptr<zv::db::Consulta>> m_consultas;
    TGravacaoEntrada* m_anterior = nullptr;
};

// One batch a receipt brought in (a row of the screen's scratch batches).
struct TLoteRecebido {
    int cdProduto = 0;
    QString nrLote;
    double nrQtd = 0;      // in the stock unit
    QDate validade, dtFabricacao;
    QString cdIteLcto;     // the receipt item (its grid row)
};

class TDAOEntrada {
public:
    // Removes a receipt about to be saved again: every row its earlier save wrote (cash rows,
    // installments, receipts and their bank movements, the customer-credit launch and installment,
    // conference rows, items, launch), takes back the stock its items raised and the quantities they
    // added to the purchase order's arrivals, and gives back the supplier's credit its payment spent
    // (devolveCreditoGasto). The history (LogEntrada) and the FCI numbers stay. A customer return's
    // credit some of which was spent stays (under the person's credit lock), for salvarCredito to
    // rewrite keeping what was spent.
    // `dsStatusGravado` is the status letter the receipt was stored under (its kind may have been
    // changed on the screen since); empty means the letter of the receipt's current kind. Nothing
    // happens when no such receipt is stored.
    static bool excluirEntrada(const TEntrada& Nota, const QString& dsStatusGravado = {});
    static bool salvarLancamentoEntrada(const TEntrada& Nota);
    // Step 2 of the protocol whole: the launch (when at least one item is saved) and every item's
    // rows and product changes, many rows per statement, with the values the per-item calls write.
    static bool salvarItensEntrada(const TEntrada& Nota);
    // Steps 1 and 2 of a receipt saved again at once: excluirEntrada(Nota, dsStatusGravado), then
    // salvarItensEntrada(Nota), writing the same rows and values, except that the stock and average
    // cost the removal takes back are written by the save's own update of each product (its first
    // one), in the same order and rounding: each product row is rewritten once instead of three
    // times. A product the new copy no longer has gets the removal's values alone.
    static bool substituirEntrada(const TEntrada& Nota, const QString& dsStatusGravado = {});
    static bool salvarIteLcto(const TEntrada& Nota, int I);
    static bool salvarLogEntrada(const TEntrada& Nota);
    // The receipt's batches into IteLote: one movement row each (number, person, status letter,
    // quantity rounded to `casasQtd` decimals, halves away from zero) and, the first time a product's
    // batch arrives, its registry row (no launch, person -1, quantity 0). The manufacturer is the
    // product's (-1 when the product is gone). Joins the caller's transaction.
    static bool salvarLotes(const QList<TLoteRecebido>& lotes, const QString& dsLancamento, int cdPessoa,
                            const QString& dsStatus, int casasQtd);
    // Whether a receipt launch (dsEmitente aside) with this number, status and person is stored.
    static bool getEntradaJaExiste(const QString& nrNota, const QString& dsStatus, int cdPessoa);

    // Stock and product registry (one item each).
    static bool salvarImpressaoConferencia(const TEntrada& Nota, int I);
    // The conference rows of a receipt (its number, person and status), inside the caller's
    // transaction: they go with the receipt when it is cancelled. Answers how many went.
    static int excluirImpressaoConferencia(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa,
                                           const QString& dsStatus);
    static bool alterarCadastro(const TEntrada& Nota, int I);
    static bool inserirEstoque(const TEntrada& Nota, int I);
    static bool salvarFCI(const TEntrada& Nota, int I);
    // Adds the item's quantity to the arrived quantity of the purchase order's item; a removed
    // item ("ITEM EXCLUIDO") adds nothing.
    static bool salvarPedidoDeCompra(const TEntrada& Nota, int I);
    // Closes the purchase order when none of its products has anything left to arrive.
    static bool salvarPedidoDeCompra(const TEntrada& Nota);

    // Cash, credit and finance rows. `operador` is the logged-in user's person code, `turno` the
    // cash turn, `dtCaixa` the cash date, `conta` the bank account chosen in the payment (empty: none).
    static bool salvarCaixaSemFinanceiro(const TEntrada& Nota, int operador, const QString& turno);
    // A customer return's credit: a "Y" launch with one instalment ("<number>-C") of the receipt's
    // total. The credit of a return saved again that was kept because some of it was spent is
    // rewritten instead, what was spent kept; a total below it is refused (zv::Erro, naming both).
    static bool salvarCredito(const TEntrada& Nota);
    static bool salvarFinanceiro(const TEntrada& Nota, int operador, const QString& turno, const QDate& dtCaixa,
                                 const QString& conta);
    static bool salvarParcela(const TEntrada& Nota, const TParcela& parcela);
    // The new receipt's number.
    static QString salvarRecibo(const TEntrada& Nota);
    static bool salvarCaixa(const TEntrada& Nota, int operador, zv::Currency valor, const QString& formaPagamento,
                            const QString& recibo, const QString& turno, const QDate& dtCaixa);
    static bool salvarMovimentacaoBancaria(const TEntrada& Nota, const QString& recibo, const QString& conta,
                                           const QDate& dtCaixa, zv::Currency valor);
    // Names on the saved launch the receipt that spent the supplier's credit for it
    // (Lancto.nrReciboCredito, as a sale names its customer's), so a cancellation gives that credit
    // back. Joins the caller's transaction; zv::Erro when the launch is not there.
    static void ligaReciboCredito(const TEntrada& Nota, int nrRecibo);
    // Gives back the supplier's credit the stored entry's payment spent (the receipt its launch names,
    // under the person's credit lock) and clears the link; nothing when it names none. Joins the
    // caller's transaction.
    static void devolveCreditoGasto(const QSqlDatabase& db, const TChaveDocumento& gravada);
};
