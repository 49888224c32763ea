#pragma once
#include "domain/entrada/ItensEntrada.h"

#include <QList>
#include <QString>

namespace zv::recebimento {

// The texts of the item tax detail ("Informações do Produto"), widget-free: one entry per read-only
// field, named after its control, in the order the dialog fills them.
struct CampoTributario {
    QString nome;  // control name (edtCodigo, edtValorICMSUnit …)
    QString texto;
};

// Formats of the dialog: money with two or five decimals ("R$ 1.234,56", "R$ 1,23450"), and a
// number in its shortest decimal form taken to four decimals, without thousands ("12,5", "3").
QString moedaM2(zv::Currency valor);
QString moedaM5(zv::Currency valor);
QString numeroN(double valor);

// Every field of both pages for one item. Per-unit values divide by the stock quantity; an item of
// quantity 0 shows 0,00 per unit (never a division by zero, never a field left from the item
// shown before).
QList<CampoTributario> camposTributarios(const TItensEntrada& item);

} // namespace zv::recebimento
