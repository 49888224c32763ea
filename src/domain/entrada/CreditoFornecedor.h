#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

// A supplier's credit with the store: the open balances of his "Y" installments (the credit a
// customer return or an earlier purchase left him). It takes the place of the two options of the
// credit procedure the receipt payment reads: "C" the available credit (TCreditoFornecedor::saldo),
// "P" the open credit installments to spend it from (TCreditoFornecedor::parcelas).
//
// What both read: the installments (Parcela) of status "Y" of the person whose launch (Lancto, same
// number, person and status) is not cancelled, with an open balance above zero (the balance of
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
    // The open installments, oldest due date first (then launch and document), the order the credit
    // is spent in.
    static QList<TParcelaCredito> parcelas(int cdPessoa);
};
