#pragma once
#include "frame/forms/TelaMdi.h"
#include "receipt/relatorios/EntradaCompleta.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class TGrupoOpcoes;
class TFrmRelEntCompleto;

// "Relatório de Entradas": the goods entries of a period launch by launch with their financial
// part, in up to three reports (with installments, purchase invoices only in payables, without
// finance).
class TFrmRelEntradaComp : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmRelEntradaComp(QWidget* parent = nullptr);

    void RDGSelecaoClick();
    void CBClienteChange();
    void RadioGroup1Click();
    void BitBtn1Click();
    zv::recebimento::FiltroEntradaCompleta filtro() const;

    TGrupoOpcoes* RDGSelecao;
    QComboBox* CBCliente;
    QComboBox* CBCodigoCli;
    QDateEdit* DTinicial;
    QDateEdit* DTfinal;
    QLabel* Label1;
    TGrupoOpcoes* RadioGroup1;
    TGrupoOpcoes* RadioGroup2;
    QLineEdit* EdtLancamento;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QCheckBox* CheckBox3;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

protected:
    void FormCreate() override;

private:
    // Fills, previews and frees one report; false when it had no rows.
    bool imprime(const ConsultaPreparada& consulta, const QString& titulo);
    bool m_imprimindo = false;
};
