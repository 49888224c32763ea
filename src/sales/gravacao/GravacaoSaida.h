#pragma once
#include "domain/documentos/DAOVenda.h"
#include "sales/gravacao/DadosSaida.h"
#include "sales/gravacao/TiposSaida.h"

#include <QSqlDatabase>
#include <QString>

namespace zv::vendas {

class TPagamentoComposto;

// The save of an outgoing (SalvaSaida), widget-free: in one transaction the launch number, the
// launch (Lancto) and its items (IteLcto), stock and batches, the pre-sale's close, container
// loans, the financial rows (customer credit, instalments, cash rows, receipt, bank movements,
// cheques, the extra card launches) and the event log. The commission is worked out before the
// transaction. Any failure rolls everything back and reaches the caller as an exception.
class TGravacaoSaida : public TTiposSaida {
public:
    static TSaidaSalva SalvaSaida(const QSqlDatabase& db, const TDadosSaida& dados);
    // Runs of the save's transaction in this process (one more for each run again after the engine
    // broke a deadlock); the benchmark compares it with the sales saved.
    static int execucoes();

    // n of the instalment documents and Lancto.nrParcelas: the instalment rows the sale launch gets,
    // 1 for an at-sight part plus the store-credit instalments or, without store credit, the first
    // card's. 0 becomes 1 for the sale kinds; kinds 2 to 7 keep 0.
    static int QuantidadeParcelas(const TPagamentoComposto* pagamento, int tipo);
    // The payment option of the commission rates: "4" store credit, "2" card, "3" cheque, else "1".
    static QString opcaoComissao(const TPagamentoComposto& pagamento);

    // The launch's value, discount and surcharge from S, T and d, and the discount amount the
    // authorisation event logs.
    struct ValoresLancto {
        zv::Currency vlValor, vlDesconto, vlAcrescimo, diferenca;
    };
    static ValoresLancto valoresLancto(zv::Currency s, zv::Currency t, double d, const QString& campo38);
    // The outgoing's values checked before the transaction (zv::Erro naming the field, nothing
    // written): every number finite and within the limits; quantities above zero and prices,
    // amounts and commissions not negative (no kind of this screen takes goods back in); texts
    // within their columns; the lines' gross amounts adding up to the subtotal (a cent of rounding
    // per line, as the screen's running sum rounds); and, for a sale with its payment, every means
    // of payment not negative, each list adding up to its part and the parts to the total charged.
    static void verificaValores(const TDadosSaida& dados);
    // The item rows of the lines: prices (surcharge, discount spread with the rounding difference on
    // the first line), costs and the with-invoice stock flag.
    static QList<TItemVenda> itens(const TDadosSaida& dados);
};

} // namespace zv::vendas
