#pragma once
#include "products/consulta/ConsultaProduto.h"
#include "frame/forms/TelaMdi.h"
#include "products/consulta/AnaliseVendasProduto.h"

#include <QPointF>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QChart;
class QChartView;
class QLineSeries;

namespace zv::cadprodutos {

// "Análise de venda de produtos": for one product and one calendar year, the number of sales per
// month as a line chart and the twenty products sold together with it.
class TfrmAnaliseVendaProduto : public TTelaMdi, public ChamadorConsultaProduto {
    Q_OBJECT
public:
    explicit TfrmAnaliseVendaProduto(QWidget* parent = nullptr);

    void Montar();
    // Leaving the code edit: the product's description (empty when the code matches none).
    void edtcdProdutoExit();

    void recebeProduto(const ProdutoConsultado& produto) override;
    void cancelaConsulta() override;

    QLineEdit* edtcdProduto;
    QLineEdit* edtDescricao;
    QDateEdit* dtAnoBase;
    QLineEdit* Edit1;
    QPushButton* BtnMontar;
    QPushButton* BtnSair;
    QLabel* lblTotal;
    QChartView* AnaliseVenda;
    QChart* grafico;
    QLineSeries* serie;
    QTableView* dbgDados;
    QStandardItemModel* dados;

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    bool m_mostrada = false;
};

} // namespace zv::cadprodutos
