#pragma once
#include "frame/forms/MdRel.h"

// The cost-centre groups with, when asked, the centres of each (code, description, "Ativo" or
// "Inativo"). The caller runs ADOQryRelDados (cod_grupo, grupo, cod_centro, centro, Ativo) first.
class TformRelGrupoCentro : public TFrmMdRel {
    Q_OBJECT
public:
    TformRelGrupoCentro(bool mostraCentros, QWidget* parent = nullptr);
};
