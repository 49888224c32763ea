#pragma once
#include "frame/forms/MdRel.h"

// "Relatório dos Sub Grupos dos Produtos": the subgroups under their groups, by group name and
// subgroup name, with the number listed.
class TFormRelSubGrupo : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TFormRelSubGrupo(QWidget* parent = nullptr);
};
