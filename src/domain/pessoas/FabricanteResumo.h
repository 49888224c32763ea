#pragma once
#include "platform/core/Propriedade.h"

#include <QString>

// The short record of the manufacturer lists: code and name.
class TFabricanteResumo {
public:
    TFabricanteResumo() = default;
    TFabricanteResumo(int codigo, const QString& nome) : m_codigo(codigo), m_nome(nome) {}

    ZV_PROPRIEDADE(int, codigo)
    ZV_PROPRIEDADE(QString, nome)
};
