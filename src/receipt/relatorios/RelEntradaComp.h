#pragma once
#include "receipt/relatorios/EntradaCompleta.h"
#include "receipt/relatorios/FiltroFinanceiro.h"

class TFrmRelEntCompleto;

// "Relatório de Entradas": the goods entries of a period launch by launch with their financial
// part, in up to three reports (with installments, purchase invoices only in payables, without
// finance).
class TFrmRelEntradaComp : public TFrmFiltroFinanceiro {
    Q_OBJECT
public:
    explicit TFrmRelEntradaComp(QWidget* parent = nullptr);

    void RadioGroup1Click();
    zv::recebimento::FiltroEntradaCompleta filtro() const;

    TGrupoOpcoes* RadioGroup1;
    TGrupoOpcoes* RadioGroup2;
    QLineEdit* Edit1;
    QLineEdit* Edit2;

protected:
    void imprime() override;

private:
    // Fills, previews and frees one report; false when it had no rows.
    bool imprime(const ConsultaPreparada& consulta, const QString& titulo);
};
