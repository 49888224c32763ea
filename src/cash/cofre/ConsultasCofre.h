#pragma once
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace zv::caixa {

// The small look-ups of the safe's pages: operators, and the banks that have accounts.
struct ItemCodigo {
    int codigo = 0;
    QString nome;
};

// Every active user (Ser "U", DsAtivo "S") and a login without a person row (the administrator
// "ADM", under his login name), by name: the operators a supply or withdrawal may name.
QList<ItemCodigo> OperadoresAtivos(const QSqlDatabase& db);
// The banks that have an account, by name.
QList<ItemCodigo> BancosComConta(const QSqlDatabase& db);

} // namespace zv::caixa
