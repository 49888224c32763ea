#pragma once
#include <QString>

#include <initializer_list>

namespace zv::vendas {

class TCheque;

// A cheque's values checked before the transaction that writes it (zv::Erro naming the field,
// nothing written): an amount above zero and within one entry's limit, a bank code that is a
// whole number not below zero, every text within its column (refused, never cut). `ordem` (from 1)
// names the cheque among several.
void verificaCheque(const TCheque& c, int ordem);

// One text of a cheque and its column's width.
struct TextoCheque {
    const char* campo;
    const QString* texto;
    int largura;
};
// The texts, trimmed as the stores write them, within their columns; `sufixo` follows each field's name.
void verificaTextosCheque(std::initializer_list<TextoCheque> textos, const QString& sufixo = {});

} // namespace zv::vendas
