#pragma once
#include "products/tela/paginas/PaginaProduto.h"

namespace zv::cadprodutos {

// The page "Info. Tributárias de Venda" (TabSheetInfoTributaria): rate code, tax situation, the
// switch between product and service, substitution and IPI fields, the NCM look-up and the
// medicine fields.
class PaginaTributos : public PaginaProduto {
public:
    explicit PaginaTributos(TFrmCdProduto& tela)
        : PaginaProduto(tela, "TabSheetInfoTributaria")
    {
    }
    void monta() override;
    void liga() override;
    bool saida(QObject* alvo) override;

    void CbxTributacaoChange();
    // Switches the screen between product and service by the rate code's kind.
    void AlternaProdutoServico();
    void CbxSTChange();
    void CbxTributacaoIPIChange();
    void CbxSitIPIChange();
    // Exits of the page's edits (and of the substitution rate of the price page).
    void Edt_IcmsSubExit();
    void EdtMercosulExit();
    void edtPrecoMaxConsumidorExit();
    void EdtAnvisaExit();
    // Refuses an FCI control code typed only in part; false when the focus went back to the field.
    bool edtCdControleFCIExit();
    // "*" in EdtMercosul: the classification dialog of a service or of goods, then the NCM look-up.
    void EdtMercosulKeyPress();
    void TabSheetInfoTributariaEnter();
    // "Visualizar impostos federais": the federal-tax detail of the shown prices.
    void btnImpFederaisClick();
    // Opens the classification look-up of a service (true) or of goods (false) and writes the picked
    // row into edtcdclass and EdtMercosul (for goods also the PIS/COFINS rates and situation).
    // Giving up keeps the classification the product had.
    void AbreClassificacao(bool servico);
};

} // namespace zv::cadprodutos
