#pragma once

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace zv::precos {

// The controls of the price-table screen's pages, in plain structs the screen inherits: the pages,
// the screen and the tests reach a control by its name, and every control keeps it as objectName.

// Page "Consulta em &Lista" (tsLista).
struct ControlesListaTabelaPreco {
    QComboBox* cbxFiltrarPor = nullptr;
    QLineEdit* edtFiltro = nullptr;
    QTableWidget* sgTabelas = nullptr;
    QLineEdit* edtFiltroItens = nullptr;
    QTableWidget* sgItensLista = nullptr;
};

// Page "&Dados" (tsDados): the table shown or edited with its products.
struct ControlesDadosTabelaPreco {
    QLineEdit* edtCodigo = nullptr;
    QLineEdit* edtNome = nullptr;
    QCheckBox* chkAtivo = nullptr;
    QLineEdit* edtCdProduto = nullptr;
    QLineEdit* edtDescricao = nullptr;
    QLineEdit* edtVarejoAtual = nullptr;
    QLineEdit* edtAtacadoAtual = nullptr;
    QLineEdit* edtNovoVarejo = nullptr;
    QLineEdit* edtNovoAtacado = nullptr;
    QPushButton* btnAdicionar = nullptr;
    QComboBox* cbxTipoPercentual = nullptr;
    QLineEdit* edtPercentual = nullptr;
    QPushButton* btnCalcular = nullptr;
    QPushButton* btnImportar = nullptr;
    QTableWidget* sgItens = nullptr;
    QLabel* lblTotalItens = nullptr;
};

// The button column beside the pages.
struct ControlesBotoesTabelaPreco {
    QPushButton* btnPrimeiro = nullptr;
    QPushButton* btnAnterior = nullptr;
    QPushButton* btnProximo = nullptr;
    QPushButton* btnUltimo = nullptr;
    QPushButton* btnNovo = nullptr;
    QPushButton* btnAlterar = nullptr;
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnCancelar = nullptr;
    QPushButton* btnExcluir = nullptr;
    QPushButton* btnSair = nullptr;
};

} // namespace zv::precos
