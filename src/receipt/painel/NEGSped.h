#pragma once
// The PIS/COFINS situation code (CST) and credit rates proposed for a received item, from the
// store's tax regime, the item's ICMS CST, its CFOP and the product's NCM.
#include <QString>

class TNEGSped {
public:
    TNEGSped() = delete;

    // The CST proposed for an incoming item; sets both rates (1,65 and 7,6 for a credit, else 0).
    // `comercializacaoConsumo` and `cdproduto` do not change the proposal.
    static QString retornarCstPisCofinsEntrada(const QString& tipo_Fiscal, const QString& CstIcms, const QString& CFOP,
                                               const QString& comercializacaoConsumo, double& aliquotaPis,
                                               double& aliquotaCofins, int cdproduto, const QString& NCM);
    // The CST from the PIS CST of the product's fiscal classification.
    static QString regraPadrao(int cdproduto, double& aliquotaPis, double& aliquotaCofins);
    // The same from the classification's PIS CST text (empty: none).
    static QString regraPadraoDoCst(const QString& cstPisNcm, double& aliquotaPis, double& aliquotaCofins);
    // Both rates 0 for a CST from 70 to 75.
    static void setAliquotasEntrada(const QString& cst, double& aliquotaPis, double& aliquotaCofins);
};
