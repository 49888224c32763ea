#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

namespace zv::caixa {

// The company safe's cash book (`MovCaixa`): its writes, the list of a period and its balances.
class TDAOMovCaixa {
public:
    struct Linha {
        int cdPessoa = 0;       // the user who writes the row
        QDate dtData;
        QString dsHistorico;    // cut to 40 characters
        zv::Currency vlValor;   // positive
        QString dsFlag;         // "Dinheiro" or "Cheque"
        QString dsTipo;         // "C" into the safe, "D" out of it
    };
    // Inserts one row inside the caller's transaction and answers the key the database gave it
    // (read back from the insert itself, never as the table's largest key).
    static qint64 insere(const QSqlDatabase& db, const Linha& linha);

    // Deletes the row of that code inside the caller's transaction; false when there is none.
    static bool exclui(const QSqlDatabase& db, qint64 cdCodigo);
    // Whether a row has that code.
    static bool existe(const QSqlDatabase& db, qint64 cdCodigo);
    // The twin a till supply or withdrawal wrote in the book (same user, day, value, direction and,
    // when given, means; its history beginning with `historico`): deletes one such row, the oldest,
    // never every row that happens to match. Answers whether one was deleted.
    static bool excluiGemeo(const QSqlDatabase& db, const Linha& gemeo);

    // Deletes the balances carried into the book on that day ("Saldo Transp.. de Caixa" and the
    // withdrawals carried from the fiscal till, "Saldo Transp.. Sangria ECF"); answers the rows deleted.
    static int apagaTransportados(const QSqlDatabase& db, const QDate& dia);

    enum class Filtro { Nenhum, Credito, Debito };

    // The list of a period as the page shows it, ordered by date: Código, Data, Histórico, Valor,
    // Tipo, Flag, cdPessoa. Executed; database errors throw.
    static QSqlQuery lista(const QSqlDatabase& db, const QDate& inicio, const QDate& fim, Filtro filtro);

    struct Saldos {
        zv::Currency anterior;  // the balance before the first day
        zv::Currency atual;     // "Saldo Atual R$"
        zv::Currency dinheiro;  // "Saldo Dinheiro R$"
        zv::Currency cheque;    // "Saldo Cheque R$"
    };
    // With no filter: the balance up to the last day (the previous balance plus the period's
    // credits minus its debits), and the cash and cheque balances from the beginning of the book
    // to the last day. With a filter: the period's sums of that direction, in all, in cash and in cheques.
    static Saldos saldos(const QSqlDatabase& db, const QDate& inicio, const QDate& fim, Filtro filtro);
};

} // namespace zv::caixa
