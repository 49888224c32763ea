#pragma once
#include "platform/core/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zv::vendas {

// One denomination of a change breakdown: a note ("Cédula") or a coin ("Moeda") and how many.
struct ItemTroco {
    bool cedula = true;
    zv::Currency valor;
    int quantidade = 0;
    // "2 x Cédula de R$ 10,00"
    QString descricao() const;
};

// The change handed back in the fewest Brazilian notes (200, 100, 50, 20, 10, 5 and 2 reais) and
// coins (1 real; 50, 25, 10, 5 and 1 centavos), largest first. The change is taken to the cent
// (half away from zero). A negative change throws zv::Erro("Valor invalido"); zero gives nothing.
QList<ItemTroco> decompoeTroco(zv::Currency troco);
// The breakdown as the payment dialog shows it: one line per denomination.
QStringList linhasTroco(zv::Currency troco);

} // namespace zv::vendas
