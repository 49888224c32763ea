#pragma once
#include "frame/forms/TelaMdi.h"
#include "receipt/relatorios/SinteticoEntradas.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class TGrupoOpcoes;

// "Relatório de Entradas Sintético": what was received per product in a period, narrowed to a
// supplier, group, manufacturer, subgroup, branch or customer, an entry kind and a launch; printed
// on the synthetic product report form of the sales reports.
class TFrmEntradaSintetico : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmEntradaSintetico(QWidget* parent = nullptr);

    void RgOpcaoClick();
    void CmbNomeClick();
    void CkbCompraClick();
    void ckbUltimaCompraClick();
    void EdtDescontoExit();
    // The discount box settled: a refusal is shown and the box keeps the focus (false).
    bool descontoAceito();
    void BitBtn1Click();

    // The filter as the controls hold it.
    zv::recebimento::FiltroSinteticoEntradas filtro() const;

    QComboBox* RgOpcao;
    QLabel* LblNome;
    QComboBox* CmbNome;
    QLineEdit* EdtCodigo;
    QComboBox* RDGTipo;
    TGrupoOpcoes* RadioGroup1;
    QDateEdit* DtInicial;
    QDateEdit* dtFinal;
    QLineEdit* EdtLancamento;
    QCheckBox* CkbCompra;
    QCheckBox* ckbUltimaCompra;
    QCheckBox* ckbIPI;
    QLabel* LblDesconto;
    QLineEdit* EdtDesconto;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

protected:
    void FormCreate() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QString m_sqlNomes; // the name list of the current option
    bool m_imprimindo = false;
};
