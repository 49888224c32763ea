#pragma once
#include <QSqlDatabase>
#include <QString>

namespace zv::cadprodutos {

// The federal taxes of one product as the federal tax detail shows them: every field is the text
// of its box ("0,00" style). PIS and COFINS are credits on the purchase price and debits on the
// retail (V) and wholesale (A) prices; the rest of the federal share is the third debit row.
struct ImpostosFederais {
    // Credit block.
    QString aliqPisC = zero(), aliqCofinsC = zero(), pisCredito = zero(), cofinsCredito = zero();
    QString totalAliqCredito = zero(), totalCredito = zero();
    // Debit block.
    QString aliqPisD = zero(), aliqCofinsD = zero();
    QString pisDebitoV = zero(), pisDebitoA = zero(), cofinsDebitoV = zero(), cofinsDebitoA = zero();
    QString rotuloTerceiraLinha = QStringLiteral("Simples");
    QString aliqIRCSLL = zero(), irCsllV = zero(), irCsllA = zero();
    QString totalAliqFederal = zero(), totalFederalV = zero(), totalFederalA = zero();

    static QString zero() { return QStringLiteral("0,00"); }
};

// The PIS and COFINS rates ("0,00" texts) of the fiscal classification with key `cdNCM`; an empty
// or non-numeric key, or one without a row, gives "0,00" for both. Database errors throw.
struct AliquotasPisCofins {
    QString pis = ImpostosFederais::zero();
    QString cofins = ImpostosFederais::zero();
};
AliquotasPisCofins LeAliquotasPisCofins(const QSqlDatabase& db, const QString& cdNCM);

// Works the detail out for the tax regime ("N", "S", "R", "E"). `impFederais` is the product's
// federal-tax percentage on the sale. The value of a rate on a price is rounded to four decimals
// (ties to even) and shown with two; totals and the third row are taken from the values as shown.
// Under "S" (and an unknown letter) PIS and COFINS stay at zero and the third row, "Simples",
// carries the whole percentage; under "N" and "E" only the debits are taken; "R" takes the credits
// on the purchase price too.
ImpostosFederais CalculaImpostosFederais(const QString& regime, double impFederais, double precoVendaA,
                                         double precoVendaV, double precoCompra, const AliquotasPisCofins& aliquotas);

} // namespace zv::cadprodutos
