#pragma once

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class TGrupoOpcoes;

namespace zv::cadprodutos {

// The controls of the print page (the report and its filter and options). The screen inherits
// them: the screen's set-up and the tests read them by name.
struct ControlesImpressao {
    TGrupoOpcoes *RGPTipo = nullptr, *RGPImprimir = nullptr, *RgOrdenar = nullptr, *RgAtacadoVarejo = nullptr;
    QLabel *Label15 = nullptr, *LblDtImpressa = nullptr, *LblAumento = nullptr, *LblTpItem2 = nullptr, *A = nullptr;
    QComboBox *CBGrupo1 = nullptr, *CBxTpItem2 = nullptr;
    QLineEdit *EdtCdFAb = nullptr, *EdtAumento = nullptr;
    QCheckBox *CkbPreco = nullptr, *CkbServicos = nullptr, *CkbIAtivos = nullptr, *CkbFornecedor = nullptr,
              *CkbComplemento = nullptr, *CkbPeso = nullptr, *ckbVarejoDifAtacado = nullptr, *CBXEstoque = nullptr,
              *CBXEstoquePositivo = nullptr, *CheckBox1 = nullptr, *CkbExcel = nullptr, *CkbLayout = nullptr,
              *CkbPagina = nullptr, *ckbImprimirItens = nullptr, *CbxTabelaPrecoExcel = nullptr;
    QGroupBox* GroupBox8 = nullptr;
    QDateEdit *Data1 = nullptr, *Data2 = nullptr, *DtInventario = nullptr;
    QProgressBar* pbInventarioExcel = nullptr;
};

} // namespace zv::cadprodutos
