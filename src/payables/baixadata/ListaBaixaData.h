#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The list of the batch settlement by due date, without widgets: the open instalments due in a
// range of days for one mode letter, the text of their rows and the bank and account lists.
namespace zv::pagar {

// The mode letter set by the caller: "P" payables, "Q" payables of card administrators, "R"
// receivables, "C" card receivables.
bool modoPagamento(const QString& vTipo); // "P" and "Q" pay (debit); "R" and "C" receive (credit)
bool marcaAoListar(const QString& vTipo); // only "P" starts with every row ticked

// One open instalment as listed.
struct LinhaBaixaData {
    QString lancamento;
    QString documento;
    QDate vencimento;
    zv::Currency saldo; // the open balance as stored (four decimals)
    QDate emissao;      // of the launch
    int cdPessoa = 0;
    QString nmPessoa;   // the first 40 characters
    QString status;
    zv::Currency valor, acrescimo, desconto;
    int nrParcela = 0;

    // The balance as the row shows it (two decimals): what the settlement pays.
    zv::Currency saldoMostrado() const { return saldo.arredondaFormatado(2); }
};

// The row's twelve cells, one per column of the list, and the columns' titles (the person is the
// creditor in the payment modes, the debtor otherwise).
QStringList celulasBaixaData(const LinhaBaixaData& l);
QStringList titulosBaixaData(const QString& vTipo);

struct FiltroBaixaData {
    QString vTipo;
    QDate de, ate;            // first and last due day
    QString codigoCartao;     // mode "C": the receivables screen's debtor code (empty: every card)
};

// The open instalments (no payment date, whatever the balance) due from `de` to `ate`, oldest
// first. In mode "C" a code that is not a whole number lists nothing.
QList<LinhaBaixaData> listaBaixaData(const QSqlDatabase& db, const FiltroBaixaData& f);

// The sum of the balances shown of the rows.
zv::Currency somaBaixaData(const QList<LinhaBaixaData>& linhas);

// The bank list ("number | bank | agency", banks with an active account) and the active
// accounts of one bank entry: "account | description | credit account".
QStringList bancosBaixaData(const QSqlDatabase& db);
QStringList contasBaixaData(const QSqlDatabase& db, const QString& linhaBanco);

} // namespace zv::pagar
