#pragma once
#include <QString>
#include <QStringList>

class QWidget;

// The prints of the customer credit consultation, each previewed and freed: the customer's
// receivables or store-credit report, the items sold in the listed launches and the receipt of
// chosen instalments. Without rows each says "Não existem dados para o relatório!" and answers false.
namespace zv::receber {

// The receivables report of kind "2": with `limiteCredito` the documents other than store credit
// ("Relatório de Contas a Receber"), otherwise the store credits ("Relatório de Créditos").
bool imprimeReceberCliente(int cliente, bool limiteCredito);
// The movement report over the items of `lancamentos` (bound), titled "Cliente :" + `nome`.
bool imprimeItensVendidos(QWidget* pai, int cliente, const QString& nome, const QStringList& lancamentos);
// The receipt of the customer's open instalments of `documentos` (all of them when empty).
bool imprimeReciboParcelas(QWidget* pai, int cliente, const QString& nome, const QStringList& documentos);

} // namespace zv::receber
