#include "sales/pagamento/cheque/ChequesBaixa.h"

namespace zv::vendas {

ResultadoChequesBaixa cadastraChequesDaBaixa(QWidget*, const PedidoChequesBaixa&, const QSqlDatabase&) { return {}; }

} // namespace zv::vendas
