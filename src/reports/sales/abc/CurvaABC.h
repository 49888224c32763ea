#pragma once
#include "frame/forms/TelaMdi.h"
#include "reports/sales/abc/VendasAbc.h"

#include <QList>
#include <QPair>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TGrupoOpcoes;
class TListaCodigos;
struct RecusaImpressao;

// "Curva ABC Venda / Produto": the ABC curve of the products sold in a period, narrowed by a
// filter mode, with the comparison of each class's sales against its stock after the preview.
class TFrmCurvaABC : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmCurvaABC(QWidget* parent = nullptr);

    void RadioGroup1Click();
    void chkhoraClick();
    void CheckBox1Click();
    void BtnMdImprimirClick();
    // Every value label of the stock panel back to "0,00".
    void LimpaQuadro();
    // The filter as the controls hold it.
    zv::relvendas::FiltroCurvaAbc filtro() const;

    QCheckBox* CkBxSomenteNFeSemFinac;
    TGrupoOpcoes* RadioGroup1;
    QLabel* Label1;
    QComboBox* ComboBox1;
    QLineEdit* EdtCodigo;
    QLabel* Label40;
    QComboBox* cbxFornecedor;
    QLineEdit* edtcdFornecedor;
    QLabel* Label42;
    QComboBox* cbxVendedor;
    QLineEdit* edtcdVendedor;
    QDateEdit* DtInicial;
    QLabel* Label2;
    QDateEdit* DtFinal;
    QCheckBox* chkhora;
    QLineEdit* MskEdtHora1;
    QLineEdit* MskEdtHora2;
    QCheckBox* CheckBox1;
    QLabel* LblStatus;
    QPushButton* BtnMdImprimir;
    QPushButton* BtnMdSair;
    QGroupBox* Quadro;
    // The panel's value labels by their names (Label12 … Label38).
    QLabel* valor(const char* nome) const;

    // What the last print with the panel asked for left: each class's sold value and codes.
    zv::relvendas::ResumoCurva resumo;

protected:
    void FormCreate() override;

private:
    void CarregaSubGrupos();
    void HabilitaCombos(bool sim);
    void calculaQuadro();
    QString textoFiltro() const;

    void imprime();
    RecusaImpressao recusa() const;

    TListaCodigos *m_lista1, *m_lista2, *m_lista3;
};
