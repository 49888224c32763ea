#pragma once
#include "domain/pessoas/Endereco.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace zv::dominio {

// What a new supplier row needs: the branch import stores suppliers and makers this way.
struct NovoFornecedor {
    QString nome;
    bool pessoaFisica = false;
    QString documento;          // CPF or CNPJ, as given
    QVariant inscricaoEstadual; // legal person only; null leaves it empty
    QVariant razaoSocial;       // legal person only; null leaves it empty
    TEndereco endereco;
};

// Stores an active supplier flagged "S" (also a maker) under a new person code, registered on the
// server's date: Pessoa, Fornecedor, its natural or legal part and its main address. Runs inside
// the caller's transaction and answers the new code.
qint64 insereFornecedor(const QSqlDatabase& db, const NovoFornecedor& novo);

} // namespace zv::dominio
