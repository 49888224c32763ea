#pragma once
#include "frame/forms/TelaMdi.h"
#include "reports/finance/analises/AnaliseCompraVenda.h"

class QBarCategoryAxis;
class QBarSet;
class QChartView;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

// "Gráfico de acompanhamento de quantidade de compra e venda de produtos": for a product searched
// in the list, the sold and the purchased quantities of the four months that end with a reference
// month, with its prices, stock, supplier and the quantity still to arrive.
class TFrmGrafEstoque : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmGrafEstoque(QWidget* parent = nullptr);

    // The product search with the search kind and text.
    void Pesquisa();
    // "&Montar" for the current product of the list.
    void BitBtn2Click();
    // The products the list shows.
    const QList<zv::relfinanceiro::ProdutoPesquisado>& produtos() const { return m_produtos; }

    QComboBox* CmbConsulta;
    QLineEdit* EdtConsulta;
    QTableView* DBGrid1;
    QStandardItemModel* modeloProdutos;
    QDateEdit* DateTimePicker1;
    QPushButton* BitBtn2;
    QPushButton* BtnSair;
    QLabel* Lblreceber;
    QLabel* LblEstoque;
    QLabel* LblPreco;
    QLabel* LblFornecedor;
    QLabel* LblCompra;
    QChartView* Chart1;
    QBarSet* Series[2];
    QBarCategoryAxis* eixoMeses;

protected:
    void FormCreate() override;
    void showEvent(QShowEvent* e) override;

private:
    void limpaProduto();
    void mostraMeses();
    QList<zv::relfinanceiro::ProdutoPesquisado> m_produtos;
};
