#pragma once
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// The batch registry of a product (table IteLote). A batch's total is the sum of its rows: the
// receipt rows (launch number, supplier and status letter of the receipt that brought them in)
// and at most one adjustment row (no launch, person -1, no status) that makes the total what the
// user typed in the batch registry. Receipt rows are written by the goods-receipt save only.
struct TLoteCadastro {
    int cdProduto = 0;
    int cdFabricante = -1;
    QString nrLote;
    QString dsLote;
    QDate validade, dtFabricacao;
    double quantidade = 0; // the batch's wanted total
};

// A sale's decrease of a batch's adjustment row.
struct TBaixaLote {
    int cdProduto = 0;
    QString nrLote;
    double quantidade = 0;
};

class TDAOLote {
public:
    // Sum of the batch's receipt rows (0 without rows).
    static double quantidadeRecebida(const QSqlDatabase& db, int cdProduto, const QString& nrLote);
    // Sum of every row of the batch (0 without rows).
    static double quantidadeTotal(const QSqlDatabase& db, int cdProduto, const QString& nrLote);
    // Whether the product has any row of that batch.
    static bool existe(const QSqlDatabase& db, int cdProduto, const QString& nrLote);
    // Whether a receipt brought in rows of the batch.
    static bool temEntradas(const QSqlDatabase& db, int cdProduto, const QString& nrLote);
    // The adjustment row becomes total − received, rounded to `casasQtd` decimals (halves away from
    // zero); with an adjustment row already there, the dates and description go to every row of the
    // batch, otherwise only to the new row. Several adjustment rows left by older versions become
    // one. Joins the caller's transaction; answers the adjustment stored.
    static double salvaAjuste(const QSqlDatabase& db, const TLoteCadastro& lote, int casasQtd);
    // The batch as a sentence names it: "o lote L1 do produto 12".
    static QString nome(int cdProduto, const QString& nrLote);
    // The batch as its registry lists it, read now: the total (quantidade), the latest expiry and
    // manufacture dates and the description; nullopt when the product has no row of the batch.
    static std::optional<TLoteCadastro> resumo(const QSqlDatabase& db, int cdProduto, const QString& nrLote);
    // The registry's change of a batch loaded as `lido` (as listed) and shown as `mostrado`, to what
    // the user left (`novo`), inside the caller's transaction. The product, then the batch's rows, are
    // locked; the total, dates and description are compared as the list shows them: refused
    // (zv::db::CopiaVencida naming `registro`, nothing written) when the batch went or another station
    // (a receipt, a sale, another registry) changed one of those the user changed. A total the user
    // changed makes the adjustment row the new total less what receipts brought in, computed from the
    // stored rows, to `casasQtd` decimals; a total he left is not written. Changed dates and
    // description go to every row of the batch; a batch without an adjustment row gets one, which
    // carries them too (with the dates he left as stored).
    static void alteraCopia(const QSqlDatabase& db, const TLoteCadastro& lido, const TLoteCadastro& mostrado,
                            const TLoteCadastro& novo, int casasQtd, const QString& registro);
    // Deletes a batch that no receipt brought in (its adjustment row); false, deleting nothing,
    // when receipt rows exist. A batch already gone throws zv::db::CopiaVencida naming it.
    static bool exclui(const QSqlDatabase& db, int cdProduto, const QString& nrLote);
    // Every batch row of the product (its removal), inside the caller's transaction.
    static void excluiDoProduto(const QSqlDatabase& db, int cdProduto);

    // --- The free pool of a batch (the adjustment row) and the rows a document owns ---
    // Adds `lote.quantidade` to the batch's pool row, creating it when absent. With `comDados` the
    // row also takes the batch's description, expiry and manufacture dates of `lote`. One update,
    // or one insert when no pool row exists: no statement is expected to fail, so the caller's
    // transaction stays usable on both engines. Joins the caller's transaction.
    static void adicionaAoPool(const QSqlDatabase& db, const TLoteCadastro& lote, bool comDados);
    // Sum of the batch's rows that the document (launch, person, status) does not own.
    static double quantidadeSemDocumento(const QSqlDatabase& db, int cdProduto, const QString& nrLote,
                                         const QString& dsLancamento, int cdPessoa, const QString& dsStatus);
    // The document's own row of a batch (description, dates, manufacturer); nullopt without one.
    static std::optional<TLoteCadastro> doDocumento(const QSqlDatabase& db, int cdProduto, const QString& nrLote,
                                                    const QString& dsLancamento, int cdPessoa, const QString& dsStatus);
    // The receipt row of a batch the document brought in: `lote`'s product, manufacturer, batch,
    // dates and quantity (no description), with the document's key and item. Joins the caller's
    // transaction.
    static void insereDoDocumento(const QSqlDatabase& db, const TLoteCadastro& lote, const QString& dsLancamento,
                                  int cdPessoa, const QString& dsStatus, const QString& cdIteLcto);
    // The batch's registry row (no document, person -1, quantity 0, no description) when it has
    // none. Joins the caller's transaction.
    static void garanteRegistro(const QSqlDatabase& db, const TLoteCadastro& lote);
    // Lowers the balance of a batch's adjustment row (launch '', person -1) by the quantity, for
    // each (product, batch, quantity); a line without a batch (null) has nothing to lower.
    static void baixaLivres(const QSqlDatabase& db, const QList<TBaixaLote>& baixas);
    // Deletes every row the document owns; answers how many.
    static int excluiDoDocumento(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa, const QString& dsStatus);
};

namespace zv::dominio {
// The upgrade step that merges repeated pool rows of a batch into one and then keeps one per
// product and batch by a partial unique index. Call before the schema is applied.
void registraPassosLote();
} // namespace zv::dominio
