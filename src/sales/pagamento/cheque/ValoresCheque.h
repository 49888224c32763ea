#pragma once

namespace zv::vendas {

struct TDadosChequeCadastro;
class TCheque;

// A cheque's values checked before the transaction that writes it (zv::Erro naming the field,
// nothing written): an amount above zero and within one entry's limit, a bank code that is a
// whole number not below zero, every text within its column (refused, never cut). `ordem` (from 1)
// names the cheque among several.
void verificaCheque(const TCheque& c, int ordem);
// The registry's cheque: the same, plus the paid amount of a returned cheque (not negative).
void verificaCheque(const TDadosChequeCadastro& c);

} // namespace zv::vendas
