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

// The controls of the page "Composição de Preço": the acquisition cost, the taxes, the margins and markups of the retail and wholesale prices.
// The screen inherits them: the load, the save and the other pages read them by name.
struct ControlesPreco {
    QLineEdit *EdtValCompra, *EdtIpi, *EdtIcms, *Edt_IcmsSub, *EdtFrete, *EdtCustoFixo, *EdtCustoMedio,
        *EdtOutrosImpostos, *EdtValor, *edtValorNovo, *EdtVlatacado, *edtVlAtacadoNovo, *EdtMargem, *EdtMargem_A,
        *EdtMarkup, *EdtMarkup_A, *EdtMargemT, *edtPromocaoVarejo, *edtPromocaoAtacado, *EdtRedIcmComp,
        *EdtVlCustoAvulso, *EditRegimeTributario2, *Edit1, *Edit2;
    QLabel *LblAquisicao, *LblIcmsFrete, *LblIcms, *LblIpi, *LblCompraIpi, *LblFrete, *LblIcmsC01, *LblIcmsC02,
        *LblIcmsC02_A, *LblOutrosImpostos, *LblOutrosImpostos_A, *LblCustoFixo, *LblCustoFixo_A, *LblCustoFinal,
        *LblCustoFinal_A, *lblvIpiVarejo, *lblvIpiAtacado, *LblMargem, *LblMargem_A, *LblPrecoSugerido,
        *LblPrecoSugerido_A, *LblPrecoSugeridoT, *lblAliqDebPisCofins, *lblDebPisCofins, *lblDebPisCofins_A,
        *lblAliqDebIrCsll, *lblDebIrCsll, *lblDebIrCsll_A;
    QLabel *Label1, *Label4, *Label7, *Label16, *Label33, *Label34, *Label36, *Label37, *Label40, *Label41, *Label46,
        *Label55, *Label71, *Label72, *Label90, *Label91, *Label110, *Label111, *Label112, *Label113;
    QFrame *shpPrecoAlterado1, *shpPrecoAlterado2;
    QPushButton* btnImpFederais;
    // Price page controls: the sign of the ICMS credit ("( - )" or "(=)"), the substitution ICMS,
    // the PIS+COFINS credit, the IPI rate of the sale; the captions of the two MVA edits of the
    // tax page ("MVA" and "MVA%" with its icon).
    QLabel *Label28 = nullptr, *LblIcms_Sub = nullptr, *lblCredPisCofins = nullptr, *lblpIpi = nullptr,
           *lblMVAST = nullptr, *lblMVA = nullptr, *Image2 = nullptr;
};

} // namespace zv::cadprodutos
