#pragma once
#include "people/parametros/CadastroCodigoDescricao.h"

// Customer types (table TpCliente), the classification every customer carries (Cliente.cdCodigo).
class TFrmCdTPCliente : public TFrmCdCodigoDescricao {
    Q_OBJECT
public:
    explicit TFrmCdTPCliente(QWidget* parent = nullptr);

    void Help1Click() override;
};
