#pragma once
#include "frame/forms/TelaMdi.h"
#include "products/consulta/ConsultaProduto.h"
#include "receipt/codfornecedor/NotaImportada.h"

#include <QPointer>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TFrmEntradas;

namespace zv::recebimento {

class TCodigoFornecedor;

// "Código do fornecedor": the items of a supplier's NF-e with the own product behind each one.
// The user links unlinked items to existing products ("Vincular produto", "*" in EdtCodigo opens
// the product look-up), registers new products for them ("Cadastrar", "Cadastrar todos os
// produtos"), attaches an open purchase order, and hands everything to the receipt screen
// ("Importar produtos vinculados / Sair", ImportarNfe). The receipt screen stays disabled while
// the form is open; closing the form enables it again.
class TfrmCodFornecedor : public TTelaMdi, public zv::cadprodutos::ChamadorConsultaProduto {
    Q_OBJECT
public:
    explicit TfrmCodFornecedor(TFrmEntradas& entrada, QWidget* parent = nullptr);
    ~TfrmCodFornecedor() override;

    // Creates the form over the receipt screen, fills it with the invoice, disables the receipt
    // screen and shows the form. The form frees itself when it closes.
    static TfrmCodFornecedor* abre(const NotaImportada& nota, TFrmEntradas& entrada);

    // Fills the header fields, the labels and the grid (one row per item); refreshes the count
    // and the buttons (without a supplier linking and registering are off; with an unlinked row
    // the import button is off).
    void preenche(const NotaImportada& nota);
    // The header as the hidden fields hold it and the items as the grid holds them.
    NotaImportada nota() const;
    // The transfer the import button runs (ImportarNfe, registered with the library's screens);
    // unset, the button says the function is not available. The form closes after it, also when
    // it throws.
    using Importacao = std::function<void(TfrmCodFornecedor&, TFrmEntradas&)>;
    static void defineImportarNfe(Importacao importacao);

    // The receipt screen the form fills (null once it is gone).
    TFrmEntradas* entrada() const { return m_entrada; }

    // Fields of the form.
    QString for_CNPJ;
    int linha = 1;       // the selected item row (never below 1)
    int tot = 0;         // number of item rows
    int vSalvaTodos = 0; // 1 during "Cadastrar todos os produtos"

    // Hidden header fields.
    QLineEdit* EdtLancto;
    QLineEdit* EdtDtEmissao; // dd/MM/yyyy
    QLineEdit* EdtChave;
    QLineEdit* EdtFrete;
    QLineEdit* EdtcdFornecedor;
    QLineEdit* EdtvBC;
    QLineEdit* EdtvICMS;
    QLineEdit* EdtvBCST;
    QLineEdit* EdtvDesc;
    QLineEdit* EdtvST;
    QLineEdit* EdtvProd;
    QLineEdit* EdtvFrete;
    QLineEdit* EdtvOutro;
    QLineEdit* EdtvIPI;
    QLineEdit* EdtvNF;
    QLineEdit* edtvSeg;

    // Visible parts.
    QLabel* LblFornecedor;
    QLabel* lblRazao;
    QLabel* lblIE;
    QLabel* lblRua;
    QLabel* lblNumero;
    QLabel* lblBairro;
    QLabel* lblCidade;
    QLabel* lblUF;
    QLabel* LblItens;
    QLineEdit* edtCodProdFornecedor;
    QLineEdit* EdtCodigo;
    QLineEdit* EdtPedidoCompra;
    QPushButton* btnVincular;
    QPushButton* btbtnImportar;
    QPushButton* btnCadastrarTodos;
    QPushButton* btnConsumo;
    QPushButton* btnDesvincular;
    QPushButton* btnFechar;
    QGroupBox* GroupBox2;
    QComboBox* CBxTpItem;
    QLineEdit* edtMarkup;
    QComboBox* cbxTributacaoSaida;
    QTableWidget* SgProdutos;

    // The item rows (grid rows 1..n) as data, and one of them.
    QList<ItemNotaImportada> itens() const;
    QString celula(int linhaGrade, int coluna) const;
    void defineCelula(int linhaGrade, int coluna, const QString& texto);

    // Handlers (public for the tests).
    void SgProdutosSelectCell(int linhaGrade, int coluna);
    void SgProdutosDblClick();
    void SgProdutosEnter();
    void EdtCodigoExit();
    void btnVincularClick();
    void btnDesvincularClick();
    void EdtPedidoCompraExit();
    void edtMarkupExit();
    void cbxTributacaoSaidaChange();
    void btnConsumoClick();
    void btnCadastrarTodosClick();
    void btbtnImportarClick();
    void buscar_produto(); // "*" in EdtCodigo: the product look-up in mode 11

    // The product look-up's answers: the chosen code into EdtCodigo (selected), none clears it.
    void recebeProduto(const zv::cadprodutos::ProdutoConsultado& produto) override;
    void cancelaConsulta() override;
    void saiConsulta() override;

    // Operations of the screen.
    void Atualizar_Tot_Vinculado();
    bool TodosVinculados() const;
    bool PreencherTributacaoSaida();
    bool VerificarTributacaoSaida(const QString& linhaTexto);
    void SalvarProduto();

protected:
    void FormCreate() override;
    void FormClose() override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void montaTela();
    void posicionaFlutuantes(int linhaGrade, int coluna);
    void mostraBotaoCadastrar(bool mostra);
    void aposVincularTodos();
    double markup() const;

    QPointer<TFrmEntradas> m_entrada;
    TCodigoFornecedor* m_codigo = nullptr;
    CabecalhoNotaImportada m_cabecalho;  // what the hidden fields do not hold (model, series, labels)
    QList<ItemNotaImportada> m_extras;   // batches and vehicles of each row, by row
};

} // namespace zv::recebimento
