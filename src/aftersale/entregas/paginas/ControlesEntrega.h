#pragma once

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace zv::posvenda {

// The controls of the delivery screen's pages, in plain structs the screen inherits: the pages,
// the screen and the tests reach a control by its name, and every control keeps it as objectName.

// Page "Consulta em &Lista" (TabLista).
struct ControlesListaEntrega {
    QRadioButton* RbPedido = nullptr;
    QRadioButton* RbNota = nullptr;
    QComboBox* CbxCliente = nullptr;
    QComboBox* cbxEntrega = nullptr;
    QLineEdit* edtcdProduto = nullptr;
    QRadioButton* RbFaltando = nullptr;
    QRadioButton* RbEntregues = nullptr;
    QRadioButton* RbTodos = nullptr;
    QLineEdit* EdtLancto = nullptr;
    QDateEdit* DTInicial = nullptr;
    QDateEdit* DTFinal = nullptr;
    QTableWidget* GrdLancamentos = nullptr;
    QTableWidget* GrdItens = nullptr;
    QCheckBox* chkLocalEntrega = nullptr;
    QPushButton* BtnPrimeiro = nullptr;
    QPushButton* BtnAnterior = nullptr;
    QPushButton* BtnProximo = nullptr;
    QPushButton* BtnUltimo = nullptr;
    QPushButton* BitBtn1 = nullptr;    // "Imprimir" of the list page
    QPlainTextEdit* MemoObs = nullptr; // the pre-sale's notes
    QLabel* lblListados = nullptr;
    QLabel* LblNomeProduto = nullptr;  // the name of the product typed in edtcdProduto
};

// Page "&Dados" (TabDados): the current launch's delivery grid.
struct ControlesDadosEntrega {
    QTableWidget* StringGrid1 = nullptr;
    QLineEdit* EdtCodigo = nullptr;
    QComboBox* cbxDescricao = nullptr;
    QLineEdit* EdtQtd = nullptr;
    QLabel* LblFalta = nullptr;
    QPushButton* BtnEntregarTudo = nullptr;
    QPushButton* BtnSalvar = nullptr;
    QPushButton* BtnCancelar = nullptr;
    QPushButton* BtnImprimir = nullptr;
    QPushButton* BtSalvarData = nullptr;
    QPushButton* btExcluir = nullptr;
    QPushButton* SpeedButton1 = nullptr; // "&Visualizar": the launch's summary
    QPushButton* BtnSairDados = nullptr;
    QLabel* LblLancamento = nullptr;     // the header: launch, customer, address, seller
    QLabel* LblCliente = nullptr;
    QLabel* LblEndereco = nullptr;
    QLabel* LblVendedor = nullptr;
};

// Page "Imprimir" (TabImprimir).
struct ControlesImpressaoEntrega {
    QRadioButton* RbOpcaoTodos = nullptr; // "Opções"
    QRadioButton* RbComEntregas = nullptr;
    QRadioButton* RbSemEntregas = nullptr;
    QPushButton* BitBtn2 = nullptr; // "&Imprimir" of the print page
    QPushButton* BtnSairImprimir = nullptr;
};

} // namespace zv::posvenda
