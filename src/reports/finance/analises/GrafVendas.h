#pragma once
#include "frame/forms/TelaMdi.h"
#include "reports/finance/analises/AnaliseVendas.h"

#include <memory>

class QBarCategoryAxis;
class QChartView;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QLineSeries;
class QPrinter;
class QPushButton;
class TGrupoOpcoes;

// "Análise de (Vendas x Devoluções) ou (Compras x Garantias)": sales, returns and warranties month
// by month over the twelve months that end with a reference month, for everybody or for one
// customer, salesman, supplier or manufacturer, in values or quantities.
class TFrmGrafVendas : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmGrafVendas(QWidget* parent = nullptr);
    ~TFrmGrafVendas() override;

    // "&Montar": the three lines of the chosen kind and person.
    void BitBtn2Click();
    // "&Imprimir": the print dialog, then the chart in landscape.
    bool BitBtn1Click();

    TGrupoOpcoes* RgTipo;
    QLabel* Label25;
    QComboBox* cbGrupo;
    QLineEdit* EdtcdGrupo;
    TGrupoOpcoes* RgGrupo;
    QDateEdit* DateTimePicker1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn1;
    QPushButton* BtnSair;
    QChartView* Chart1;
    QLineSeries* Series[3];
    QBarCategoryAxis* eixoMeses;
    std::unique_ptr<QPrinter> PrinterSetupDialog1;

protected:
    void FormCreate() override;

private:
    void RgTipoClick();
    void cbGrupoChange();
    bool confirmaPessoa();
    void limpaSeries();
    zv::relfinanceiro::PessoaDaAnalise tipo() const;
};
