#pragma once
#include "products/consulta/ConsultaProduto.h"
#include "frame/forms/TelaMdi.h"

#include <QDate>
#include <QList>
#include <QPointF>
#include <QSqlDatabase>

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

// --- The reads of the chart, without widgets ---
// Per month of the year: how many distinct sales (status "E" or "X", value above zero) contained
// the product; months without a sale are left out. Ordered by month.
struct VendasMes {
    int mes = 0;
    int vezes = 0;
};
QList<VendasMes> VendasPorMes(const QSqlDatabase& db, int cdProduto, int ano);

// The twenty products most often on the item rows of those same sales (the product itself left
// out; two rows of one sale count twice), highest count first. `primario` is the number of sales
// of the product; frequencia = juntos / primario x 100, two decimals.
struct VendidoJunto {
    int cdProduto = 0;
    QString nmProduto;
    int juntos = 0;
    int primario = 0;
    double frequencia = 0;
};
QList<VendidoJunto> VendidosJuntos(const QSqlDatabase& db, int cdProduto, int ano);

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
