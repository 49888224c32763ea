#pragma once
#include "platform/core/Propriedade.h"

#include <QString>

// An ingredient group: its code, its name and how many of its ingredients a product may have
// chosen at most (column qtdMaxItemSelecionado).
class TGrupoIngrediente {
    ZV_PROPRIEDADE(QString, nmNome)
    ZV_PROPRIEDADE(int, cdCodigo)
    ZV_PROPRIEDADE(int, qtdItemSelecionar)
};
