#pragma once
#include "platform/core/Propriedade.h"
#include "platform/core/Currency.h"
#include "domain/documentos/ParcelaListada.h"
#include "domain/pessoas/Pessoa.h"

#include <QDate>
#include <QString>
#include <optional>

// Kind of an installment: receivable or payable (launch type "C" or "D" in the queries).
enum class TTipoParcela { tpReceber, tpPagar };

// One installment of a launch (table Parcela): document, number, dates and amounts in hand.
// Created empty; every setter only stores.
class TParcela {
public:
    TParcela() = default;

    ZV_PROPRIEDADE(QString, lancamento)      // dsLancamento
    ZV_PROPRIEDADE(QString, documento)       // dsDocumento
    ZV_PROPRIEDADE(QString, parcela)         // installment number as text (nrParcelas)
    ZV_PROPRIEDADE(QString, dsStatus)
    ZV_PROPRIEDADE(QString, numeroBoleto)    // dsBoleto
    ZV_PROPRIEDADE(QString, observacao)      // dsObservacao
    ZV_PROPRIEDADE(QDate, emissao)
    ZV_PROPRIEDADE(QDate, vencimento)        // dtVencimento
    ZV_PROPRIEDADE(zv::Currency, acrescimo)
    ZV_PROPRIEDADE(zv::Currency, desconto)
    ZV_PROPRIEDADE(zv::Currency, valor)
    ZV_PROPRIEDADE(zv::Currency, amortizado)
    ZV_PROPRIEDADE(zv::Currency, saldo)
    ZV_PROPRIEDADE(std::optional<TPessoa>, pessoa)
    ZV_PROPRIEDADE(bool, selecionadaParaBoleto)
    ZV_PROPRIEDADE(TParcelaListada, listada)  // the row as its list read it (slip screens)
};
