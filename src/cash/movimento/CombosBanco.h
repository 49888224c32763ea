#pragma once
#include "cash/movimento/ExtratoConta.h"

class QComboBox;

// The bank and account lists of the bank movement screen: each entry shows "code | name" and keeps
// the code (item data) and the name apart.
namespace zv::caixa {

// Fills a list with the items (none chosen).
void preencheItens(QComboBox* lista, const QList<ItemLista>& itens);
// Leaves in the list only the entries whose code is among the items (the choice stays when kept).
void mantemBancos(QComboBox* lista, const QList<ItemLista>& itens);
// The code of the chosen bank; 0 when none is chosen.
int codigoBanco(const QComboBox* lista);
// The code of the chosen entry as text; empty when none is chosen.
QString codigoItem(const QComboBox* lista);
// The name part of the chosen entry; empty when none is chosen.
QString nomeItem(const QComboBox* lista);
// Chooses the entry with that code (none when absent); answers whether it was found.
bool escolheCodigo(QComboBox* lista, const QString& codigo);

} // namespace zv::caixa
