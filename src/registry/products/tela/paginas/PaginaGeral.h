#pragma once
#include "products/tela/paginas/PaginaProduto.h"

namespace zv::cadprodutos {

// The page "Geral" (TbSheetGeral).
class PaginaGeral : public PaginaProduto {
public:
    explicit PaginaGeral(TFrmCdProduto& tela)
        : PaginaProduto(tela, "TbSheetGeral")
    {
    }
    void monta() override;
    bool saida(QObject* alvo) override;

    // The supplier and maker name boxes changed by the user: the code (and the supplier's state)
    // of the supplier with that name; an empty name clears them.
    void CbxFornecedorChange();
    void CbxFabricanteChange();
    // Characters the description and the invoice name never take.
    static bool CaracterProibido(QChar tecla);
    void EdtDescricaoExit();
    void EdtNotaFiscalExit();
    // Warns about a 7-character barcode that is not a scale code and checks any other as a GTIN.
    void EdtCodFabricaExit();
    void EdtPesoExit();
    void EdtPesoBrutoExit();
    void EdtQtdMaximaExit();
    void EdtQtdMinimaExit();
    void EdtQtdRealExit();
    void EdtQtdContabilExit();
    void EdtFatorAtacarejoExit();
    // Key filters, look-up keys, exits and buttons of the code fields (wired by the screen after
    // every page's own wiring).
    void ligaCodigos();
    // Enter in a code edit (also run when the edit is left): looks the typed code up and fills the
    // name (the supplier also its state); a code that finds no row empties code and name. The
    // subgroup is looked up within the group and asks for the group first when it is empty.
    void CbxCdFornecedorEnter();
    void EdtCdFabricanteEnter();
    void EdtCdGrupoEnter();
    void EdtcdSubGrupoEnter();
    // "*" in a code edit, or its search button: the generic look-up, whose pick fills code and name.
    void BtnFornecedorClick();
    void BtnFabricanteClick();
    void BtnGrupoClick();
    void BtnSubGrupoClick();
    // Leaving the entry-unit barcode: a filled one must be a valid GTIN.
    void EdtcEANExit();
    // The branches that carry the product: the choice replaces filiaisProduto (written by the
    // save) and, when there is one, the product is active exactly when this store is among them.
    void spdbtnSyncProdutoFilialClick();
    // Leaving the group or subgroup code looks it up as Enter does.
    void EdtCdGrupoExit();
    void EdtcdSubGrupoExit();

    // The product picture: upload, removal, a picked file and the delayed load of the list's product.
    void BtnFotosClick();
    void BtnExFotosClick();
    void CarregarCanClose(const QString& arquivo);
    void TimerLoadImagemTimer();
    // The workstation's name as the picture file names take it (at most 16 characters).
    static QString NomeComputador();
    // Empties the picture and its path (no permission check).
    void limpaFoto();
    // "Pedido" of the pop-up menu: shows or hides the order quantity when the store hides it.
    void aaaa1Click();
    // "Lotes": the batch screen of the shown product; the product screen waits, disabled, until
    // it closes.
    void BtnIteLoteClick();
};

} // namespace zv::cadprodutos
