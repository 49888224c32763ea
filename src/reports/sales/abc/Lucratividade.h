#pragma once
#include "frame/forms/TelaMdi.h"
#include "platform/core/Currency.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class TGrupoOpcoes;

// "Relatório de lucratividade": the period's sales against the expenses of chosen cost centres,
// and the profitability report by manufacturer, group, customer, supplier, subgroup or salesman.
class TFrmLucratividade : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmLucratividade(QWidget* parent = nullptr);

    // "C&alcular Desp.": the sales total, the expenses and the fixed-cost share.
    void BitBtn1Click();
    // "&Imprimir".
    void BitBtn3Click();
    // The cost-centre list for the current "Lucratividade sobre".
    void CarregaCentros();
    // The marked cost centres' codes.
    QList<int> centrosMarcados() const;

    QDateEdit* DtInicial;
    QDateEdit* DtFinal;
    QListWidget* CheckListBox1;
    QPushButton* BitBtn1;
    QLabel* Label8;  // sales
    QLabel* Label6;  // expenses
    QLabel* Label10; // fixed cost %
    TGrupoOpcoes* RadioGroup1;
    TGrupoOpcoes* rgRGBaseCalcEntrada;
    TGrupoOpcoes* RGAtacadoVerejo;
    QCheckBox* CkBxSomenteNFeSemFinac;
    TGrupoOpcoes* RGLucVendaCompra;
    QLabel* StaticText2;
    QPushButton* BitBtn3;
    QPushButton* BitBtn2;

protected:
    void FormCreate() override;

private:
    void centroMudou(QListWidgetItem* item);
    void zeraValores();
    zv::Currency m_despesas;
    bool m_marcando = false;
};
