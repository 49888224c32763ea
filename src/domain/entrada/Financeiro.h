#pragma once
#include "platform/core/Propriedade.h"
#include "platform/core/Currency.h"
#include "domain/documentos/Parcela.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// The carrier's freight bill launched with a goods receipt as a payable.
class TFreteConhecimento {
public:
    TFreteConhecimento() = default;

    ZV_PROPRIEDADE(int, cdTransportadora)      // carrier (person code)
    ZV_PROPRIEDADE(int, cdCentroCusto)         // cost type (TpLancto.cdTipo)
    ZV_PROPRIEDADE(QString, nrConhecimento)    // freight-bill number: the launch number
    ZV_PROPRIEDADE(QString, nrNotaReferenciada) // receipt referred to: "number|supplier code"
    ZV_PROPRIEDADE(zv::Currency, vlValor)
    ZV_PROPRIEDADE(int, opcaoFinanceiro)       // 0 with installments, 1 without
    ZV_PROPRIEDADE(QDateTime, dtEmissao)       // date part stored
    ZV_PROPRIEDADE(int, nrDiasVencimento)
    ZV_PROPRIEDADE(int, nrQtdParcelas)
    ZV_PROPRIEDADE(QList<TParcela>, Parcelas)
    ZV_PROPRIEDADE(QString, UF)                // carrier's state
};

// The ICMS ST value of a goods receipt owed to a creditor, launched as a payable.
class TICMSSubstituto {
public:
    TICMSSubstituto() = default;

    ZV_PROPRIEDADE(int, cdCredor)              // creditor (person code)
    ZV_PROPRIEDADE(int, cdCentroCusto)
    ZV_PROPRIEDADE(QString, dsLancamento)      // launch number typed by the user
    ZV_PROPRIEDADE(QString, nrNotaReferenciada) // "number|supplier code"
    ZV_PROPRIEDADE(zv::Currency, vlValor)
    ZV_PROPRIEDADE(int, opcaoFinanceiro)       // 0 with installments, 1 without
    ZV_PROPRIEDADE(QDateTime, dtEmissao)       // date part stored
    ZV_PROPRIEDADE(int, nrDiasVencimento)
    ZV_PROPRIEDADE(int, nrQtdParcelas)
    ZV_PROPRIEDADE(QList<TParcela>, Parcelas)
    ZV_PROPRIEDADE(QString, UF)                // creditor's state
    ZV_PROPRIEDADE(QString, observacao)
};

// The payment part of a goods receipt: means of payment, installments, and the freight bill and
// ICMS ST payables launched with it.
class TFinanceiro {
public:
    TFinanceiro() = default;

    ZV_PROPRIEDADE(int, cdFornecedor)          // person paid (supplier, or the card person)
    ZV_PROPRIEDADE(int, opcaoPagamentoICMSST)  // 0 launched now, 1 later, 2 inside the installments
    ZV_PROPRIEDADE(zv::Currency, vlDinheiro)
    ZV_PROPRIEDADE(zv::Currency, vlCredito)
    ZV_PROPRIEDADE(zv::Currency, vlChequeVista)
    ZV_PROPRIEDADE(zv::Currency, vlPix)
    ZV_PROPRIEDADE(zv::Currency, vlChequePrazo) // amount spread over the installments
    ZV_PROPRIEDADE(int, nrQtdParcelas)
    ZV_PROPRIEDADE(int, nrDiasVencimento)
    ZV_PROPRIEDADE(QList<TParcela>, Parcelas)
    ZV_PROPRIEDADE(std::optional<TFreteConhecimento>, Conhecimento)
    ZV_PROPRIEDADE(std::optional<TICMSSubstituto>, ICMSSubstituto)
    ZV_PROPRIEDADE(int, cdCentroCusto)         // cost type (TpLancto.cdTipo) of the payable
    ZV_PROPRIEDADE(int, cdCobranca)            // SPED charge type (Tp_Cobranca), -1 when none
};
