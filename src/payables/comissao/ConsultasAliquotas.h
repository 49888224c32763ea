#pragma once
#include "frame/store/ConsultaPreparada.h"

#include <QDate>
#include <QString>
#include <optional>

// The statements of the commission pages that take the rate from a registry at print time
// (manufacturer, customer, salesperson, professional, subgroup): widget-free, every value bound.
// Each answers a ConsultaPreparada with the page's values already bound; the screen hands it to
// the report form's query. Column names are those the commission report forms read (Código, Nome,
// dsDocumento, dtVencimento, dtData, dtPagamento, dsObservacao, cdComissao, vlValor, Comissao, …).
namespace zv::pagar::aliquotas {

// The choices of one print.
struct FiltroAliquotas {
    QDate inicio;
    QDate fim;
    int codigo = 0;              // the chosen salesperson (or professional); 0: everyone
    int ordem = 0;               // the page's "Ordernar por" item
    bool mantemOficina = false;  // installation keeps workshop-order sales in the lists
};

// Page 2, by manufacturer: the salesperson's sales items (not cancelled) per manufacturer, sale and
// cash effective date, at the manufacturer's rate. Order items: "Nenhum", "Fornecedor", "Emissão",
// "Documento".
ConsultaPreparada fabricante(const FiltroAliquotas& f);
// Page 2's returns: the salesperson's returned items (not cancelled) per manufacturer and return.
ConsultaPreparada fabricanteDevolucoes(const FiltroAliquotas& f);

// Page 3, by customer: one row per sale and sale cash date, at the customer's rate. Order items:
// "Vencimento", "Cliente", "Emissão".
ConsultaPreparada cliente(const FiltroAliquotas& f);
// Page 3's returns with their stored commission; the customer's city from one address row.
ConsultaPreparada clienteDevolucoes(const FiltroAliquotas& f);
// Page 3 on the customer portfolio switch: sales to the salesperson's portfolio customers, whoever sold.
ConsultaPreparada carteiraCliente(const FiltroAliquotas& f);
ConsultaPreparada carteiraClienteDevolucoes(const FiltroAliquotas& f);

// Page 4, detailed: one row per sale with a cash row, at each sale's salesperson's own rate, or, over
// the customer portfolio (`taxaCarteira` given), at the chosen salesperson's rate (bound, two
// decimals). Comissao leaves the surcharge out. Order items: "Vencimento", "Cliente", "Emissão",
// "Documento".
ConsultaPreparada vendedor(const FiltroAliquotas& f, std::optional<double> taxaCarteira);
ConsultaPreparada vendedorDevolucoes(const FiltroAliquotas& f, std::optional<double> taxaCarteira);
// Page 4, summary: per salesperson the net value of the sales with a cash row (cdComissao, nmPessoa,
// vlValor), by name.
ConsultaPreparada resumoVendedor(const FiltroAliquotas& f);
// Page 4, per-group layout: per salesperson and product group, the value of the items not cancelled
// (cdComissao, nmPessoa, nmGrupo, cdGrupo, vlvalor).
ConsultaPreparada resumoVendedorGrupo(const FiltroAliquotas& f);

// Page 5: printed orders of the period with a registered professional, at the professional's rate,
// by professional's name and date (codVendedor, vendedor: the professional).
ConsultaPreparada profissional(const FiltroAliquotas& f);

// Page 6: per sale and subgroup, the items' value at the subgroup's rate; the sale counts when its
// last cash row is a sale row of the period. `subGrupo` 0: every subgroup. Order items: "Cliente",
// "Emissão".
ConsultaPreparada subGrupo(const FiltroAliquotas& f, int subGrupo);

// "dd-mm-yy" of a date expression (the effective date as the lists show it).
QString dataCurta(const QString& data);

} // namespace zv::pagar::aliquotas
