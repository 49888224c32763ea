#pragma once
#include "slips/retorno/RetornoBancario.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

// The automatic settlement of paid slips, without widgets: for one stored paid record, the open
// receivable instalments of its customer whose slip number equals the record's (compared without
// leading zeros) are settled in full in one transaction: receipt, receipt items, instalments
// (the bank's interest shared among them), one cash row "Dupl Banco" / "Recebimento de Contas",
// one bank movement "Baixa Boleto Número: " + number, the records of that slip marked settled
// and one event per instalment.
namespace zv::boletos {

struct ContextoBaixa {
    QString nrConta;    // the account credited (field 4 of the bank box)
    int operador = 0;   // the logged-in user's person code
    QVariant turno;     // the user's cash turn (null: none)
    QDate dtExecucao;   // the run date: cash day and settlement date of the records
};

enum class DesfechoBaixa {
    Baixado,     // settled; the records got dsPago 1
    ErroNaBaixa, // no open instalment, or the amount paid is below their balances: dsPago 2
    Falha,       // nothing written (the record cannot be settled, or the transaction failed)
    JaBaixado,   // nothing written: another workstation settled or refused the record since it was listed
};

struct ResultadoBaixa {
    DesfechoBaixa desfecho = DesfechoBaixa::Falha;
    zv::Currency valorPago; // valorDocumento + valorJuros when settled
    int parcelas = 0;       // instalments settled
    QString nrRecibo;
    QString motivo;         // why it failed (for the error log)
    // The instalment's document when the bank movement keeps only its first 10 characters (the
    // movement's column is that wide; the receipt keeps the whole document).
    QString documentoCortado;
};

// Whether a record is offered to the settlement: paid ("06") and not yet settled or refused.
bool aBaixar(const RegistroRetorno& r);

// Settles one paid record (see above) in a transaction of its own on `db`. The record as listed
// may be stale: its row is claimed first (still not settled nor refused), and what is settled is
// read after the claim.
ResultadoBaixa baixaBoleto(const QSqlDatabase& db, const RegistroRetorno& registro, const ContextoBaixa& ctx);

// The message shown at the end of a pass.
struct ResumoBaixa {
    int baixados = 0;
    int erroNaBaixa = 0;
    int falhas = 0;
    int jaBaixados = 0; // settled or refused by another workstation meanwhile
    QStringList documentosCortados; // ResultadoBaixa::documentoCortado of the records settled
    QString texto() const;
};

// A settlement undone (its receipt cancelled): the bank-return rows of exactly that slip number
// ("nosso número") of that customer (or of none) are offered again (not paid, no amount, no settlement date). In the caller's
// transaction; answers the rows reset.
int desmarcaRetorno(const QSqlDatabase& db, const QString& nossoNumero, int cdPessoa);

} // namespace zv::boletos
