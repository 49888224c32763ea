#pragma once
#include "domain/caixa/DAOBanco.h"
#include "domain/caixa/DAOConta.h"

#include <QSqlDatabase>
#include <QList>
#include <QString>
#include <QStringList>

// The saves and deletes of the bank and account registries, without widgets: each runs in one
// transaction with its event-log row; the screens ask every question before calling them.
namespace zv::caixa {

using DadosBanco = TDAOBanco::DadosBanco;
using DadosConta = TDAOConta::DadosConta;

enum class Exclusao { Excluido, EmUso };

// A new bank row. A bank number already registered throws zv::Erro with the registry's warning.
void incluiBanco(const QSqlDatabase& db, const DadosBanco& dados);
// The row (dados.cdBanco, contaOriginal) takes every value of `dados` but the bank number.
void alteraBanco(const QSqlDatabase& db, const DadosBanco& dados, const QString& contaOriginal);
// Deletes the row (codigo, contaCorrente). Refused (EmUso, nothing written) when it is the bank's
// last row while accounts or cheques name the bank.
Exclusao excluiBanco(const QSqlDatabase& db, int codigo, const QString& contaCorrente);

// The warning of a bank number already registered.
QString avisoBancoCadastrado();
// The warning of an account number that another account holds.
QString avisoNumeroEmUso(const QString& nrConta);

// A new account with its person row (named after the bank, its code taken inside the
// transaction); answers the code. A number another account holds throws zv::Erro, and so does a
// text longer than its column (naming the field), before anything is written.
int incluiConta(const QSqlDatabase& db, DadosConta dados, const QString& nomeBanco);
// The account dados.cdConta takes the values; its cheques (same bank and former agency) and its
// movements follow a new number, and its person row takes the bank's name. A number another
// account holds throws zv::Erro, and so does a text longer than its column.
void alteraConta(const QSqlDatabase& db, const DadosConta& dados, const QString& nomeBanco);
// The bank choices of the account registry: every registered bank and the safe (200 "COFRE"),
// by name, as "code | name".
QStringList bancosParaContas(const QSqlDatabase& db);
// The banks that have at least one account.
QList<int> bancosComContas(const QSqlDatabase& db);
// The code part of a choice "code | name" (-1 when none).
int codigoDaEscolha(const QString& escolha);

// Deletes the account by its code. Refused (EmUso) while movements or cheques name it.
Exclusao excluiConta(const QSqlDatabase& db, int cdConta);

} // namespace zv::caixa
