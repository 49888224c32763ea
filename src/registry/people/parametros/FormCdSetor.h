#pragma once
#include "people/parametros/CadastroCargoSetor.h"

// The company's sectors (table Setor); an employee's sector is optional.
class TFrmCdSetor : public TFrmCdCargoSetor {
    Q_OBJECT
public:
    explicit TFrmCdSetor(QWidget* parent = nullptr);

    QLineEdit* EdtSetor;
};
