#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QString>
#include <optional>

// One row of Recibo (a receipt) as its writes carry it, by the columns' names; the number
// nrRecibo is the database's. A null text and an empty optional are stored as NULL.
struct TLinhaRecibo {
    int cdPessoa = 0;
    QDate dtEmissao;
    std::optional<int> cdPessoa_1; // the salesman or operator
    zv::Currency vlValor;
    std::optional<QString> dsObs;
};

// One row of IteRecibo: what a receipt paid of one instalment.
struct TLinhaIteRecibo {
    int nrRecibo = 0;
    QString dsLancamento;
    QString dsDocumento;
    zv::Currency vlPagamento;
    QDate dtEmissao_Doc;    // invalid: NULL
    QDate dtVencimento_Doc; // invalid: NULL
    std::optional<zv::Currency> vlAcrescimo;
    zv::Currency vlDesconto;
    zv::Currency vlValorParcela;
    // The paid instalment's person and kind: with dsLancamento and dsDocumento, its whole key. Not
    // columns (the line names the instalment under its receipt's person); the write stamps the
    // instalment's launch by them. A line that pays no instalment (no dsLancamento) needs neither.
    int cdPessoaParcela = 0;
    QString dsStatusParcela;
};
