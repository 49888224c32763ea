#pragma once
#include "sales/pagamento/modelo/Pagamento.h"

#include <QDate>
#include <QList>
#include <QString>

namespace zv::vendas::parcelamento {

// The instalment plans without the database: the store-credit part and the card call these with
// what they read (customer's due type and days, grace days, the server's date).

// The due type the generators use: "I", "2", "3" or "4"; an empty or unknown code is read as "I"
// (every N days), as for a customer without a `Cliente` row.
QString tipoVencimentoEfetivo(const QString& tipo);

// Due dates by the customer's due type, for n instalments from `base`:
//  "I"/"3": base + k·numDias (30 days when numDias is 0 or less); "2": day `dia1` of each month
//  with `carencia` grace days;
//  "4": one of the two days `dia1`/`dia2`, from the month after the base date.
QList<QDate> vencimentosPorTipo(const QString& tipo, int n, int numDias, int dia1, int dia2, int carencia,
                                const QDate& base);
// Due dates from up to twelve day offsets; past the twelfth, every 30 days after the twelfth date.
QList<QDate> vencimentosPorPrazos(int n, const DiasVencimento& dias, const QDate& base);

// Store-credit split: valor / n rounded to the cent, halves to even; the difference of the split
// goes to the first instalment. Throws zv::Erro when there are fewer dates than instalments.
QList<TParcelaPgto> parcelasCrediario(zv::Currency valor, int n, const QList<QDate>& datas);

// Card split: valor / n and the fee rounded to the cent, halves away from zero; the differences of
// value and fee go to the first instalment, or to the last for BANESE cards.
QList<TParcelaPgto> parcelasCartao(zv::Currency valor, double taxaPercentual, const QString& nomeCartao,
                                   const QList<QDate>& datas);

} // namespace zv::vendas::parcelamento
