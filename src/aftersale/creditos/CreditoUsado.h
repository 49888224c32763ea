#pragma once
#include "domain/documentos/DAOParcela.h"

#include <QList>
#include <QString>
#include <QStringList>

// How a refusal names what a spent credit or a paid instalment is tied to.
namespace zv::posvenda {

// The numbers as texts, in the list's order.
QStringList numerosDe(const QList<int>& lista);
// ", recibo 7" or ", recibos 7, 9" (the noun's plural with an "s"); empty for an empty list.
QString listaNomeada(const QString& nome, const QStringList& itens);
// One line per instalment of a credit with something spent, each opened by "\r": "Crédito de 30,00
// (documento 55-C), usado 10,00, recibo 7, venda V55", each launch that spent it named by its kind
// ("vendas V55, V56, entrada 120": goods entries apart from sales).
QString linhasCreditoUsado(const QList<TDAOParcela::CreditoUsado>& usados);

} // namespace zv::posvenda
