#pragma once
#include "aftersale/entregas/ModeloEntrega.h"
#include "frame/forms/TelaMdi.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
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

    void AtualizaLista();
    // Opens the launch of row `linha` of the list on the data page.
    void escolheLancamento(int linha);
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
    void dataEditada(int linha, int coluna);
    QString quantidade(double q) const;
    zv::posvenda::TFiltroEntrega filtro() const;

    QList<zv::posvenda::TLancamentoEntrega> m_lancamentos;
    zv::posvenda::TLancamentoEntrega m_atual;
    zv::posvenda::TModeloEntrega m_modelo;
    // False only while a reversal saves: that save writes no "Entrega de mercadoria." event.
    bool m_entregaNova = true;
    int m_casasQtd = 2;
};
