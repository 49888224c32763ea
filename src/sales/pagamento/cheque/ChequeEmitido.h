#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace zv::vendas {

// A cheque the store printed on its own account, recorded as an issued cheque ("D") in `Cheque`.
// One printed cheque is identified by its number, the issuing branch, the account and the bank.
struct ChequeEmitido {
    int cdPessoa = 0;        // the issuing branch
    int cdBanco = 0;
    QString nrConta;
    QString dsAgencia;
    QString dsCheque;        // cheque number
    QDate data;              // the cheque's date: date for deposit and clearing date
    zv::Currency valor;
    QString dsMemo;          // what it was used for
    QDate dtCadastro;        // the run date
    QString dsUsuario;       // user code, a blank and the login name
};

// The situation of the issued cheque already recorded under that identity: "A" when an open row
// exists (it is the one a new print updates), otherwise the situation of another row ("P", "D",
// "C", "T"); none when the cheque was never recorded.
std::optional<QString> situacaoChequeEmitido(const QSqlDatabase& db, const ChequeEmitido& c);

enum class GravacaoEmitido { Inserido, Atualizado, Mantido };
struct ResultadoEmitido {
    GravacaoEmitido acao = GravacaoEmitido::Mantido;
    qint64 nrCodigo = 0;     // the row written (0 when nothing was written)
};

// Records a printed cheque in one transaction: an open ("A") row of that identity is updated in
// place (same nrCodigo); a row of it in any other situation is kept untouched and nothing is
// written (Mantido: the cleared, returned, cancelled or exchanged history is never lost);
// otherwise a new "A" row is inserted, its nrCodigo taken with proximaChave inside the transaction.
// A text past its column (number, account, agency, note) is refused before anything is written
// (zv::Erro naming the field), never cut. Database errors reach the caller with nothing written.
ResultadoEmitido gravaChequeEmitido(const QSqlDatabase& db, const ChequeEmitido& c);

} // namespace zv::vendas
