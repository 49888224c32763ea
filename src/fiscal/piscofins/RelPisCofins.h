#pragma once
#include "fiscal/piscofins/ResumoPisCofins.h"
#include "frame/forms/MdRel.h"

#include <optional>

// The printed reports of the PIS and COFINS summary: the document list, the list grouped by
// fiscal classification and the consolidated summary by CST. The screen builds their data.
namespace zv::fiscal {

// "Relatório de Pis Cofins": one row per document with its PIS and COFINS (or its exempt and taxed
// amounts) and the summary of totalsLista(); the CFOP totals below when given.
class TFrmRelPisCofins2 : public TFrmMdRel {
    Q_OBJECT
public:
    TFrmRelPisCofins2(const zv::rel::Dados& lista, const QString& titulo, bool modoPisCofins, bool cancelados,
                      const std::optional<TotaisCfop>& cfop, QWidget* parent = nullptr);
};

// The list grouped by fiscal classification with its summary by PIS CST.
class TFrmRelPisCofins3 : public TFrmMdRel {
    Q_OBJECT
public:
    TFrmRelPisCofins3(const zv::rel::Dados& grupos, const QString& titulo, const QString& filtro, QWidget* parent = nullptr);
    // The CSTs the summary totals, with their captions.
    static const QList<std::pair<QString, QString>>& cstsResumo();
};

// "Resumo Consolidado por CST de PIS e COFINS": outputs and entries by CST, and the nine totals.
class TfrmRelTotalPorCST : public TformMDRel3 {
    Q_OBJECT
public:
    TfrmRelTotalPorCST(const zv::rel::Dados& csts, const TotaisPisCofins& totais, const QString& periodo,
                       QWidget* parent = nullptr);
};

} // namespace zv::fiscal
