#pragma once

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QStandardItemModel;
class QTableView;
class QTableWidget;
class TGrupoOpcoes;

namespace zv::precos {

// The controls of the label screen's pages, in plain structs the screen inherits: the pages, the
// screen and the tests reach a control by its name, and every control keeps it as objectName.

// Page 1 "&Direto Para Impressora" (TabSheet1).
struct ControlesDireto {
    TGrupoOpcoes* RgOpcoesDireto = nullptr;
    QLabel* LblDireto = nullptr;
    QComboBox* CbxCodigoDireto = nullptr;
    QComboBox* CbxNomeDireto = nullptr;
    QLineEdit* EdtQtdLinhas = nullptr;
};

// Page 2 "&Específicas" (TabSheet2).
struct ControlesEspecificas {
    TGrupoOpcoes* RgPesquisa = nullptr;
    QLineEdit* EdtPesquisa = nullptr;
    QCheckBox* ChkAtivos = nullptr;
    QTableView* DBGrid1 = nullptr;
    QStandardItemModel* ModeloPesquisa = nullptr;
    QLabel* LblListados = nullptr;
    QLineEdit* EdtQtdEtiquetas = nullptr;
    QTableWidget* SgDados = nullptr;
    TGrupoOpcoes* RgTipoEtiqueta = nullptr;
};

// Page 3 "&Gera Arquivo Texto" (TabSheet3).
struct ControlesSelecao {
    TGrupoOpcoes* RgOpcoes = nullptr;
    TGrupoOpcoes* RgFiltrar = nullptr;
    QLineEdit* EdtCodigo = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QCheckBox *ChkPequenas = nullptr, *ChkImprimePreco = nullptr, *ChkPrecoPromocao = nullptr, *ChkSomentePromocao = nullptr,
              *ChkFisica = nullptr, *ChkJuridica = nullptr, *ChkAlterados = nullptr;
    QDateEdit* DtInicio = nullptr;
    QDateEdit* DtFim = nullptr;
    QLabel* LblA = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QAction* Prateleira1 = nullptr;
};

// Page 4 "&Arquivo Gerado" (TabSheet4).
struct ControlesArquivo {
    QPlainTextEdit* Editor = nullptr;
};

} // namespace zv::precos
