#pragma once
#include "domain/caixa/DAOBanco.h"
#include "domain/caixa/DAOConta.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QList>
#include <QString>
#include <optional>
#include <QStringList>

// The saves and deletes of the bank and account registries, without widgets: each runs in one
// transaction with its event-log row; the screens ask every question before calling them.
namespace zv::caixa {

using DadosBanco = TDAOBanco::DadosBanco;
using DadosConta = TDAOConta::DadosConta;

enum class Exclusao { Excluido, EmUso };

// A bank row as the registry loaded it: as read from the list and as its data page showed it.
struct CopiaBanco {
    DadosBanco lido;
    DadosBanco mostrado;
};

// The bank row of a record of the registry's list (its columns as the list names them).
DadosBanco bancoDaLista(const QSqlRecord& registro);
// The bank as a sentence names it: "o banco 001 - BRASIL".
QString nomeDoBanco(int codigo, const QString& nome);

// A new bank row. A bank number already registered throws zv::Erro with the registry's warning.
void incluiBanco(const QSqlDatabase& db, const DadosBanco& dados);
// The change of a bank the screen loaded: only what the user changed is written (the slip number
// and remittance sequence only when he typed them); refused with zv::db::CopiaVencida, nothing
// written, when another station deleted the row or changed one of those fields since the load.
void alteraBanco(const QSqlDatabase& db, const CopiaBanco& carregado, const DadosBanco& novo);
// Deletes the row (codigo, contaCorrente). Refused (EmUso, nothing written) when it is the bank's
// last row while accounts, cheques, slips or return files name the bank (the schema's reference
// list); a row already gone throws zv::db::CopiaVencida naming the bank.
Exclusao excluiBanco(const QSqlDatabase& db, int codigo, const QString& contaCorrente, const QString& nome);

// The warning of a bank number already registered.
QString avisoBancoCadastrado();
// The warning of an account number that another account holds.
QString avisoNumeroEmUso(const QString& nrConta);

// A new account with its person row (named after the bank, its code taken inside the
// transaction); answers the code. A number another account holds throws zv::Erro, and so does a
// text longer than its column (naming the field), before anything is written.
int incluiConta(const QSqlDatabase& db, DadosConta dados, const QString& nomeBanco);
// An account as the registry loaded it: as read from the list and as its data page showed it.
struct CopiaConta {
    DadosConta lido;
    DadosConta mostrado;
};
// The account of a record of the registry's list (its columns as the list names them).
DadosConta contaDaLista(const QSqlRecord& registro);
// The account as a sentence names it: "a conta 4455 - CONTA MOVIMENTO".
QString nomeDaConta(const QString& nrConta, const QString& nmConta);

// The change of the account the screen loaded: only what the user changed is written; refused with
// zv::db::CopiaVencida, nothing written, when another station deleted the account or changed one of
// those fields since the load. Its cheques (same bank and former agency) and its movements follow
// a new number, and its person row takes the name of the chosen bank (`nomeBanco`) while the
// account is under it. A number another account holds throws zv::Erro, and so does a text longer
// than its column.
void alteraConta(const QSqlDatabase& db, const CopiaConta& carregada, const DadosConta& dados, const QString& nomeBanco);
// The bank choices of the account registry: every registered bank and the safe (200 "COFRE"),
// by name, as "code | name".
QStringList bancosParaContas(const QSqlDatabase& db);
// The banks that have at least one account.
QList<int> bancosComContas(const QSqlDatabase& db);
// The code part of a choice "code | name" (-1 when none).
int codigoDaEscolha(const QString& escolha);

// Deletes the account by its code. Refused (EmUso) while movements or cheques name it (the schema's
// reference list); an account already gone throws zv::db::CopiaVencida naming `registro`, and so
// does one whose bank, number, name or activity another station changed since `mostrada` (the
// account as the screen loaded it) was read.
Exclusao excluiConta(const QSqlDatabase& db, int cdConta, const QString& registro,
                     const std::optional<DadosConta>& mostrada = std::nullopt);

} // namespace zv::caixa
