#pragma once
#include "frame/store/ConsultaPreparada.h"
#include "payables/comissao/ChavesComissao.h"

#include <QDate>
#include <QString>
#include <array>

// The queries of the commission screen's group page (commissions stored on the sale from the
// product groups' rates), widget-free: the page's choices in, a bound statement out.
namespace zv::pagar {

struct FiltroComissaoGrupo {
    bool oficina = false;           // workshop orders instead of sales
    bool porRecebimento = false;    // by the instalments paid instead of by the sale
    bool requisitante = false;      // workshop: requester (parts) instead of mechanic (services)
    bool primeiraFormaPagamento = false; // the payment-form filter on its first item
    int ordem = 0;                  // "Vencimento", "Cliente", "Emissão", "Documento"
    int cdComissao = 0;             // the chosen person; 0 for every salesperson
    QDate inicio;
    QDate fim;
    QString descontoOs;             // the configuration's DescontoOs (login copy)
    ChavesComissao chaves;
};

// By sale: one row per sale with a sale cash row in the period; its base and the stored
// commission as a rate of the sale's net value applied to it (none for a zero net value).
ConsultaPreparada consultaComissaoPorVenda(const FiltroComissaoGrupo& f);
// By receipt: one row per instalment paid in the period with the stored commission prorated by
// its share of the sale (none for a zero or null base).
ConsultaPreparada consultaComissaoPorRecebimento(const FiltroComissaoGrupo& f);
// Workshop: the items of the orders delivered in the period, by order and commission.
ConsultaPreparada consultaComissaoOficina(const FiltroComissaoGrupo& f);
// By receipt: the amounts received and their commissions per product group and payment form.
ConsultaPreparada consultaComissaoFormaPagamento(const FiltroComissaoGrupo& f);
// The returns of the period, each valued at the average of its groups' three rates.
ConsultaPreparada consultaDevolucoesGrupo(const FiltroComissaoGrupo& f);
// One row per salesperson: sales, returns, difference and commission after returns.
ConsultaPreparada consultaResumoComissaoGrupo(const FiltroComissaoGrupo& f);
// The statement's three sections (sales at sight, sales on credit, receipts of sales on credit):
// the sum per means of payment.
std::array<ConsultaPreparada, 3> consultasExtratoComissao(const FiltroComissaoGrupo& f);

} // namespace zv::pagar
