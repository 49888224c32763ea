#pragma once
#include <QDate>
#include <QSqlDatabase>
#include <QString>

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
    // Deletes a batch that no receipt brought in (its adjustment row); false, deleting nothing,
    // when receipt rows exist.
    static bool exclui(const QSqlDatabase& db, int cdProduto, const QString& nrLote);
};
