#pragma once
#include <QSqlDatabase>
#include <QString>

namespace zv::receber {

// The debtor block of a duplicate: a customer (kind "C" or "U" with a Cliente and an Endereco row),
// natural or legal person. Everything empty for anyone else (a supplier, a person without address).
struct SacadoDuplicata {
    QString Devedor, Logradouro, Complemento, CEP, Bairro, Cidade, UF, RG, CPF;
};
SacadoDuplicata leSacadoDuplicata(const QSqlDatabase& db, int cdPessoa);

// The CPF or CNPJ as the duplicate prints it: 11 characters as 000.000.000-00, 14 as
// 00.000.000/0000-00 (letters of an alphanumeric CNPJ kept), anything else as stored
// (zv::documento::formataCpfCnpj).
QString formataCpfCnpjDuplicata(const QString& documento);

} // namespace zv::receber
