#pragma once
#include "frame/store/ConsultaPreparada.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QVariant>

namespace zv::relvendas {

// The sales whose discount reaches a percentage of the launch value, without the screen: one row
// per launch (dsLancamento, dsStatus, cdPessoa, nmPessoa, dtEmissao, valorNF, NFAcrescimo,
// NFDesconto, valorCDescItens, valorBrutoItens, desconto), by issue date and launch. Only
// launches with sale items, not cancelled and not derived from another launch. A percentage of 0
// or less lists every sale with some discount (0,01 %). The percentage counts to the hundredth and
// is compared in whole cents, alike on both engines (92,00 with 4,60 reaches 5 %). A launch of
// value 0 has no percentage and is left out.
ConsultaPreparada consultaDescontosVendas(const QDate& inicio, const QDate& fim, zv::Currency percentual);

// The printed "Desconto %" of a launch: the discount less the surcharge as a share of its value
// (100 - (value + surcharge - discount) × 100 / value); null (blank) when the launch has neither
// surcharge nor discount, or its value is 0.
QVariant percentualLiquidoDesconto(zv::Currency valor, zv::Currency acrescimo, zv::Currency desconto);
// The summary's percentage: 100 - net items × 100 / launches' value; null when the value is 0.
QVariant percentualTotalDesconto(zv::Currency valorItens, zv::Currency valorNotas);

} // namespace zv::relvendas
