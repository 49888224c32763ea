#pragma once
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The look-ups of the expense and revenue entry screens, without widgets: the persons (name and
// code in one row, so the name and code boxes can never drift apart), the cost types and the bank
// and account entries.
namespace zv::pagar {

struct PessoaLancamento {
    int codigo = 0;
    QString nome;
    QString uf;  // state of the person's address (one address row per person)
    QString ser; // kind
};

// Creditors of an expense: every person who is not a customer and has an address, by name.
QList<PessoaLancamento> credoresDespesa(const QSqlDatabase& db, bool soAtivos);
// Debtors of a revenue: customers and branches ("C", "I"), with or without an address, by name.
QList<PessoaLancamento> devedoresReceita(const QSqlDatabase& db, bool soAtivos);

struct TipoCustoLancamento {
    int codigo = 0;
    QString descricao;
    QString memo;
};
// Active cost types of a kind ("D" expenses, "C" revenues), by description.
QList<TipoCustoLancamento> tiposCustoLancamento(const QSqlDatabase& db, const QString& status);

// Bank entries "number | name | agency" of the active accounts, by bank name.
QStringList bancosLancamento(const QSqlDatabase& db);
// Expense: "account number | name | credit account" of the bank's active accounts.
QStringList contasDespesa(const QSqlDatabase& db, const QString& linhaBanco);
// Revenue: "account number | account code | name | credit account" of the bank and agency.
QStringList contasReceita(const QSqlDatabase& db, const QString& linhaBanco);

// The kind caption of the person box for a person's kind; empty when the kind has none.
QString rotuloTipoCredor(const QString& ser);
QString rotuloTipoDevedor(const QString& ser);

} // namespace zv::pagar
