#pragma once
#include "pricing/tabelas/paginas/PaginaTabelaPreco.h"

namespace zv::precos {

// The page "Consulta em &Lista" (tsLista): the tables by code or name, with the products of the
// table chosen.
class PaginaListaTabelaPreco : public PaginaTabelaPreco {
public:
    PaginaListaTabelaPreco(TelaTabelaPreco& tela, QWidget* pai)
        : PaginaTabelaPreco(tela, pai, "tsLista")
    {
    }
    void monta() override;
    void liga() override;

    void CarregaLista();
    void MostraItensDaLista();
};

} // namespace zv::precos
