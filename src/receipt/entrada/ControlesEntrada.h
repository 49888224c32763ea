#pragma once
// The controls of the goods-receipt screen's pages. Each page builds its own (monta) and keeps its
// handlers; the screen inherits the structs, so the other pages, the parts that drive the screen
// (the XML import, the supplier-code form, the payment form) and the tests reach a control by its
// name, and every control keeps that name as its objectName.

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace zv::recebimento {

// "Dados da nota": kind, CFOP, model, series, emission, the invoice's tax and total fields, freight.
struct ControlesCabecalho {
    QComboBox* CbxTipo = nullptr;
    QLineEdit *EdtCfop = nullptr, *EdtModelo = nullptr, *EdtSerie = nullptr;
    QDateEdit* DtEmissao = nullptr;
    QLineEdit *EdtBaseCalculoIcms = nullptr, *EdtValorIcms = nullptr, *EdtBaseCalcIcmsSub = nullptr, *EdtIcmsSub = nullptr,
              *EdtTotalProdutos = nullptr, *EdtDespesasAcessorias = nullptr, *EdtTotalIpi = nullptr, *EdtSeguro = nullptr;
    QComboBox* RgFrete = nullptr;
    QLineEdit *EdtVlFrete = nullptr, *EdtVlFreteCon = nullptr;
    QCheckBox *CheckBox1 = nullptr, *ChkEstoque = nullptr, *chkNotaDePedido = nullptr;
    QLineEdit* EdtChave = nullptr;
    QLabel *Lblitens = nullptr, *LblPedCompra = nullptr;
    QLabel* StaticText7 = nullptr; // "Desconto (%)" or "Desconto R$"
    QLabel* Label42 = nullptr;     // nature of the operation of the CFOP picked in the CFOP look-up
    QPushButton *BtnIteLote = nullptr, *SBF5 = nullptr;
    QPushButton* Button2 = nullptr; // "xml": the supplier NF-e import (GanchosEntrada::botaoXml)
    QLineEdit* EdtPedido = nullptr; // hidden purchase-order reference, emptied when the person changes
    // The surcharge (%) the supplier's NF-e bills are raised by; shown only where the installation
    // offers it (AcrescimoNaEntrada), hidden and worth nothing elsewhere.
    QLineEdit* edtAcrescimo = nullptr;
};

// "Item" and "Custos e preços do item": the item being typed, its taxes, costs and new prices.
struct ControlesItem {
    QLineEdit *EdtCodigo = nullptr, *EdtQtdNota = nullptr;
    QComboBox *CbxUnidadeCompra = nullptr, *CbxUnidade = nullptr;
    QLineEdit *EdtQtdEmbalagem = nullptr, *EdtPrecoEmbalagem = nullptr, *EdtPCompra = nullptr, *EdtDesc_Item = nullptr;
    QLabel* LblDescItem = nullptr; // "Descto %" or "Descto R$"
    QLineEdit *EdtAliquotaIcms = nullptr, *EdtReducaoIcms = nullptr, *EdtBCIcmsProduto = nullptr, *edtIcmsDebito = nullptr,
              *EdtCST = nullptr, *EdtAliquotaIpi = nullptr, *EdtIpi = nullptr, *EdtBCIPI = nullptr, *EdtCSTIPI = nullptr;
    QLineEdit* EdtBCST = nullptr;         // ICMS ST base of the item
    QLineEdit* EdtAliquotaST = nullptr;   // ICMS ST rate
    QLineEdit* EdtValorICMSST = nullptr;  // ICMS ST value (as the invoice states it)
    QLineEdit* EdtRedBCST = nullptr;      // ICMS ST base reduction
    QLineEdit* EdtIcmsSub_Prod = nullptr; // MVA of the ICMS ST ("MVA ST %"), proposed from the product's MVASTRET
    QLineEdit* edtMVAXML = nullptr;       // MVA read from the supplier's XML
    QLineEdit* edtIcmsST = nullptr;       // hidden: the row's ST value kept as loaded
    QLineEdit *EdtFrete = nullptr, *EdtDespesasItem = nullptr, *EdtSeguroItem = nullptr;
    QLineEdit *EdtMargem = nullptr, *EdtMargem_A = nullptr, *EdtMarkup = nullptr, *EdtMarkup_A = nullptr, *EdtPVenda = nullptr,
              *EdtPVenda_A = nullptr, *EdtCFOProduto = nullptr;
    QComboBox *cbxCST_PIS_COFINS = nullptr, *CbLote = nullptr;
    QDateEdit *DtValidadeLote = nullptr, *DtFabricacaoLote = nullptr;
    QLineEdit *EdtFCI = nullptr, *EdtANP = nullptr, *edtCEAN = nullptr, *edtCEANTrib = nullptr, *edtIcmsDeson = nullptr,
              *edtFCP = nullptr, *edtFCPST = nullptr, *edtFCPRet = nullptr;
    QLabel *lblCustoFinal = nullptr, *lblCustoFinal_A = nullptr, *LblAquisicao = nullptr;
    // The cost and price labels (hidden work labels where the panel shows no caption).
    QLabel *LblPCompDesc = nullptr, *LblUltCompra = nullptr, *LblIpi = nullptr, *LblIcms = nullptr, *LblIcmsSub = nullptr,
           *LblIcmsFrete = nullptr, *LblIcmsC01 = nullptr, *LblIcmsC02 = nullptr, *lblICMSC02_A = nullptr,
           *LblOutrosImpostos = nullptr, *LblOutrosImpostos01 = nullptr, *LblCustoFixo = nullptr, *LblCustoFixo01 = nullptr,
           *LblPrecoSugerido = nullptr, *LblPrecoSugerido_A = nullptr, *LblMarkup = nullptr, *LblTributacao = nullptr,
           *LblReducao = nullptr, *LblCompraIpi = nullptr, *LblFabricante = nullptr, *LblMV = nullptr, *LblMKV = nullptr,
           *LblMA = nullptr, *LblMKA = nullptr;
    QLineEdit *EdtPrecoOld = nullptr, *EdtPrecoOld_A = nullptr, *EdtPrecoCompraOld = nullptr, *EdtValorImposto = nullptr;
    QLineEdit* Edit1 = nullptr; // unit price per sale unit (hidden)
    QLineEdit *EdtvlPIS = nullptr, *EdtvlCOFINS = nullptr;
};

// The payment buttons the screen adds to the base's (the others are the base's own).
struct ControlesPagamento {
    QPushButton* BtnPIX = nullptr;
};

// Reopening a saved invoice or order by its number and person.
struct ControlesReabertura {
    QPushButton* BtnMdNovo = nullptr;
};

// The item grid's pop-up.
struct ControlesGrade {
    QMenu* popupGrid = nullptr;
    QAction *ExibirLotes1 = nullptr, *ExibirImpostos1 = nullptr;
};

} // namespace zv::recebimento
