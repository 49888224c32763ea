#pragma once
#include "domain/pessoas/Funcionario.h"
#include "domain/pessoas/Permissao.h"

#include <QList>
#include <QString>
#include <optional>

// Data access of employees (Funcionario with his login in Senha and his rights in Permissao).
class TDAOFuncionario {
public:
    // An active employee by code, with his login and rights; none for no such or an inactive one.
    static std::optional<TFuncionario> getFuncionario(int codigoFuncionario);
    // The active employee of a login: the typed password is checked against the stored one (never
    // sent to the database). Raises "Digite a senha!", "Informe o usuário!" or "Usuário ou senha
    // incorretos!" (also for an inactive employee or a login of no employee).
    static TFuncionario getFuncionario(const QString& usuario, const QString& senha_);
    // The person code of a login, with the same checks and messages.
    static int getCodigoFuncionario(const QString& usuario, const QString& senha_);
    static bool possuiPermissao(const TFuncionario& funcionario, const TPermissao& permissao)
    {
        return funcionario.possuiPermissao(permissao);
    }
    // The active employees by name; couriers only with exibirMotoboy, only waiters with exibirGarcom.
    static QList<TFuncionario> getFuncionarios(bool exibirGarcom, bool exibirMotoboy);
    // The active couriers (job "MOTOBOY"), by name.
    static QList<TFuncionario> getMotoboys();
    // The salesperson's commission percentage; 0 when there is none.
    static double getComissao(int codigoFuncionario);
};
