#pragma once
#include "domain/classificacao/Ncm.h"

#include <QList>
#include <QString>
#include <optional>

// Reads and writes of the fiscal classifications (ClFiscal).
class TDaoNcm {
public:
    TDaoNcm() = delete;

    // The classification with that NCM code (with its PIS CST and description and its CEST), or none.
    static std::optional<TNcm> GetNCM(const QString& ncm);
    // The classification with that internal code: code, NCM, description and burden; empty texts
    // and zeros when there is no such row.
    static TNcm GetNCM(int cdCodigo);
    // The NCM code of the product's classification, or empty.
    static QString getNCMProduto(int cdProduto);
    // The PIS CST (two characters) of the product's classification, or empty.
    static QString getCstPis(int cdProduto);
    // What follows the CST (from its third character) in the first classification with that PIS
    // CST, or empty.
    static QString getDescricaoCst(const QString& CST);
    // The same from the PIS situations (TB_PIS).
    static QString getDescricaoCst_PIS(const QString& CST);
    // Every classification used by at least one product, by NCM code (empty when none).
    static QList<TNcm> GetNCMsVinculadosAosProdutos();
    // Stores a new NCM with the tax burden, rates and PIS situation most classifications share,
    // under the next internal code; answers the stored row read back by its NCM code.
    static std::optional<TNcm> inserirNCM(const TNcm& ncm);
    // Stores the classification `ncm.codigo()`; the columns written depend on what the entity
    // carries (description, revenue nature code, PIS CST). dsPis/dsCofins are written as
    // "CST - description". Answers true when stored.
    static bool updateNcmAliquotaPisCofins(const TNcm& ncm);
};
