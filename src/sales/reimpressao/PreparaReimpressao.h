#pragma once
#include "sales/impressao/ComprovanteSaida.h"
#include "sales/reimpressao/ConsultasReimpressao.h"

#include <QSqlDatabase>
#include <functional>

namespace zv::vendas {
class TfrmRelOrcamentos;
class TfrmRelPedidos;
}

// What the reprint prints, without the screen: the 40-column order slip and the two 80-column
// reports filled for a number.
namespace zv::vendas::reimpressao {

// The payment lines of the 40-column order reprint from the launch's cash rows; after a
// "Vend Prazo" row the open instalments follow.
QStringList linhasPagamento(const QList<PagamentoCaixa>& caixa, const QList<impressao::ParcelaComprovante>& parcelas);

// The 40-column reprint of an order; empty when the order has no printable item.
QStringList comprovantePedido(const QSqlDatabase& db, const QString& lancamento);

// The questions the 80-column quote print asks ("Imprimir o campo OBSERVAÇÃO?").
using Pergunta = std::function<bool(const QString&)>;

// Fills the quote or pre-sale report: the reprint columns, the sheet, the title by dsImpresso,
// the customer, observation and professional lines; unless the laser or USB printer setting says
// "S" (comprovanteLaser80) it prints in text mode through the counter printer. Throws zv::Erro when
// the number has no row.
void preparaOrcamento(TfrmRelOrcamentos& r, const QSqlDatabase& db, int nrOrcamento, bool meiaFolha, const Pergunta& pergunta);

// Fills the order report: number, reprint mark, title by status, customer, salesman, payment
// amounts (cash and post-dated cheques summed in one label) and the first twelve open instalments.
// Answers false when the order has no printable item.
bool preparaPedido(TfrmRelPedidos& r, const QSqlDatabase& db, const QString& lancamento, bool meiaFolha);

} // namespace zv::vendas::reimpressao
