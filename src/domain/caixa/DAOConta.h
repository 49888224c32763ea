#pragma once
#include <QList>
#include <QSqlDatabase>
#include <QString>

// Reads of the company's bank accounts (`Conta`); their registry screen writes them.
class TDAOConta {
public:
    struct ContaBanco {
        QString nrConta;
        QString nrAgencia;
    };
    // The accounts under a bank, in account-number order.
    static QList<ContaBanco> contasDoBanco(const QSqlDatabase& db, int cdBanco);
};
