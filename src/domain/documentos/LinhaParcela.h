#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QString>
#include <optional>

// One row of Parcela (an instalment of a launch) as its writes carry it, by the columns' names.
// A null text and an invalid date are stored as NULL. TDAOParcela's column map writes it.
struct TLinhaParcela {
    QString dsLancamento;
    int cdPessoa = 0;
    QString dsStatus;
    QString dsDocumento;
    int nrParcelas = 0;
    zv::Currency vlValor;
    zv::Currency vlAcrescimo;
    zv::Currency vlDesconto;
    zv::Currency vlAmortizado;
    QDate dtVencimento;
    QDate dtPagamento; // invalid: open
    QString dsObservacao;
};
