#pragma once
#include "platform/core/Propriedade.h"

#include <QChar>

// One right granted to a user: the permission tag and its mode letter ("N" include, "A" change,
// "E" delete, "B" settle, "V" view, "I" print).
class TPermissao {
public:
    TPermissao() = default;
    TPermissao(int codigoPermissao, QChar letraTipoPermissao)
        : m_codigoPermissao(codigoPermissao), m_letraTipoPermissao(letraTipoPermissao)
    {
    }
    bool igual(const TPermissao& permissao) const
    {
        return m_codigoPermissao == permissao.m_codigoPermissao && m_letraTipoPermissao == permissao.m_letraTipoPermissao;
    }

    ZV_PROPRIEDADE(int, codigoPermissao)
    ZV_PROPRIEDADE(QChar, letraTipoPermissao)
};
