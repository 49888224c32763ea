#pragma once
#include "platform/core/Currency.h"
#include "platform/db/CopiaRegistro.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Writes of the bank account movements (`MovConta`). Every writer takes its number here, so the
// number lock is the same for all of them.
class TDAOMovConta {
public:
    struct Movimento {
        QString nrConta;
        QDate dtdata;
        QString dstipo;        // "C" money into the account, "D" money out
        zv::Currency vlValor;  // positive
        QString dsCheque;      // at most 10 characters
        QString dsHistorico;
        QString nrRecibo;      // empty: no settlement, sale or purchase owns the row
        int cdCodigo = 0;      // the cash-book row of a supply or withdrawal; 0: none
    };
    // Inserts one movement inside the caller's transaction and answers its number (`cdlancto`,
    // the largest plus one, taken under the column's lock).
    static qint64 insere(const QSqlDatabase& db, const Movimento& m);
    // Moves every movement of an account to its new number (the account's number was changed),
    // inside the caller's transaction.
    static void renumeraConta(const QSqlDatabase& db, const QString& nrContaAntiga, const QString& nrContaNova);
    // The columns a change writes (date, account, type, value, document and history), as bound: the
    // copies of a change are compared in this form.
    static zv::db::Colunas colunas(const Movimento& m);
    // The change of a movement loaded earlier (`lido` as read, `mostrado` as the screen showed it,
    // `novo` as the user left it), inside the caller's transaction: only the columns the user changed
    // are written (`nrRecibo` and `cdCodigo` stay); refused (zv::db::CopiaVencida naming `registro`,
    // nothing written) when the movement went or another station changed one of those columns since.
    static QStringList alteraCopia(const QSqlDatabase& db, qint64 cdlancto, const Movimento& lido, const Movimento& mostrado,
                                   const Movimento& novo, const QString& registro);
    // Deletes one movement inside the caller's transaction; false when no movement has that number.
    static bool exclui(const QSqlDatabase& db, qint64 cdlancto);
};
