#pragma once
#include "pricing/remarcacao/paginas/PaginaRemarcacao.h"

namespace zv::precos {

// The page "Remarcações realizadas" (tsRemarcacoes): the re-markings of a period, narrowed by
// number, group, manufacturer, supplier or shelf, with their items, and their report.
class PaginaRemarcacoesFeitas : public PaginaRemarcacao {
public:
    PaginaRemarcacoesFeitas(TelaRemarcacao& tela, QWidget* pai)
        : PaginaRemarcacao(tela, pai, "tsRemarcacoes")
    {
    }
    void monta() override;
    void liga() override;

    void PesquisaRemarcacoes();
    void MostraItensDe(int linha);
    void ImprimeRemarcacoes();

private:
    void preencheFiltroTexto();
};

} // namespace zv::precos
