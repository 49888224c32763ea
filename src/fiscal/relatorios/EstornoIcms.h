#pragma once
#include "frame/store/ConsultaPreparada.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace zv::fiscal {

// The ICMS credit reversal report without its screens. Sale items (kinds E and X, not cancelled)
// under a CST whose second and third characters are 20, 40 or 41, valued at the product's latest
// purchase (kind C) up to the end date: value = quantity × price, credit = value × purchase ICMS
// rate / 100 (both to two decimals), reversal = credit × factor.

// The reversal factor of the typed rate: rate / 100 to four decimals, halves to even; none when
// the rate is not a number above 0.
std::optional<zv::Currency> fatorEstorno(const QString& aliquota);
std::optional<zv::Currency> fatorEstorno(double aliquota);

// One row per product and document (its item lines under one CST and CFOP summed), ordered by product
// and document.
ConsultaPreparada consultaEstornoDetalhado(const QList<int>& grupos, zv::Currency fator, const QDate& inicio,
                                           const QDate& fim);
// One row per product: quantity and reversal.
ConsultaPreparada consultaEstornoTotalizado(const QList<int>& grupos, zv::Currency fator, const QDate& inicio,
                                            const QDate& fim);

} // namespace zv::fiscal
