#pragma once
#include "reports/sales/resumos/RlEntSai.h"

class TGrupoOpcoes;

// "Extrato de Cliente ou Fornecedor": the person (name and code lists kept together), the period
// and the option customer or supplier; "&Imprimir" previews the statement of the chosen person.
class TFrmExtratoCli : public TFrmEntSaid {
    Q_OBJECT
public:
    explicit TFrmExtratoCli(QWidget* parent = nullptr);

    TGrupoOpcoes* RGpor;

    void RGporClick();
    void BitBtn1Click();

protected:
    void FormCreate() override;

private:
    bool fornecedor() const;
    // Both lists from the persons of the current option, without a selection.
    void preencheListas();
};
