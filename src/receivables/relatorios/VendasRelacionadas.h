#pragma once
#include "receivables/relatorios/ConsultaRelReceber.h"

#include <QStringList>

// The items sold in listed launches, for the movement report: what the receivables list
// ("Imprimir as vendas relacionadas...") and the customer-credit consultation hand it.
namespace zv::receber {

// The items (not cancelled) of the given launches of one person, among sales, orders and outgoing
// invoices ("E", "X", "F") not cancelled, with their documents, products and customer; by launch,
// issue date and customer name. `cartao`: the person is the card of the documents (cdConvenio),
// otherwise their customer. Every launch is a bound value; an empty list gives no row.
SqlRelatorio montaConsultaVendasRelacionadas(const QStringList& lancamentos, int cdPessoa, bool cartao);

} // namespace zv::receber
