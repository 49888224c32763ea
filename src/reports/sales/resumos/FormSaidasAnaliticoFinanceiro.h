#pragma once
#include "receipt/relatorios/FiltroFinanceiro.h"
#include "reports/sales/resumos/SaidasFinanceiro.h"

// "Relatório de Saídas com Financeiro": the outgoing launches of a period against the receivables
// they made, in three reports on the complete movement report form.
class TFrmSaidasAnaliticoFinanceiro : public TFrmFiltroFinanceiro {
    Q_OBJECT
public:
    explicit TFrmSaidasAnaliticoFinanceiro(QWidget* parent = nullptr);

    zv::relvendas::FiltroSaidasFinanceiro filtro() const;

    QLineEdit *EdtCFOP, *EdtSerie;
    QCheckBox* CkbCancelados;

protected:
    void imprime() override;

private:
    void imprime(const ConsultaPreparada& consulta, const QString& titulo);
};
