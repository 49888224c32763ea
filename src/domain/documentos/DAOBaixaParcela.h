#pragma once
#include "domain/documentos/ChaveDocumento.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// The writes of a settlement of receivables or payables over the shared documents: the receipt
// (Recibo) with its items (IteRecibo), the instalments (Parcela) and the cash rows (Caixa). Every
// call runs inside the caller's transaction on `db`; every value is bound.
//
// The instalment writes are conditional: they name the balance the settlement read (the open
// balance of zv::dominio::sqlSaldoParcela) and touch the row only while it is still open with that
// balance. A row another workstation changed in between is not touched and the call answers false;
// the caller then rolls the whole settlement back.
class TDAOBaixaParcela {
public:
    struct ChaveParcela {
        QString dsLancamento;
        int cdPessoa = 0;
        QString dsDocumento;
        QString dsStatus;
    };

    // The documents of the instalments a settlement is about to write, locked and stamped in key
    // order (TDAOLancto::reclamaEmOrdem) before its first write: two workstations
    // settling, or claiming, instalments of the same documents in different orders (a list's
    // order, a partial payment's last instalment, a slip's due dates) wait for one another instead
    // of each holding one document the other needs.
    static void carimbaDocumentos(const QSqlDatabase& db, const QList<ChaveParcela>& parcelas);

    // One receipt; `cdFuncionario` null writes no salesman (payables, or a line without one).
    static int insereRecibo(const QSqlDatabase& db, int cdPessoa, const QDate& dtEmissao, const QVariant& cdFuncionario,
                            zv::Currency vlValor, const QString& dsObs);

    // A receipt line: what it paid of the instalment (dsLancamento, cdPessoa, dsStatus, dsDocumento),
    // whose launch it stamps by that key; a line that pays no instalment leaves the key empty.
    struct ItemRecibo {
        int nrRecibo = 0;
        QString dsLancamento, dsDocumento;
        zv::Currency vlPagamento;
        QDate dtEmissaoDoc, dtVencimentoDoc;
        zv::Currency vlAcrescimo, vlDesconto, vlValorParcela;
        int cdPessoa = 0;
        QString dsStatus;
    };
    static void insereItemRecibo(const QSqlDatabase& db, const ItemRecibo& item);

    // The settlement's addition: vlAcrescimo grows by `acrescimo` and vlAcrescimoBaixa records it.
    static bool acrescenta(const QSqlDatabase& db, const ChaveParcela& chave, zv::Currency saldoLido, zv::Currency acrescimo);
    // Full settlement: vlAmortizado grows by `amortizado` and dtPagamento is set; with `desconto`
    // (discount mode) the discount becomes it and `observacao` is appended to the note.
    static bool quita(const QSqlDatabase& db, const ChaveParcela& chave, zv::Currency saldoLido, zv::Currency amortizado,
                      const QDate& dtPagamento, const QVariant& desconto = {}, const QString& observacao = {});
    // Partial payment: vlAmortizado grows by `amortizado`; the instalment stays open.
    static bool amortiza(const QSqlDatabase& db, const ChaveParcela& chave, zv::Currency saldoLido, zv::Currency amortizado);

    struct LinhaCaixa {
        QString dsLancamento;
        int cdPessoa = 0;
        QString dsStatus;
        int cdOperador = 0;
        QDate dtData;
        int nrRecibo = 0;
        zv::Currency vlValor;
        QString dsDebCred;
        QString dsExtenso;
        QString dsCaixa;
        QDateTime dtEfetiva;
        QVariant cdTurno;
        QVariant dsContaCredito, dstPag, cdParticipante; // null: none
    };
    static void insereCaixa(const QSqlDatabase& db, const LinhaCaixa& l);

    // --- The reversal of a receipt (its cancellation), in the caller's transaction ---
    // The claim of the receipt, the cancellation's first write: deletes its Recibo row; false when
    // there is none (gone, or cancelled meanwhile by another workstation).
    static bool reclamaRecibo(const QSqlDatabase& db, int nrRecibo);
    // Takes `desfazer` back from what was paid on the instalment (launch, person, document; any
    // kind), never more than it holds as paid when the statement runs, takes the settlement's
    // addition (vlAcrescimoBaixa) out of vlAcrescimo and opens it again. Answers the rows changed.
    static int estornaParcela(const QSqlDatabase& db, const ChaveParcela& chave, zv::Currency desfazer);
    // The credit a settlement's receipt spent, read before the receipt's row and its cash rows go;
    // none for a receipt that is not a settlement's ("Recebimento/Pagamento de Contas") or that
    // spent no credit.
    struct CreditoDaBaixa {
        int nrRecibo = 0;        // the settlement's receipt
        int cdPessoa = 0;        // the person whose credit it spent (the receipt's)
        int nrReciboCredito = 0; // the credit receipt the settlement's receipt names; 0: stored before that link
        zv::Currency semLigacao; // stored before the link: the settlement's credit part (its "Credito" cash rows)
        QDate dtEmissao;         // the settlement's day
    };
    static std::optional<CreditoDaBaixa> creditoDaBaixa(const QSqlDatabase& db, int nrRecibo);
    // Undoing a launch with its paid instalments (its cancellation, the deletion of its receivable
    // document) takes the settlements its cash rows name whole and leaves the others holding money
    // of instalments gone: the refusal (empty when none) of such an undoing when a settlement of
    // its instalments, or one its cash rows name, also paid another launch's instalments, naming
    // each receipt and launch (a settlement's cash rows name one launch only, the last it paid).
    static QString recusaBaixasDeOutros(const QSqlDatabase& db, const TChaveDocumento& chave);
    // Gives back, in the caller's transaction, what a settlement spent of the person's credit: every
    // path that undoes a settlement (its receipt's cancellation, the cancellation of the launch whose
    // cash rows name it, the deletion of the receivable document they name) calls this, after the
    // document's claim and before any product is locked. By its credit receipt, the instalments its
    // lines name get back exactly what each gave (TDAOVendaEstorno::devolveCredito, under the person's
    // credit lock; a credit receipt already given back gives nothing twice). A settlement stored
    // before that link, while the store lets a settlement spend credit (setting "S" or "D": with "N"
    // a settlement's "Credito" row spent none), gives its credit part back by the one credit receipt
    // the stored data names for it (the person's, of its day and exactly its credit part, its lines
    // all on the person's credits, named by no launch and no settlement); with none or several the
    // undoing is refused with zv::Erro naming the receipt, nothing written, rather than give the
    // credit back to another credit than the one it spent.
    static void devolveCreditoDaBaixa(const QSqlDatabase& db, const CreditoDaBaixa& credito);
    // The cash rows of the receipt: those of the sale or purchase it settled go back to their
    // earlier state ("Vend Prazo" / "Compra Prazo", no receipt), the receipt's own rows are deleted
    // (the receipt itself went with reclamaRecibo; its items stay as the history of what it paid).
    static void excluiReciboECaixas(const QSqlDatabase& db, int nrRecibo);
};
