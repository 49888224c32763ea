#pragma once
#include "sales/impressao/ComprovanteSaida.h"

#include <QSqlDatabase>

// The reads of the 40-column slips, values bound.
namespace zv::vendas::impressao::loja {

// The launch's items (not cancelled) by product name, with the person and salesman of the first row.
struct ItensLancamento {
    QList<ItemComprovante> itens;
    int cdPessoa = 0;
    int cdComissao = 0;
};
ItensLancamento itens(const QSqlDatabase& db, const QString& lancamento, const QString& status);

// The customer's name, address and pre-sale note; empty texts where a row is missing.
PessoaComprovante cliente(const QSqlDatabase& db, int cdPessoa);
// The supplier's name and address (Fornecedor row required, as on a supplier return).
PessoaComprovante fornecedor(const QSqlDatabase& db, int cdPessoa);
// Pessoa.nmPessoa, empty when there is none.
QString nomePessoa(const QSqlDatabase& db, int cdPessoa);

// The launch's unpaid instalments of the customer, by due date: the value is the bare amount for
// a card launch (cdConvenio above 0), otherwise with its surcharge and discount.
QList<ParcelaComprovante> parcelasAbertas(const QSqlDatabase& db, int cdPessoa, const QString& lancamento);

} // namespace zv::vendas::impressao::loja
