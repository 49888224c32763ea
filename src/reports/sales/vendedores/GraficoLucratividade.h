#pragma once
#include "frame/forms/TelaMdi.h"
#include "reports/sales/vendedores/ConsultaLucratividade.h"

#include <QImage>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QChart;
class QChartView;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;

// "Gráfico de Lucratividade (Mensal)": sales, cost and profit of a year (optionally one month,
// one group or one product) as an area chart per month, a pie per month and bars per group and
// per product, with the three totals.
class TfrmGraficoLucratividade : public TTelaMdi {
    Q_OBJECT
public:
    explicit TfrmGraficoLucratividade(QWidget* parent = nullptr);
    ~TfrmGraficoLucratividade() override;

    void SpdBtnPesquisarClick();
    void Pesquisar();
    zv::relvendas::FiltroLucratividade filtro() const;
    const zv::relvendas::Lucratividade& resultado() const { return m_resultado; }
    // The first bar shown by the group (3) or product (4) chart's 20-bar window.
    int primeiraBarra(int grafico) const;
    // The four charts on a landscape page through the print dialog; false when cancelled.
    bool btnImprimirClick();
    // The picture printed: the four charts as the screen lays them out.
    QImage imagemGraficos();

    // The searches of the code fields (the group and product search dialogs; replaceable in tests):
    // code and name, nothing when cancelled.
    using Busca = std::function<std::optional<std::pair<int, QString>>()>;
    Busca buscaGrupo;
    Busca buscaProduto;

    QDateEdit* DtInicial;
    QComboBox* cbxMes;
    QLineEdit* edtCdGrupo;
    QLineEdit* edtnmGrupo;
    QLineEdit* edtCdProduto;
    QLineEdit* edtnmProduto;
    QPushButton* SpdBtnPesquisar;
    QPushButton* btnImprimir;
    QLabel* lblvlVendas;
    QLabel* lblvlCusto;
    QLabel* lblvlLucro;
    QChartView* Chart1;
    QChartView* Chart2;
    QChartView* Chart3;
    QChartView* Chart4;
    std::unique_ptr<QPrinter> PrinterSetupDialog1;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void desenha();
    void mostraJanela(int grafico);
    void escolhe(QLineEdit* codigo, QLineEdit* nome, const Busca& busca);
    zv::relvendas::Lucratividade m_resultado;
    int m_inicio[2] = {0, 0};
};
