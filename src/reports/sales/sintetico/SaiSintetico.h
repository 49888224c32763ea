#pragma once
#include "frame/forms/TelaMdi.h"
#include "reports/sales/sintetico/SinteticoSaidas.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

// "Relatório de saídas sintético": what left the store per product in a period, narrowed by a
// layout's selections, an output type, CFOP, series, launch or shelf, tax-rate code and PIS CST;
// printed on the synthetic product report form or written to the sold-products file.
class TFrmSaidSint : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmSaidSint(QWidget* parent = nullptr);

    void RgOpcaoClick();
    void ChkBxPisCofinsClick();
    void ChkhoraClick();
    void BitBtn1Click();

    // The filter as the controls hold it.
    zv::relvendas::FiltroSinteticoSaidas filtro() const;

    QComboBox* RgOpcao;
    QComboBox* RDGTipo;
    QComboBox* RadioGroup1;
    QLabel* LblPisCofins;
    QComboBox* CBxCstPisCofins;
    QLabel* Label8;
    QLineEdit* EdtLancamento;
    QLineEdit* EdtCFOP;
    QLineEdit* EdtSerie;
    QComboBox* CbxTributacao;
    QCheckBox* CkbServicos;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QCheckBox* CkBVlMedio;
    QCheckBox* chkArquivoTexto;
    QCheckBox* ChkBxPisCofins;
    QLabel* Label1;
    QComboBox* CmbNome;
    QLineEdit* EdtCodigo;
    QLabel* Label3;
    QComboBox* ComboBox1;
    QLineEdit* Edit1;
    QDateEdit* DtInicial;
    QDateEdit* dtFinal;
    QCheckBox* Chkhora;
    QLineEdit* MskEdtHora1;
    QLineEdit* MskEdtHora2;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

protected:
    void FormCreate() override;

private:
    QString m_sqlNomes, m_sqlNomes2; // the selection lists of the current layout
};
