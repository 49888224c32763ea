#pragma once
#include "frame/forms/TelaMdi.h"
#include "reports/sales/vendedores/VendasVendedor.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class TGrupoOpcoes;

// "Análise de vendas / Comissões": one salesman's (or every salesman's) sales of a period printed
// per group or manufacturer with the commission, per customer launch by launch, as a summary per
// salesman, or as his best customers.
class TFrm_Vend_Grupo : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrm_Vend_Grupo(QWidget* parent = nullptr);

    void RgLayoutClick();
    void RGFiltroClick();
    void BitBtn1Click();

    // The filter as the controls hold it.
    zv::relvendas::FiltroVendedor filtro() const;

    QLabel* Label3;
    QLabel* StaticText1;
    TGrupoOpcoes* RgLayout;
    TGrupoOpcoes* RGFiltro;
    TGrupoOpcoes* RgAgrupar;
    TGrupoOpcoes* RgTipoCLiente;
    QCheckBox* CbxExibeObs;
    QLabel* Label5;
    QLabel* Label4;
    QComboBox* CbxVendedor;
    QDateEdit* dtInicial;
    QDateEdit* dtFinal;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

protected:
    void FormCreate() override;

private:
    void GeraRelatorioGrupoFabricante();
    void GeraRelatorioPorCliente();
    void GeraRelatorioPorVendedores();
    void GeraRelatorioMelhoresClientes();
    QString periodoTexto() const;
};
