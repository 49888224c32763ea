#pragma once
#include "frame/store/ConsultaPreparada.h"

#include <QDate>

namespace zv::relvendas {

// The card sales of a period, without the screen. A code of 0 or less applies no filter.
struct FiltroVendasCartao {
    QDate inicio, fim;
    int cdCartao = 0;   // the card brand (a person of kind "T")
    int cdVendedor = 0; // the salesman (cdComissao)
    int ordem = 0;      // 0 issue date, 1 number of installments, 2 payment type
};

// Report 1: the card sales one by one (CDCARTAO, NMCARTAO, DTEMISSAO, DSLANCAMENTO, VALOR,
// NRPARCELAS, TIPOPGTO, CDOPERADOR, NMOPERADOR), one row per launch and card cash value, launches
// with installments only.
ConsultaPreparada consultaVendasCartao(const FiltroVendasCartao& f);
// Report 2: per brand, payment type and number of installments (CDCARTAO, NMCARTAO, TIPOPGTO,
// NRPARCELAS, VALOR, PERCENTUAL): the percentage of the brand's total under the same conditions,
// so each brand's rows add up to 100.
ConsultaPreparada consultaCartaoPorBandeira(const FiltroVendasCartao& f);
// Report 3: per payment type and number of installments over all brands (TIPOPGTO, NRPARCELAS,
// VALOR, PERCENTUAL), the percentage of the total under the same conditions.
ConsultaPreparada consultaCartaoResumo(const FiltroVendasCartao& f);

} // namespace zv::relvendas
