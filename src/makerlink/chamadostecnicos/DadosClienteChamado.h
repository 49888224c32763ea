#pragma once
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <utility>

// What the register with e-mail shows of the chosen customer, read from the customer registry.
namespace zv::chamadostecnicos {

struct DadosClienteChamado {
    QString email;          // Pessoa.dsEmail
    QString logradouro;
    QString complemento;
    QString cep;
    QString bairro;
    QString cidade;
    QString uf;
    QString ieCpf;          // "IE/CPF": the CPF (a company's CNPJ)
    QString cnpjRg;         // "CNPJ/RG": a company's state registration, else the identity document
    QString tipoContrato;   // the customer type's name
    QList<std::pair<QString, QString>> telefones; // number and kind
    QString contrato;       // contract number
    QDate inicioContrato;
    QDate fimContrato;
    QString equipamento;
};

// The customer's details. A customer without an address, a customer row or a natural or legal
// person row leaves the e-mail, the address and the documents empty.
DadosClienteChamado dadosClienteChamado(const QSqlDatabase& db, int cdPessoa);

} // namespace zv::chamadostecnicos
