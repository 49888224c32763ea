#pragma once
#include "domain/pessoas/Pessoa.h"

#include <QString>

// A carrier (role "P"); the store-settings look-ups build it.
class TTransportador : public TPessoa {
public:
    // Through the person: with an empty natural/legal part.
    TTransportador() = default;
    // Code and name; no natural/legal part.
    TTransportador(int codigo, const QString& nome) : TPessoa(SemParte{})
    {
        setcodigo(codigo);
        setnome(nome);
    }
};
