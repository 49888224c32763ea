#pragma once
#include "people/parametros/CadastroCodigoDescricao.h"

// Regions or routes of the customers (table Regiao, Cliente.cdRegiao).
class TFrmCdRegioes : public TFrmCdCodigoDescricao {
    Q_OBJECT
public:
    explicit TFrmCdRegioes(QWidget* parent = nullptr);
};
