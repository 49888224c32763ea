#pragma once
#include "domain/caixa/Banco.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

// The slip settings of the company's bank accounts and their two counters, for the slip screens.
// Each operation is the TDAOBanco operation of the same name (the account matched exactly).
// The slip-number counter (Banco.NossoNumero) holds the last number issued on the account.
class TNEGBanco {
public:
    static TBanco getBanco(const QSqlDatabase& db, const QString& numeroBanco, const QString& contaCorrente);
    static QList<TBanco> getBancos(const QSqlDatabase& db);
    static QString getNomeBanco(const QSqlDatabase& db, int codigo);
    // The last slip number issued ("0" when none; empty without the account).
    static QString GetNossoNumero(const QSqlDatabase& db, const QString& numeroBanco, const QString& contaCorrente);
    static bool SemNossoNumero(const QSqlDatabase& db, const QString& numeroBanco, const QString& contaCorrente);
    // Adds one to the slip number and answers it (see ProximoNossoNumero).
    static qint64 AtualizaNossoNumero(const QSqlDatabase& db, const QString& numeroBanco, const QString& contaCorrente);
    static int GetSequencialRemessa(const QSqlDatabase& db, const QString& numeroBanco, const QString& contaCorrente);
    static int AtualizaSequencialRemessa(const QSqlDatabase& db, const QString& numeroBanco, const QString& contaCorrente);

    // The number of a new slip of the account: one increment of the counter inside the caller's
    // open transaction, which keeps the account's row locked until it ends. Two workstations never
    // get the same number; a rolled-back issue gives its number back. Every slip issue (own screen,
    // booklet, second screen, slip pack) takes its number here. Throws zv::Erro without an open
    // transaction or when the account does not exist.
    static qint64 ProximoNossoNumero(const QSqlDatabase& db, const QString& numeroBanco, const QString& contaCorrente);

    // The settings of the bank's account whose account as the bank's rule splits it (TBanco::conta,
    // which a slip row keeps) is `conta`, else whose stored ContaCorrente is; empty when none is.
    static TBanco getBancoDaConta(const QSqlDatabase& db, const QString& numeroBanco, const QString& conta);
};
