#pragma once
#include <QString>

class TCliente;

namespace zv::boletos {

// The payer fields of a slip as the slip screens show them, taken from the customer: the
// CPF/CNPJ with its input mask, the legal name (companies only) and the address.
struct SacadoCliente {
    bool pessoaFisica = true;
    QString mascaraDocumento; // the CPF or CNPJ input mask of zv::documento
    QString documento;        // digits as typed into the masked field
    QString razaoSocial;      // empty for a natural person
    QString logradouro;
    QString numero;
    QString bairro;
    QString cidade;
    QString uf;
    QString cep;

    // Street and number joined by `separador` (the street alone without a number).
    QString endereco(const QString& separador) const
    {
        return numero.isEmpty() ? logradouro : logradouro + separador + numero;
    }
};

SacadoCliente sacadoDoCliente(const TCliente& cliente);

} // namespace zv::boletos
