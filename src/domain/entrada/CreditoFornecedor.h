#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// A supplier's credit with the store: the open balances of his "Y" installments (the credit a
// customer return or an earlier purchase left him). It takes the place of the two options of the
// credit procedure the receipt payment reads: "C" the available credit (TCreditoFornecedor::saldo),
// "P" the open credit installments to spend it from (TCreditoFornecedor::parcelas).
//
// What both read: the installments (Parcela) of status "Y" of the person whose launch (Lancto, same
// number, person and status) is not cancelled and names no agreement (cdConvenio), with an open
// balance above zero (the balance of
// zv::dominio::sqlSaldoParcela: value + increase - amortized - discount).

// One open credit installment ("Lançamento", "Documento", "Vencimento", "Saldo").
struct TParcelaCredito {
    QString lancamento;
    QString documento;
    QDate vencimento;
    zv::Currency saldo;
};

class TCreditoFornecedor {
public:
    // The sum of the open balances; zero when there is none.
    static zv::Currency saldo(int cdPessoa);
    static zv::Currency saldo(const QSqlDatabase& db, int cdPessoa);
    // The open installments, oldest due date first (then launch and document), the order the credit
    // is spent in.
    static QList<TParcelaCredito> parcelas(int cdPessoa);
    static QList<TParcelaCredito> parcelas(const QSqlDatabase& db, int cdPessoa);

    // Spends `valor` of the supplier's credit inside the caller's transaction: under the supplier's
    // credit lock the balance is read again, and when it falls short of `valor` nothing is written
    // and zv::Erro "Crédito insuficiente. Valor de crédito disponível : R$ <balance>" is raised.
    // Otherwise one Recibo (the supplier, `dtCaixa`, the operator, `valor`, empty note) and, over
    // the open installments in the order of parcelas(), one IteRecibo per installment touched
    // (the amount spent on it, its balance, due date, cash date, discount 0) while its Parcela's
    // amortized value grows by that amount and, once used up, it is paid on `dtCaixa`.
    // Returns the receipt number (0 when `valor` is not above 0: nothing is written). Without `db`,
    // on the domain's connection.
    static int baixa(int cdPessoa, zv::Currency valor, int operador, const QDate& dtCaixa);
    static int baixa(const QSqlDatabase& db, int cdPessoa, zv::Currency valor, int operador, const QDate& dtCaixa);
};
