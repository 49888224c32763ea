#pragma once
#include "frame/forms/TelaMdi.h"
#include "reports/sales/resumos/SaidasFinanceiro.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class TGrupoOpcoes;

// "Relatório de Saídas com Financeiro": the outgoing launches of a period against the receivables
// they made, in three reports on the complete movement report form.
class TFrmSaidasAnaliticoFinanceiro : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmSaidasAnaliticoFinanceiro(QWidget* parent = nullptr);

    void RDGSelecaoClick();
    void CBClienteChange();
    void BitBtn1Click();
    zv::relvendas::FiltroSaidasFinanceiro filtro() const;

    TGrupoOpcoes* RDGSelecao;
    QComboBox *CBCliente, *CBCodigoCli;
    QLineEdit *EdtLancamento, *EdtCFOP, *EdtSerie;
    QDateEdit *DTinicial, *DTfinal;
    QLabel* Label1;
    QCheckBox *CheckBox3, *CkbCancelados;
    QPushButton *BitBtn1, *BitBtn2;

protected:
    void FormCreate() override;

private:
    void imprime(const ConsultaPreparada& consulta, const QString& titulo);
    bool m_imprimindo = false;
};
