#pragma once
#include "platform/core/Currency.h"

#include <QSqlDatabase>
#include <QString>

// SQL pieces the commission queries share: one text for both engines, no value pasted in.
namespace zv::pagar {

// The "dd-mm-yy" text of a date column (null stays null).
QString sqlDataCurta(const QString& coluna);
// Leaves out the sales made from a workshop order (a launch named by an order with an object).
QString sqlSemVendaOficina(const QString& aliasLancto = QStringLiteral("L"));
// The service value S of a launch (correlated on the launch's alias): with `filtraServico` (the
// setting filtraComissaoServico), the sum of nrQtd × vlUnitario of its items not cancelled whose
// product's tax code is flagged "S" in Aliquotas; otherwise 0.
QString sqlValorServico(bool filtraServico, const QString& aliasLancto = QStringLiteral("L"));
// The customer's city from one of its address rows; null when it has none (the list keeps the
// customer and shows it once).
QString sqlCidade(const QString& aliasPessoa = QStringLiteral("P"));
// A divisor that is null when it is zero or null, so the division gives null (no commission)
// rather than failing or dividing by a stand-in; a floating-point number otherwise, so that two
// whole amounts never divide as integers.
QString sqlDivisor(const QString& expressao);

// The same service value for one launch, as the database function of that name answered it.
zv::Currency getValorServico(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa,
                             const QString& dsStatus);

} // namespace zv::pagar
