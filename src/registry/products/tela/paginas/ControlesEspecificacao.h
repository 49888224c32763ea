#pragma once

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class TGrupoOpcoes;

namespace zv::cadprodutos {

// The controls of the page "Especificações": the product's headings, the additional codes, the
// details text, the validity and the health-plan codes. The screen inherits them: the load, the
// save and the other pages read them by name.
struct ControlesEspecificacao {
    QTableWidget* SgCodigos = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QDateEdit* DtCadastro = nullptr;
    QLineEdit *edtGeap = nullptr, *edtSUS = nullptr, *edtUnimed = nullptr, *edtSimpro = nullptr, *edtSaoLucas = nullptr,
              *EdtCodigoMS = nullptr, *EdtAnvisa = nullptr, *edtANP = nullptr, *edtDiasValidade = nullptr,
              *EdtPedidoEspecifc = nullptr, *EdtEstoqueEspecifc = nullptr;
    QCheckBox *chkAnvisa = nullptr, *cbxPesoVariado = nullptr;
    TGrupoOpcoes* RgImpressoraComanda = nullptr;
    QLabel *LblProduto = nullptr, *LblRefer = nullptr, *LblCdBarras = nullptr, *LblUnd = nullptr, *LblForn = nullptr,
           *LblFab = nullptr, *LblCod = nullptr, *LblAlterou = nullptr, *lbGeap = nullptr, *lbSus = nullptr,
           *lbUnimed = nullptr, *LblUnidade = nullptr, *lbSimpro = nullptr, *lbSaoLucas = nullptr, *lblCodigoMS = nullptr,
           *Label96 = nullptr;
    QPushButton* SpdBProdutoTipCli = nullptr;
};

} // namespace zv::cadprodutos
