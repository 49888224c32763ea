#pragma once
#include "platform/core/Currency.h"

#include <QDateTime>

namespace zv::vendas {

// The sales-release procedures, as the customer credit rules of the sale read them:
//   01 the customer's credit limit (Cliente.dsLimCredito);
//   02 the open balance of his receivable installments due up to the date (documents of a
//      receivable cost centre, neither cancelled, nor store credit "Y", nor owed by a card);
//   03 his received cheques still to be cleared ("A");
//   04 his returned cheques not paid ("D" with dsSitCheque "N").
zv::Currency limiteCredito(int cliente);
zv::Currency saldoParcelas(const QDateTime& ate, int cliente);
zv::Currency chequesPreDatados(int cliente);
zv::Currency chequesDevolvidos(int cliente);

// Registers the four bodies with the data module (SP_LIBERACAOVENDAS01 to 04), once.
void registraProcedimentosLiberacao();

} // namespace zv::vendas
