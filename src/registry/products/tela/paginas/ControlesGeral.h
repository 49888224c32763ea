#pragma once

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimer;

namespace zv::cadprodutos {

// The controls of the page "Geral": the product's identification, supplier, maker, group, stock quantities, weights, item type and picture.
// The screen inherits them: the load, the save and the other pages read them by name.
struct ControlesGeral {
    QLineEdit *EdtCodProd, *EdtDescricao, *EdtNotaFiscal, *EdtCodFabrica, *EdtcEAN, *EdtReferencia, *EdtCodigoDic,
        *EdtPrateleira, *EdtEmbalagem, *EdtCodPedidoOnline, *edtCdNutricionalBalanca, *CbxCdFornecedor, *CbxFornecedor,
        *Edt_Uf_Forneced, *EdtCdFabricante, *EdtCdGrupo, *CbGrupo, *EdtcdSubGrupo, *CmbSubGrupo, *EdtQtdMinima,
        *EdtQtdMaxima, *EdtQtdReal, *EdtQtdContabil, *EdtPeso, *EdtPesoBruto, *EdtFatorAtacarejo, *edtdsCaminho;
    QComboBox *EdtUnd, *CbxFabricante, *CBxTpItem, *CBxIndicProducao;
    QCheckBox *CkbAtivosD, *chkBxLotes, *CbxExcluirProdutoFidelidade, *chkbxVenderApp;
    QDateEdit *DtCompra;
    QPushButton *BtnFornecedor, *BtnFabricante, *BtnGrupo, *BtnSubGrupo, *BtnIteLote, *BtnFotos, *BtnExFotos,
        *spdbtnSyncProdutoFilial;
    QLabel *LblQtdREal, *LblQtdContabil, *Image1, *lblLoadingImage;
    QTimer* TimerLoadImagem;
};

} // namespace zv::cadprodutos
