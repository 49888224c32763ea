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

// The controls of the page "Info. Tributárias de Venda": the fiscal classification, the PIS/COFINS debit, and the ICMS, IPI and medicine tabs.
// The screen inherits them: the load, the save and the other pages read them by name.
struct ControlesTributos {
    QLineEdit *edtcdclass, *EdtMercosul, *edtCest, *EditRegimeTributario, *Edit8, *Edit9, *Edit10, *Edit11,
        *edtAliqCredPisCofins, *EditDescricaoCST, *EdtValorImposto, *EdtReducao, *EdtMVAST, *EdtMVASTRET, *EdtCFOPD,
        *EdtCFOPF, *edtCFOPentradaD, *edtCFOPentradaF, *edtCdControleFCI, *EdtValorIPI, *edtPrecoMaxConsumidor,
        *Edit3, *Edit4;
    QComboBox *CbxTributacao, *CbxST, *CbxTributacaoIPI, *CbxSitIPI, *CbxReferenciaST, *CbxTpProduto;
    QCheckBox *CkbMVAST, *ckbFundoCombatePobreza;
    QPushButton* BtnNCM;
    QTabWidget* PgCtrolTributacao;
    QLabel *Label13, *Label38, *Label39;
    // The IPI situation's description.
    QLineEdit* EdtStIPI = nullptr;
};

} // namespace zv::cadprodutos
