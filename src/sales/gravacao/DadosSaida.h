#pragma once
#include "frame/data/LogEventos.h"
#include "platform/core/Currency.h"
#include "sales/saida/ItensSaida.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace zv::vendas {

class TPagamentoComposto;

// Everything the save of an outgoing reads, taken from the sale screen and the login copies before
// the save begins, so the save itself is widget-free.
struct TDadosSaida {
    int tipo = 1;                     // RgTipo index 0 to 7
    bool devolucaoComNota = false;    // kind 7 with ckbDevolucao ticked
    QString lanctoTela;               // EdtLancto: the pre-sale number for kind 0
    QString cdCliente;                // EdtCdCliente
    int cdVendedor = 0;               // CbxCdNome
    QString subTotal;                 // EdtSubTotal (S)
    QString total;                    // EdtTotal (T)
    QString desconto;                 // EdtDesconto (d, percent; negative: a surcharge)
    std::optional<QDate> dataTela;    // DtLancto when that picker is enabled
    QString motivo;                   // the observation asked for kinds 2 to 6
    bool temDialogoPagamento = false; // the payment dialog exists (sale kinds)
    QString observacaoPagamento;      // its EdtObservacao
    std::optional<TLogEvento> logEvento; // the supervisor's discount authorisation, if any
    const TPagamentoComposto* pagamento = nullptr; // kinds 0 and 1; null: no composite payment
    QList<LinhaSaida> linhas;         // the grid's lines, up to the first without a code
    double custoFixoVariavel = 0;

    // Login copies.
    QString ramoAtividade;                   // line of business ("D" veterinary)
    QString padraoComissao;                  // commission basis: "0" or empty by group, else by manufacturer
    QString usoCreditoVenda;                  // use of customer credit at the sale ("S" automatic, "D"/"N" selective)
    QString ocultaDescontoDanfe;                  // "0" keeps the discount in the launch, else spreads it into the items
    int cdUsuario = 0;
    QString turno;
    QDate dataTrabalho;               // the server's date read at start-up

    // Shows the launch number taken inside the transaction (EdtLancto); may be empty.
    std::function<void(const QString&)> mostraNumero;
};

// What a committed save wrote.
struct TSaidaSalva {
    QString dsLancamento;
    QString dsStatus;
    QDate dtEmissao;
    int nrParcelas = 0;      // n of the instalment documents (Lancto.nrParcelas)
    int nrRecibo = 0;        // the at-sight receipt, 0 when none
    double vlComissao = 0;
    QString opcao;           // the payment option used for the commission rates
};

} // namespace zv::vendas
