#pragma once
#include "platform/db/CopiaRegistro.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

// The company's bank accounts (`Conta`). An account number belongs to one account of one bank:
// movements and cheques name an account by its number.
class TDAOConta {
public:
    struct ContaBanco {
        QString nrConta;
        QString nrAgencia;
    };
    // The accounts under a bank, in account-number order.
    static QList<ContaBanco> contasDoBanco(const QSqlDatabase& db, int cdBanco);

    // One row of Conta as its registry writes it.
    struct DadosConta {
        int cdConta = 0;
        int cdBanco = 0;
        QString nrConta;
        QString nrAgencia; // digits; empty: null
        QString dsTipo;
        bool ativo = true;
        QString nmConta;
        QString dsContaCredito;
        QString nmLogradouro;
        QString nrNumero;
        QString dsComplemento;
        QString dsCEP;
        QString dsBairro;
        QString dsUF;
        QString dsCidade;
        QString cdMunicipio;
        QString dsEmail;
        QString dsTelefone;
        QString CNPJ;
    };
    // The account that holds the number (trimmed), if any.
    static std::optional<int> contaDoNumero(const QSqlDatabase& db, const QString& nrConta);
    static std::optional<DadosConta> conta(const QSqlDatabase& db, int cdConta);
    // The columns of a row as the writer binds them (all but cdConta): the copies of a change are
    // compared in this form.
    static zv::db::Colunas colunas(const DadosConta& dados);
    // Inserts the row (cdConta given: the code of its person row).
    static void insere(const QSqlDatabase& db, const DadosConta& dados);
    // The registry's change of the account lido.cdConta loaded earlier (`lido` as read, `mostrado` as
    // the screen showed it, `novo` as the user left it), inside the caller's transaction: writes only
    // the columns the user changed; refused (zv::db::CopiaVencida naming `registro`, nothing written)
    // when the account went or another station changed one of them since. Answers the columns written.
    static QStringList alteraCopia(const QSqlDatabase& db, const DadosConta& lido, const DadosConta& mostrado,
                                   const DadosConta& novo, const QString& registro);
    // False when no row was there to delete. An account that movements or cheques name (the schema's
    // reference list) is refused with zv::db::RegistroEmUso, nothing deleted. Inside the caller's
    // transaction.
    static bool exclui(const QSqlDatabase& db, int cdConta);
};
