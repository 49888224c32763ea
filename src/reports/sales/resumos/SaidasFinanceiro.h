#pragma once
#include "frame/store/ConsultaPreparada.h"

#include <QDate>
#include <QString>

namespace zv::relvendas {

// The outgoing launches of a period checked against the receivables they made, without the
// screen: the three statements the complete movement report form prints.
struct FiltroSaidasFinanceiro {
    bool porFornecedor = false;
    int cdPessoa = 0;
    QDate inicio, fim;          // issue dates, both days inside
    QString lancamento;         // optional launch number
};

// Report 1: every outgoing launch with each of its installments of positive value.
ConsultaPreparada consultaSaidasComFinanceiro(const FiltroSaidasFinanceiro& f);
// Report 2: stand-alone sale-invoice launches (type 3, status "B") with their installments.
ConsultaPreparada consultaNfVendaAvulsa(const FiltroSaidasFinanceiro& f);
// Report 3: outgoing launches derived from another launch that have no installment, each with its
// own value as the installment value.
ConsultaPreparada consultaSaidasSemFinanceiro(const FiltroSaidasFinanceiro& f);

} // namespace zv::relvendas
