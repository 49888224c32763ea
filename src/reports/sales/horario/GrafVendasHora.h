#pragma once
#include "reports/sales/horario/VendasHora.h"

#include <QDialog>
#include <memory>

class QChart;
class QChartView;
class QPrinter;
class QPushButton;

// "Número de vendas por hora": the sales of the analytic outgoing report's period as 24 bars, one
// per hour of the day, by value or by number of sales, each bar in its own colour with its value
// marked; printed on a landscape page.
class TfrmGrafVendasHora : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGrafVendasHora(QWidget* parent = nullptr);
    ~TfrmGrafVendasHora() override;

    // Draws the rows of the chart query (`dtDataHora`, `vlValor`): by value or by count.
    void GerarGraficoVendasHora(const zv::rel::Dados& linhas, bool porValor);
    // The chart's title (several lines).
    void defineTitulo(const QString& titulo);
    // The print dialog over `PrinterSetupDialog1`, then the chart on a landscape page; nothing is
    // printed when the dialog is cancelled (answers false).
    bool btnimprimirClick();

    const zv::relvendas::VendasPorHora& vendas() const { return m_vendas; }

    QChartView* Chart1;
    QChart* grafico;
    QPushButton* btnimprimir;
    std::unique_ptr<QPrinter> PrinterSetupDialog1; // the printer the dialog sets up

private:
    zv::relvendas::VendasPorHora m_vendas;
};
