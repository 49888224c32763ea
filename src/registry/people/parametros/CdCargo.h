#pragma once
#include "people/parametros/CadastroCargoSetor.h"

// Job positions (table Cargo): every employee has one. Some names carry meaning elsewhere
// ("Vendedor" salesmen, "Caixa", "ATENDENTE", "MOTOBOY", "GARCOM"), compared regardless of case.
class TFrmCdCargos : public TFrmCdCargoSetor {
    Q_OBJECT
public:
    explicit TFrmCdCargos(QWidget* parent = nullptr);

    QLineEdit* EdtCargo;

    void Help1Click() override;
};
