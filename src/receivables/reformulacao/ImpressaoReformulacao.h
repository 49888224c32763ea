#pragma once
#include <QSqlDatabase>
#include <QString>

namespace zv::vendas {
class TfrmRelPedidos;
}

namespace zv::receber::reformulacao {

// Fills the sales order print with a credit order as it stands after a reformulation: the order
// number, its items, the customer block (CPF and RG of a natural person, CNPJ and state
// registration of a legal one), the salesman, the collection type, the payment lines of its cash
// rows, the first six instalments and the mark "Reformulação".
void preencheReformulado(zv::vendas::TfrmRelPedidos& rel, const QSqlDatabase& db, const QString& dsLancamento,
                         int cdCliente);

} // namespace zv::receber::reformulacao
