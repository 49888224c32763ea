#pragma once
#include "platform/core/Currency.h"
#include "domain/pessoas/Permissao.h"
#include "domain/pessoas/Pessoa.h"

#include <QList>
#include <QString>

// An employee (role "U", table Funcionario) with his login (table Senha) and rights.
class TFuncionario : public TPessoa {
public:
    TFuncionario() : TPessoa(SemParte{}) {}
    TFuncionario(int codigo, const QString& nome) : TPessoa(SemParte{})
    {
        setcodigo(codigo);
        setnome(nome);
    }

    // Whether any right of the list equals the given one.
    bool possuiPermissao(const TPermissao& permissao) const
    {
        for (const TPermissao& p : permissoes)
            if (p.igual(permissao))
                return true;
        return false;
    }

    // The user's password as stored in Senha (a hash, or a legacy shifted value), never a typed one.
    ZV_PROPRIEDADE(QString, senha)
    ZV_PROPRIEDADE(QString, usuario)
    ZV_PROPRIEDADE(zv::Currency, descontoMaximo)
public:
    // The granted rights, in the order they were read; reached through possuiPermissao.
    QList<TPermissao> permissoes;
};
