#pragma once
#include "aftersale/entregas/ModeloEntrega.h"
#include "frame/forms/TelaMdi.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

// "Entrega de mercadorias.": the hand-over of sold goods, row by row, with the launch's delivered
// flag recomputed by every save.
class TFrmEntrega : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmEntrega(QWidget* parent = nullptr);

    QTabWidget* PageControl1;
    QRadioButton* RbPedido;
    QRadioButton* RbNota;
    QComboBox* CbxCliente;
    QComboBox* cbxEntrega;
    QLineEdit* edtcdProduto;
    QRadioButton* RbFaltando;
    QRadioButton* RbEntregues;
    QRadioButton* RbTodos;
    QLineEdit* EdtLancto;
    QDateEdit* DTInicial;
    QDateEdit* DTFinal;
    QTableWidget* GrdLancamentos;
    QTableWidget* GrdItens;
    QTableWidget* StringGrid1;
    QLineEdit* EdtCodigo;
    QComboBox* cbxDescricao;
    QLineEdit* EdtQtd;
    QLabel* LblFalta;
    QPushButton* BtnEntregarTudo;
    QPushButton* BtnSalvar;
    QPushButton* BtnCancelar;
    QPushButton* BtnImprimir;
    QPushButton* BtSalvarData;
    QPushButton* btExcluir;
    QCheckBox* chkLocalEntrega;
    QPushButton* BtnPrimeiro;
    QPushButton* BtnAnterior;
    QPushButton* BtnProximo;
    QPushButton* BtnUltimo;
    QPushButton* BitBtn1;       // "Imprimir" of the list page
    QPlainTextEdit* MemoObs;    // the pre-sale's notes
    QPushButton* SpeedButton1;  // "&Visualizar": the launch's summary
    QRadioButton* RbOpcaoTodos; // the print page's "Opções"
    QRadioButton* RbComEntregas;
    QRadioButton* RbSemEntregas;
    QPushButton* BitBtn2;       // "&Imprimir" of the print page
    QLabel* lblListados;
    QLabel* LblNomeProduto;     // the name of the product typed in edtcdProduto
    QLabel* LblLancamento;      // the data page's header: launch, customer, address, seller
    QLabel* LblCliente;
    QLabel* LblEndereco;
    QLabel* LblVendedor;

    void AtualizaLista();
    // Makes row `linha` of the list the current launch: its items and its pre-sale's notes.
    void CarregaItens(int linha);
    // Opens the launch of row `linha` of the list on the data page.
    void escolheLancamento(int linha);
    // "Relatório de Itens Entregues" from the list's filters (tag 251 "I"); with "Faltando
    // entregar", asks whether the delivered lines are left out.
    void BitBtn1Click();
    // The same report from the print page's options (tag 251 "I").
    void BitBtn2Click();
    // The summary of the current launch's products.
    void SpeedButton1Click();
    // Leaving the code field: the typed code (a barcode when longer than 9 characters) picks a sold
    // product, shows its name and proposes what is left to deliver of it.
    void EdtCodigoExit();
    void EdtQtdExit();
    void EntregaTodos();
    // Saves the grid (one transaction); answers the new rows it recorded, -1 when it did not save.
    int SalvaEntrega(bool imprime);
    void BtnCancelarClick();
    // Stores the grid again with its changed dates, printing nothing (tag 251 "A").
    void BtSalvarDataClick();
    // Marks the current grid line "Removido" (tag 251 "A").
    void btExcluirClick();
    // A stored line is reversed and the launch saved at once; an unsaved line is taken out of the
    // grid (both tag 251 "E").
    void StringGrid1DblClick(int linha);
    // "&Imprimir": the note of every delivery row of the launch (tag 251 "I").
    void ImprimeRomaneioLancamento();

private:
    void carregaLancamento();
    void mostraGrade();
    void habilitaEdicao(bool editando);
    void botoesLinha();
    void mostraCabecalho();
    void dataEditada(int linha, int coluna);
    QString quantidade(double q) const;
    zv::posvenda::TFiltroEntrega filtro() const;
    int localEscolhido() const;
    void navega(int linha);

    QList<zv::posvenda::TLancamentoEntrega> m_lancamentos;
    zv::posvenda::TLancamentoEntrega m_atual;
    zv::posvenda::TModeloEntrega m_modelo;
    // False only while a reversal saves: that save writes no "Entrega de mercadoria." event.
    bool m_entregaNova = true;
    int m_casasQtd = 2;
};
