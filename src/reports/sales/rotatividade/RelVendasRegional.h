#pragma once
#include "frame/forms/TelaMdi.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class TGrupoOpcoes;
struct RecusaImpressao;

// "Relatório de Vendas Regionais": region by region, what each active customer bought in each of
// twelve calendar months, narrowed to a region and to a group, a manufacturer or a customer type.
class TFrmRelVendasRegional : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmRelVendasRegional(QWidget* parent = nullptr);
    void RGOpcaoClick();
    void BtnMdImprimirClick();

    TGrupoOpcoes* RGOpcao;
    QLabel* LblNome;
    QComboBox *CbGrupo, *cbRegiao;
    QLineEdit *cbEdtGrupo, *cbEdtRegiao;
    QDateEdit* Date1;
    QPushButton *BtnMdImprimir, *BtnMdSair;

protected:
    void FormCreate() override;

private:
    void imprime();
    // Why the filters cannot be printed: a group (manufacturer, type) or region typed that names
    // no entry of its list.
    RecusaImpressao recusa() const;
};
