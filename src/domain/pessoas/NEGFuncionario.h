/*
 * Gives callers one entry point for employee lookups, login, rights and commission, holding no
 * state and passing results and failures of TDAOFuncionario through unchanged.
 */
#pragma once
#include "domain/pessoas/DAOFuncionario.h"

// Rules of employees: forward to TDAOFuncionario.
class TNEGFuncionario {
public:
    // The result may be empty, so test it before use.
    static std::optional<TFuncionario> getFuncionario(int codigoFuncionario)
    {
        return TDAOFuncionario::getFuncionario(codigoFuncionario);
    }
    // Chosen over the read by code when two texts are passed. It returns a plain employee, so
    // there is no empty optional to test.
    static TFuncionario getFuncionario(const QString& usuario, const QString& senha)
    {
        return TDAOFuncionario::getFuncionario(usuario, senha);
    }
    static int getCodigoFuncionario(const QString& usuario, const QString& senha_)
    {
        return TDAOFuncionario::getCodigoFuncionario(usuario, senha_);
    }
    static bool possuiPermissao(const TFuncionario& funcionario, const TPermissao& permissao)
    {
        return TDAOFuncionario::possuiPermissao(funcionario, permissao);
    }
    // Every active employee except the couriers.
    static QList<TFuncionario> getFuncionarios() { return TDAOFuncionario::getFuncionarios(false, false); }
    static QList<TFuncionario> getMotoboys() { return TDAOFuncionario::getMotoboys(); }
    static double getComissao(int codigoFuncionario) { return TDAOFuncionario::getComissao(codigoFuncionario); }
};
