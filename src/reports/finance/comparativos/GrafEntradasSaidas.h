#pragma once
#include "frame/forms/TelaMdi.h"

#include <QList>

class QBarCategoryAxis;
class QBarSet;
class QButtonGroup;
class QChartView;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineSeries;
class QPushButton;
class QToolButton;

// "Gráfico de Compra e Venda de Produtos": sales, purchases and both returns over the twelve
// months that end with a base month, each total against the twelve months before; the ten
// product groups and payment kinds with the largest sales. A window of its own, kept above the
// others.
class TFrmGrafEntradaSaidas : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmGrafEntradaSaidas(QWidget* parent = nullptr);

    void SpdBtnPesquisarClick();
    void BitBtn2Click();          // the build
    void DateTimePicker1Change();
    void RgDtEntradaClick();

    QDateEdit* DateTimePicker1;
    QButtonGroup* RgDtEntrada;    // 0 "Emissão", 1 "Recebimento"
    QToolButton* SpdBtnPesquisar;
    QPushButton* BitBtn2;
    QCheckBox* CbxExibirVendas;
    QCheckBox* CbxExibirCompras;
    QCheckBox* CbxExibirDevVendas;
    QCheckBox* CbxExibirDevCompras;
    QLabel* lblvlVendas;
    QLabel* lblvlDevVendas;
    QLabel* lblvlCompras;
    QLabel* lblvlDevCompras;
    QPushButton* BtnSair;
    QChartView* Chart1;
    QChartView* Chart2;
    QChartView* Chart3;
    QLineSeries* SerieVendas;
    QLineSeries* SerieCompras;
    QLineSeries* SerieDevVendas;
    QLineSeries* SerieDevCompras;
    QBarCategoryAxis* eixoMeses;
    QBarSet* GrupoVendas;
    QBarSet* GrupoCompras;
    QBarCategoryAxis* eixoGrupos;
    QBarSet* FormaVendas;
    QBarSet* FormaCompras;
    QBarCategoryAxis* eixoFormas;

protected:
    void FormCreate() override;

private:
    void limpa();
    // The legend's entries act as check boxes that show or hide their series.
};
