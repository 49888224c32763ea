#pragma once
#include "platform/db/Consulta.h"
#include "platform/report/Relatorio.h"
#include "products/comum/FiltroListaProdutos.h"

#include <QWidget>

// "Relatório de Produtos": the product list as the list page selects it, every row (the page
// limit does not apply), grouped by subgroup unless the list was searched by shelf.
class TfrmRelProdutos2 : public QWidget {
    Q_OBJECT
public:
    // Runs the list statement of `filtro` with the print's row limit.
    explicit TfrmRelProdutos2(const zv::cadprodutos::FiltroListaProdutos& filtro, QWidget* parent = nullptr);

    // The row limit of the list when it is printed.
    static constexpr int LimiteImpressao = 999999;
    // Whether the filter searches by the shelf field (no grouping then).
    static bool porPrateleira(const zv::cadprodutos::FiltroListaProdutos& filtro);

    bool Preview();

    zv::rel::Relatorio QRRelProdutos;
    zv::rel::Elemento* QRLblEmpresa;
    zv::rel::Elemento* QRLblTitulo;
    zv::db::Consulta ADOQryConsulta;
};

namespace zv::cadprodutos {
// The list print's preview for the list's filter.
void imprimeListaProdutos(const FiltroListaProdutos& filtro);
} // namespace zv::cadprodutos
