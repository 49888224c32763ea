#pragma once
#include <QList>
#include <QSqlDatabase>
#include <QString>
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
    // Inserts the row (cdConta given: the code of its person row).
    static void insere(const QSqlDatabase& db, const DadosConta& dados);
    // Updates every column but cdConta of the account dados.cdConta.
    static void altera(const QSqlDatabase& db, const DadosConta& dados);
    static void exclui(const QSqlDatabase& db, int cdConta);
    // Whether any account is kept under the bank.
    static bool bancoTemContas(const QSqlDatabase& db, int cdBanco);
};
