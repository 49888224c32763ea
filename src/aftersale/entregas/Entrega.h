#pragma once
#include "aftersale/entregas/ModeloEntrega.h"
#include "frame/forms/TelaMdi.h"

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
    QLineEdit* EdtLancto;
    QDateEdit* DTInicial;
    QDateEdit* DTFinal;
    QTableWidget* GrdLancamentos;
    QTableWidget* GrdItens;
    QTableWidget* StringGrid1;
    QLineEdit* EdtCodigo;
    QLineEdit* EdtQtd;
    QLabel* LblFalta;
    QPushButton* BtnEntregarTudo;
    QPushButton* BtnSalvar;
    QPushButton* BtnCancelar;
    QPushButton* BtnImprimir;

    void AtualizaLista();
    // Opens the launch of row `linha` of the list on the data page.
    void escolheLancamento(int linha);
    void EdtQtdExit();
    void EntregaTodos();
    // Saves the grid (one transaction); answers the new rows it recorded, -1 when it did not save.
    int SalvaEntrega(bool imprime);
    void BtnCancelarClick();
    // "&Imprimir": the note of every delivery row of the launch (tag 251 "I").
    void ImprimeRomaneioLancamento();

private:
    void carregaLancamento();
    void mostraGrade();
    void habilitaEdicao(bool editando);

    QList<zv::posvenda::TLancamentoEntrega> m_lancamentos;
    zv::posvenda::TLancamentoEntrega m_atual;
    zv::posvenda::TModeloEntrega m_modelo;
};
