#pragma once
#include "domain/pessoas/Pessoa.h"

#include <QString>

// A manufacturer: a supplier whose flag dsFlag is "S". Uses the person's code, name, legal form,
// document and main address.
class TFabricante : public TPessoa {
public:
    // Through the person: with an empty natural/legal part (the manufacturer read builds it so).
    TFabricante() = default;
    // Code and name; no natural/legal part.
    TFabricante(int codigo, const QString& nome) : TPessoa(SemParte{})
    {
        setcodigo(codigo);
        setnome(nome);
    }
};
