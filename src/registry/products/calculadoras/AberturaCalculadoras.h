#pragma once
#include "products/calculadoras/EntradaCalculo.h"

#include <QChar>

namespace zv::cadprodutos {

// The margin calculator serves the purchase invoice only.
inline bool AbreCalculoMargem(int tipoEntrada) { return tipoEntrada == 0; }

// Key handlers of the receipt screen. A "*" in the purchase price opens the unit-price
// calculator; a "*" in the margin (and the fields that share its handler) opens the margin
// calculator for a purchase invoice. The calculator writes the line itself, so the "*" that opened
// it is consumed; every other key goes through the numeric key filter.
void EdtPCompraKeyPress(EntradaCalculo& entrada, QChar& tecla);
void EdtMargemKeyPress(EntradaCalculo& entrada, QChar& tecla);

} // namespace zv::cadprodutos
