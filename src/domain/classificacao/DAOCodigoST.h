#pragma once
#include <QSqlDatabase>
#include <QVariant>

// Writes of the tax situation codes (CodigoST). Each joins the transaction open on `db` (the
// caller's unit of work), or runs in one of its own.
namespace TDAOCodigoST {

// The simplified regime's credit rate, on every code that grants the credit (CSOSN ending in 101,
// 201, 500 or 900).
void defineAliquotaCreditoSimples(const QSqlDatabase& db, const QVariant& aliquota);

} // namespace TDAOCodigoST
