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
    // An NCM number (or a service's municipal code) typed into the NCM field: its classification
    // row is looked up by that number and shown as the "*" look-up shows it.
    void NcmDigitado();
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
    // The NCM (goods) or municipal service code (a service) of a fiscal classification code in
    // EdtMercosul, with the federal deduction; reports a code the registry lacks.
    void VerificaNcm(const QString& codigo, const QString& regime);

    // Leaving a CFOP edit: a filled code missing from the CFOP table is reported and the field
    // takes the focus again.
    void CfopExit(QLineEdit* campo);
    // "*" in a CFOP edit: the CFOP look-up, whose pick fills that edit.
    void CfopPesquisa(QLineEdit* campo);
    // The first digit a CFOP edit's code must begin with (5, 6, 1, 2); 0 for another control.
    QChar primeiroDigitoCfop(const QLineEdit* campo) const;

private:
    // The CFOP look-up's caller (the CFOP edit it fills), made on first use.
    QObject* m_chamadorCfop = nullptr;
};

} // namespace zv::cadprodutos
