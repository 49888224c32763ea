#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// The bank movements typed on the bank movement screen: a credit or a debit on one account, or a
// transfer between two of the company's accounts (a debit on the origin, a credit on the
// destination). Each operation runs in one transaction with its event-log row.
namespace zv::caixa {

// Position of the movement type ("Crédito", "Débito", "Transferência").
enum TipoLancamento { tlCredito = 0, tlDebito, tlTransferencia };

struct ContaLancamento {
    int cdBanco = 0;
    QString nomeBanco;
    QString nrConta;
};

struct DadosLancamento {
    ContaLancamento origem;
    ContaLancamento destino; // a transfer's only
    QDate data;
    QString documento;       // at most 10 characters
    QString historico;       // at most 230 characters
    zv::Currency valor;
    int tipo = tlCredito;

    // "C" for a credit; a debit and a transfer debit the origin.
    QString letraTipo() const { return tipo == tlCredito ? QStringLiteral("C") : QStringLiteral("D"); }
};

// The history of a transfer's debit row.
QString historicoTransferenciaEmitida(const ContaLancamento& destino);
// The history of a transfer's credit row.
QString historicoTransferenciaRecebida(const ContaLancamento& origem);

// What keeps a movement from being written, for the user; empty when it may be written.
// `novo`: an entry (a transfer needs its destination, other than the origin).
QString recusaLancamento(const DadosLancamento& d, bool novo);

// Writes a new movement (two rows for a transfer, debit first) and the event-log row naming the
// last row written; answers the numbers written. Throws zv::Erro when refused or on failure (nothing
// is kept).
QList<qint64> incluiLancamento(const QSqlDatabase& db, const DadosLancamento& d);
// A movement as the screen loaded it: its number, as read from the statement and as the page showed it.
struct CopiaLancamento {
    qint64 cdlancto = 0;
    DadosLancamento lido;
    DadosLancamento mostrado;
};
// Changes that one row (the other row of a transfer stays as it is): only what the user changed is
// written; refused with zv::db::CopiaVencida, nothing written, when another station deleted the row
// or changed one of those fields since the load. Throws zv::Erro when refused before or on failure.
void alteraLancamento(const QSqlDatabase& db, const CopiaLancamento& carregado, const DadosLancamento& d);
// Deletes that one row as the screen loaded it (`carregado`); `valor` is the amount the event log
// records. Throws zv::db::CopiaVencida when the row is gone or another station changed it since the
// load (nothing deleted), zv::Erro on failure.
void excluiLancamento(const QSqlDatabase& db, const CopiaLancamento& carregado, zv::Currency valor);

} // namespace zv::caixa
