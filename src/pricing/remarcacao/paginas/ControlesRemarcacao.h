#pragma once

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TGrupoOpcoes;

namespace zv::precos {

// The controls of the re-marking screen's pages, in plain structs the screen inherits: the pages,
// the screen and the tests reach a control by its name, and every control keeps it as objectName.

// Page "Remarcações realizadas" (tsRemarcacoes).
struct ControlesRemarcacoesFeitas {
    QDateEdit* dtpInicio = nullptr;
    QDateEdit* dtpFim = nullptr;
    QComboBox* cbxTipoFiltro = nullptr;
    QComboBox* cbxFiltro = nullptr;
    QTableWidget* sgRemarcacao = nullptr;
    QTableWidget* sgItemRemarcacao = nullptr;
};

// Page "Remarcação manual" (tsManual).
struct ControlesRemarcacaoManual {
    TGrupoOpcoes* rgPrecos = nullptr;
    TGrupoOpcoes* rgFiltro = nullptr;
    QLabel* lblFiltro = nullptr;
    QComboBox* cbxNome = nullptr;
    QLineEdit* edtCodigo = nullptr;
    QLineEdit* edtLancamento = nullptr;
    QComboBox* cbxTipoItem = nullptr;
    QPushButton* btnMontar = nullptr;
    QPushButton* btnRemarcar = nullptr;
    QCheckBox* chkTodos = nullptr;
    QTableWidget* SgDados = nullptr;
    QLabel* lblTotal = nullptr;
    QLabel* lblLegendaFigura = nullptr; // the mark's picture, shown with the legend
    QLabel* lblLegenda = nullptr;       // which prices a marked row puts into force
    QLabel* pnlMargemNegativa = nullptr;
    QPushButton* btnImprimirLista = nullptr;
};

} // namespace zv::precos
