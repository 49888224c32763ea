#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

// The launch and the till row of a back-office supply or withdrawal (Lancto with cdTipo 13 and one
// Caixa row with dsFlag null, so the daily closing counts it among the back-office entries).
class TDAOSuprimentoSangria {
public:
    enum class Tipo { Suprimento, SangriaDinheiro, SangriaCheque };

    struct Movimento {
        Tipo tipo = Tipo::Suprimento;
        int cdUsuario = 0;     // the back-office user who records it
        int cdOperador = 0;    // the operator whose till it moves
        QDate dtData;          // the cash day
        QDateTime dtEfetiva;   // the server's moment of the write
        zv::Currency vlValor;  // positive
        QString motivo;        // the reason typed (may be empty)
        int cdTurno = 1;       // the operator's current turn
    };

    // The next launch number: the largest cdCaixa plus two, at least six digits ("000001" on an
    // empty table). Must run inside the writer's transaction: it takes the lock "Caixa.dsLancamento"
    // until the transaction ends, so two saves never compute the same number.
    static QString proximoLancamento(const QSqlDatabase& db);

    // Inserts the launch and its till row under `dsLancamento`, inside the caller's transaction.
    static void insere(const QSqlDatabase& db, const QString& dsLancamento, const Movimento& m);
};
