#pragma once
#include "domain/documentos/ChaveDocumento.h"
#include "domain/documentos/LinhaParcela.h"

#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>
#include <utility>

// The one writer of Parcela rows: one column map over TLinhaParcela. Each write names the columns
// it stores (the others keep the schema's defaults) and runs on the connection of the caller's
// open transaction; every value is bound.
class TDAOParcela {
public:
    // The sale's instalments renumbered, `documento` the expression of their new document text
    // (see NumeracaoVenda.h).
    static QString textoNumeracao(const QString& documento, const QString& chave);
    // Moves the stamp (TDAOLancto::carimba) of the launches whose instalments `dsDocumento` of the
    // person's launch number are, whatever their kind: what a write naming an instalment by its
    // document (a slip, a receipt line) changes; read by key (TDAOLancto::daParcela).
    static void carimbaDoDocumento(const QSqlDatabase& db, int cdPessoa, const QString& dsLancamento, const QString& dsDocumento);
    // Every column of the map, in its order.
    static const QStringList& Colunas();
    // Every column of the map but those of `fora`.
    static QStringList ColunasSem(const QStringList& fora);
    static void insere(const QSqlDatabase& db, const TLinhaParcela& linha, const QStringList& colunas);
    // Many rows per statement (platform/db/Lote.h): the table's one insert text.
    static void insere(const QSqlDatabase& db, const QList<TLinhaParcela>& linhas, const QStringList& colunas);
    // Rewrites the named columns of instalment `linha.nrParcelas` of the launch that `linha` names
    // (dsLancamento, cdPessoa, dsStatus) where `condicao` also holds: empty or " AND …", a fixed
    // text of the program whose markers `valores` binds. Answers the rows changed.
    static int altera(const QSqlDatabase& db, const TLinhaParcela& linha, const QStringList& colunas,
                      const QString& condicao = {}, const QList<std::pair<QString, QVariant>>& valores = {});
    // The same, under the name the sale's large lists call.
    static void insereEmLote(const QSqlDatabase& db, const QList<TLinhaParcela>& linhas, const QStringList& colunas);
    // Deletes the launch's instalments where `condicao` also holds: empty or " AND …", a fixed text
    // of the program whose markers `valores` binds. Answers the rows deleted.
    static int excluiDoDocumento(const QSqlDatabase& db, const TChaveDocumento& chave, const QString& condicao = {},
                                 const QList<std::pair<QString, QVariant>>& valores = {});
    static int mudaPessoa(const QSqlDatabase& db, const TChaveDocumento& chave, int novaPessoa);

    // An instalment someone paid after its document was saved.
    struct Paga {
        QString dsDocumento;
        int nrParcela = 0;
        QDate dtVencimento;
        zv::Currency vlValor;
        QList<int> recibos; // the settlement receipts that name it, in number order
    };
    // The launch's instalments paid since its save, in document order: any amortised without a
    // full payment, and any a settlement's receipt line names (vlValorParcela set, the receipt the
    // person's). The document's own save pays some at once (at sight, post-dated cheques) under a
    // receipt line that leaves vlValorParcela empty; those do not count.
    static QList<Paga> pagasDepoisDaGravacao(const QSqlDatabase& db, const TChaveDocumento& chave);
    // The condition that the receipt line aliased `item`, of a receipt of the instalment's person,
    // spent the credit instalment ("Y") aliased `parcela`: the line names its launch, and its
    // document is the instalment's, or the instalment is its launch's only one of its kind (the
    // credit, whose document the credits screen rewrites with the salesperson) and no instalment of
    // another kind of that number and person carries the line's document. The credit is followed
    // by its key, never by a text a screen may change.
    static QString sqlItemDoCredito(const QString& item, const QString& parcela);
    // A credit instalment ("Y") some of which was spent.
    struct CreditoUsado {
        QString dsDocumento;
        zv::Currency vlValor, usado;
        QList<int> recibos;                   // the receipts of the person that spent it, in number order
        QList<TChaveDocumento> lancamentos;   // the launches not cancelled (sales, goods entries) that spent it
                                              // through one of those receipts, by number
    };
    // The credit's instalments with some amount spent (vlAmortizado above zero), in document order.
    static QList<CreditoUsado> creditoUsado(const QSqlDatabase& db, const TChaveDocumento& credito);
    // Locks the launch's instalments until the caller's transaction ends (PostgreSQL FOR UPDATE;
    // SQLite's write transaction already excludes other writers): a settlement that wrote one
    // meanwhile is waited for and seen by the next read, one that comes later waits and finds the
    // row as this transaction leaves it.
    static void travaDoDocumento(const QSqlDatabase& db, const TChaveDocumento& chave);
    // Takes, until the caller's transaction ends, the lock every spending of a person's credit (his
    // "Y" instalments) holds: two spendings take turns, and the balances read under it are the ones spent.
    static void travaCredito(const QSqlDatabase& db, int cdPessoa);

    // Settlement of instalment `dsDocumento` of the launch, each a claim: it changes the row only
    // while it is still open with the balance `saldoLido` the caller read, and answers whether it
    // changed the one row.
    static bool acrescentaNaAberta(const QSqlDatabase& db, const TChaveDocumento& chave, const QString& dsDocumento,
                                   zv::Currency saldoLido, zv::Currency acrescimo);
    // Pays it (amount received added, payment date set); a non-null `desconto` also sets the
    // discount and appends `observacao` to the notes.
    static bool quitaAberta(const QSqlDatabase& db, const TChaveDocumento& chave, const QString& dsDocumento,
                            zv::Currency saldoLido, zv::Currency amortizado, const QDate& dtPagamento, const QVariant& desconto,
                            const QString& observacao);
    static bool amortizaAberta(const QSqlDatabase& db, const TChaveDocumento& chave, const QString& dsDocumento,
                               zv::Currency saldoLido, zv::Currency amortizado);
    // Undoes a settlement of the instalment (by its whole key: the kind tells a payable from a
    // receivable of one launch and document): the addition it made and `desfazer` of the amount
    // received (at most what was received) come off, the payment date clears. Answers the rows changed.
    static int estornaBaixa(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa, const QString& dsStatus,
                            const QString& dsDocumento, zv::Currency desfazer);
    // Interest on instalment `nrParcela`, unpaid with the balance `saldoListado`: a claim, true when
    // it changed the one row. `vencimento` is the new due date or null.
    static bool acrescentaJuros(const QSqlDatabase& db, const TChaveDocumento& chave, int nrParcela, zv::Currency saldoListado,
                                zv::Currency acrescimo, zv::Currency desconto, const QString& observacao,
                                const QVariant& vencimento);
    // Renegotiation of instalment `dsDocumento` while its open balance is still `saldoListado`:
    // closes it at what was received, or deletes it when nothing was. Answer the rows changed.
    static int fechaListada(const QSqlDatabase& db, const TChaveDocumento& chave, const QString& dsDocumento,
                            zv::Currency saldoListado, const QDate& dtPagamento, const QString& dsObservacao);
    static int excluiListadaSemPagamento(const QSqlDatabase& db, const TChaveDocumento& chave, const QString& dsDocumento,
                                         zv::Currency saldoListado);
    // Takes `diferenca` off instalment `dsDocumento` while nothing of it was received.
    static int reduzAberta(const QSqlDatabase& db, const TChaveDocumento& chave, const QString& dsDocumento,
                           zv::Currency diferenca);

    // Credit instalments ("Y") of a person: `valor` of credit instalment `dsDocumento` spent,
    // `dtPagamento` its payment date (null while some of it remains).
    static void gastaCredito(const QSqlDatabase& db, int cdPessoa, const QString& dsLancamento, const QString& dsDocumento,
                             zv::Currency valor, const QVariant& dtPagamento);
    // `valor` of a spent credit instalment given back, reopened.
    static void devolveCredito(const QSqlDatabase& db, int cdPessoa, const QString& dsLancamento, const QString& dsDocumento,
                               zv::Currency valor);
    // What receipt `nrRecibo` spent of the person's credit instalments given back, reopened; each
    // line finds its credit by sqlItemDoCredito. A line whose credit is no longer the person's, or
    // holds less spent than the line took, refuses it all (zv::Erro naming the receipt and the
    // credit, nothing written): the caller never deletes a receipt whose amount did not go back.
    static void devolveCreditoDoRecibo(const QSqlDatabase& db, int cdPessoa, int nrRecibo);

    // Slips: the bank's number of instalment `nrParcela` of the launch, or of every instalment
    // `dsDocumento` of the person's launch; the instalment's document; the notes. Answer the rows changed.
    static int gravaNossoNumero(const QSqlDatabase& db, const TChaveDocumento& chave, int nrParcela, const QString& nossoNumero);
    static int gravaNossoNumeroDoDocumento(const QSqlDatabase& db, int cdPessoa, const QString& dsLancamento,
                                           const QString& dsDocumento, const QString& nossoNumero);
    static int trocaDocumento(const QSqlDatabase& db, const TChaveDocumento& chave, int nrParcela, const QString& novoDocumento);
    static int gravaObservacao(const QSqlDatabase& db, int cdPessoa, const QString& dsLancamento, const QString& dsDocumento,
                               const QString& observacao);
};
