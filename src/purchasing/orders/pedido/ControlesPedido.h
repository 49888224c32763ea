#pragma once
#include <QString>

#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class TGrupoOpcoes;

namespace zv::compras {

// The controls of the purchase-order screen's pages, in plain structs the screen inherits: the
// load, the save, the other pages and the tests reach a control by its name (t->EdtCodigo), and
// every control keeps its name as objectName.

// Page "Fornecedor" (TsFornecedor).
struct ControlesFornecedor {
    QComboBox* CbxNome;
    QLineEdit* CbxCdNome;
    // The supplier's registry data, read-only while a supplier is chosen.
    QLineEdit* EdtRazao;
    QLineEdit* EdtEndereco;
    QLineEdit* EdtBairro;
    QLineEdit* EdtCidade;
    QLineEdit* EdtCep;
    QLineEdit* EdtUf;
    QLineEdit* EdtTelefone;
    QLineEdit* EdtInscricao;
    QLineEdit* EdtCnpj;
    QLabel* LblCadastrado; // "Cadastrado como:" and the supplier's role
    QLineEdit* EdtFormaPGTO;
    QLineEdit* EdtDesc;
    TGrupoOpcoes* RgFrete;
    QComboBox* CbxTransp;
    QLineEdit* EdtCdTransp;
    // The carrier's registry data (read-only).
    QLineEdit* EdtTranspUf;
    QLineEdit* EdtTranspEndereco;
    QLineEdit* EdtTranspCidade;
    QLineEdit* EdtTranspCnpj;
    QLineEdit* EdtTranspInscricao;
    QLineEdit* EdtTranspTelefone;
    QPlainTextEdit* MemoObs;
    QPushButton* SbObservacao; // the supplier's note into the observations
    QPlainTextEdit* MemoEndereco;
    QPlainTextEdit* MemoObs2;
    QPlainTextEdit* MemodsPreVendasSol;
};

// Page "&Produtos" (TsProdutos): the item entry, the item grid and the partial arrival.
struct ControlesItensPedido {
    QLineEdit* EdtCodigo;
    QComboBox* CbxDescricao;
    QLineEdit* EdtQtd;
    QLineEdit* EdtPreco;
    QLineEdit* EdtIpi;
    QLineEdit* EdtIcms;
    QLineEdit* EdtDesconto; // freight percent
    QLineEdit* EdtRefer;
    QLabel* LblProduto; // the product's figures (TelaPedido::mostraRotulosProduto)
    QLabel* LblOS;      // "OS": the product's quantity on open service orders
    QTableWidget* SgDados;
    QLineEdit* EdtTotal;
    QLabel* LblRecebidos;
    QLabel* LblContadores; // "Listados: ", "Soma Recebidos: " of a loaded order
    QLineEdit* EdtItem;
    QLineEdit* EdtQtdChegada;
};

// Page "&Produtos": the search list of candidate products.
struct ControlesPesquisa {
    TGrupoOpcoes* RGCombo;
    TGrupoOpcoes* RGgiro;
    QLabel* LblPesquisa; // above the choice list: what it searches ("Pesquisar por grupo" …)
    QComboBox* CbxGrupo;
    QPushButton* BtnAvista; // "&Montar Lista"
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QCheckBox* CheckGiro;
    QPushButton* btnSolicitarTudo;
    QTableWidget* SGPesquisa;
    QLabel* LblCodigo; // hidden: the code of the list cell selected since the last sales computation
    QLabel* Lbl2meses; // the monthly sales computation's second month
    QLabel* LblListados;
    QProgressBar* ProgressBar1; // counts the rows while the list fills
    QAction* ProcuraVendas1 = nullptr; // "Mostrar Vendas" (F11)
    // The input box of the list's searches (tests answer it).
    std::function<std::optional<QString>(const QString& titulo, const QString& rotulo)> m_pedeTexto;
};

} // namespace zv::compras
