#pragma once
#include "domain/documentos/DAOContas.h"
#include "domain/prevenda/DAOPrevenda.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace zv::vendas {

// The reversal of a saved sale: in one transaction (or the caller's) it undoes what
// TGravacaoSaida::SalvaSaida wrote for the launch — items, stock as the sale moved it (composites
// through their formula, services untouched, book stock of a return with invoice, batch balances),
// instalments, cash rows, the at-sight receipt, the customer credit spent (the receipt the sale
// launch names), bank movements of transfers, cheques received, the launches of extra cards, the
// container loan and the close of the pre-sale (open again, so its number serves its next sale) —
// and writes its own event. The event log rows of the sale stay (history); the counter of sales
// without a pre-sale is not given back.
// Its first write claims the sale (not cancelled and, with a stamp, unchanged since it was shown,
// under the document's lock); then the customer's credit and the products, locked in code order, as
// the sale takes them.
// Refused (zv::Erro, nothing written): a launch that does not exist, was cancelled or changed
// since it was shown (a reformulation, a change of its instalments), an instalment already settled
// by a later receipt, a cheque already deposited or cleared, a pre-sale held by a sale screen or
// (with its copy as shown) changed since it was shown.
class EstornoSaida {
public:
    struct Pedido {
        TChaveDocumento lancamento;   // dsLancamento, customer, status ("F" for a sale)
        int cdUsuario = 0;            // who reverses (event log)
        QString textoEvento;          // event text; option code "16", value 0
        int nrPrevenda = 0;           // the pre-sale the sale closed (its number), 0: none
        // The sale's stamp (Lancto.nrVersao) read when the screen showed it; none: the sale as it
        // stands (there and not cancelled).
        std::optional<qint64> versao;
        // The pre-sale `nrPrevenda` as a list showed it: claimed as shown right after the sale (one
        // finalised again, reopened, cancelled or changed since refuses the reversal).
        std::optional<TPrevendaMostrada> prevendaMostrada;
    };
    static void estorna(const QSqlDatabase& db, const Pedido& pedido);
};

} // namespace zv::vendas
