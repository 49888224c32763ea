#pragma once
#include "platform/core/Currency.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

class QWidget;

namespace zv::vendas {

// The cheque entry of a settlement of receivables or payables: a plain entry point for the
// settlement screens (no widget of the sales library needed by the caller).
struct PedidoChequesBaixa {
    zv::Currency valorSolicitado;  // cheques at sight plus post-dated cheques of the settlement
    QString modoBaixa;             // "Receber" or "Pagar" ("Pagar" shows the branch and account lists)
    int vTipoForm = 2;             // 2 cheques received (receivables), 1 issued by the company (payables)
    QString pessoa;                // debtor's code, or the branch's for issued cheques
    QString dsNota;                // launch number of the settled document
};

struct ResultadoChequesBaixa {
    bool confirmado = false;       // the user confirmed and the rows were written
    QList<qint64> codigos;         // nrCodigo of the `Cheque` rows written
};

// Opens the cheque dialog modally over `dono`. On confirm it writes one `Cheque` row per cheque,
// each with its event-log row, in one transaction, whatever payment is under way in a sale. The
// dialog's own payment is dropped and the shared dialog reference cleared when it closes.
ResultadoChequesBaixa cadastraChequesDaBaixa(QWidget* dono, const PedidoChequesBaixa& pedido,
                                             const QSqlDatabase& db = {});

} // namespace zv::vendas
