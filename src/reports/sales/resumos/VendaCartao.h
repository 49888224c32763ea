#pragma once
#include "frame/forms/TelaMdi.h"
#include "reports/sales/resumos/VendasCartao.h"

class QComboBox;
class QDateEdit;
class QPushButton;
class TGrupoOpcoes;

// "Resumo da Movimentação de Cartão  de Crédito": the card sales of a period, optionally of one
// brand and one salesman, in three reports: one by one, by brand and by payment type.
class TFrmVendaCartao : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmVendaCartao(QWidget* parent = nullptr);

    void BitBtn1Click();
    zv::relvendas::FiltroVendasCartao filtro() const;
    // The title of the three reports.
    QString titulo() const;

    QComboBox *CBnmProduto, *cbxVendedor;
    TGrupoOpcoes* rgFiltro;
    QDateEdit *DTinicial, *DTfinal;
    QPushButton *BitBtn1, *BitBtn2;

protected:
    void FormCreate() override;
};
