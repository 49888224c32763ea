/*
 * Gives the pages the list's current row and switches the four navigation buttons together, using
 * controls the pages built.
 */
#include "pricing/tabelas/paginas/TelaTabelaPreco.h"

#include <QPushButton>
#include <QTableWidget>

namespace zv::precos {

int TelaTabelaPreco::linhaAtual() const { return sgTabelas->currentRow(); }

void TelaTabelaPreco::botoesNavegacao(bool habilita)
{
    for (QPushButton* b : {btnPrimeiro, btnAnterior, btnProximo, btnUltimo})
        b->setEnabled(habilita);
}

} // namespace zv::precos
