#pragma once
#include "products/comum/OpcoesImpressao.h"
#include "products/tela/paginas/ControlesImpressao.h"
#include "products/tela/paginas/PaginaProduto.h"

namespace zv::db {
class Consulta;
}

namespace zv::cadprodutos {

// The print page of the product screen (on the base form's report page TBSheetMdCdRelatorio):
// the report chosen with its filter and options, handed to the reports as OpcoesImpressao, and
// the print button's dispatch. The reports themselves are in products/relatorios and
// products/inventario; the inventory's spreadsheet export is PaginaImpressaoRelatorios.cpp.
class PaginaImpressao : public PaginaProduto {
public:
    explicit PaginaImpressao(TFrmCdProduto& tela)
        : PaginaProduto(tela, "PnlImpressao")
    {
    }
    void monta() override;

    // The page's choices as the reports read them.
    OpcoesImpressao opcoesImpressao() const;
    // The print button: tag 19 "I", then the list print, the product details of the data page or the
    // report chosen on this page; the button is enabled again afterwards.
    void BtnMdImprimirClick();
    // The report chosen: which options it offers; the filter value is cleared.
    void RGPTipoClick();
    // The filter chosen: its caption and the list of its values ("name | code", "(TODOS)" last
    // and selected).
    void RGPImprimirClick();
    // The filter value chosen: its code into EdtCdFAb (cleared for "(TODOS)").
    void CBGrupo1Change();
    // The accounting layout: the page-2 start and the printed date only while it is ticked.
    void CkbLayoutClick();
    // The percentage rewritten with two decimals; empty reads 0.
    void EdtAumentoExit();

    // --- The reports (PaginaImpressaoRelatorios.cpp) ---
    void ImprimeTabelaPreco();
    void ImprimeValidade();
    // `legenda`: "Produtos Compostos" or "Produtos Fabricados".
    void ImprimeProdutosCompostos(const QString& legenda);
    void ImprimeInventario();
    // The same with the page's choices given: the accounting layout or the inventory list, to the
    // preview or, with the spreadsheet option, to ExportaConsultaExcel.
    void ImprimeInventario(const OpcoesImpressao& opcoes);
    // Writes the rows of a report query to a new .xlsx workbook, sheet "Inventario", and opens it
    // with the desktop; `layoutContabil` picks which column positions are quantities and prices.
    void ExportaConsultaExcel(zv::db::Consulta& consulta, bool layoutContabil);
};

} // namespace zv::cadprodutos
