#pragma once
#include "frame/forms/MdRel.h"

#include <QString>

namespace zv::cadprodutos {

// "Relação de NCM presentes nos produtos ativos": each NCM of an active product once per CEST,
// CSTs and rates, over the company header; "Listados ->" with the count.
class TFrmRelNcmCest : public TformMDRel3 {
    Q_OBJECT
public:
    explicit TFrmRelNcmCest(QWidget* parent = nullptr);

    // The report's statement (CST COFINS from dsCOFINS, CST PIS from dsPIS).
    static QString sql();
};

} // namespace zv::cadprodutos
