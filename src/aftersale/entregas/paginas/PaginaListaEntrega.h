#pragma once
#include "aftersale/entregas/DAOEntrega.h"
#include "aftersale/entregas/paginas/PaginaEntregas.h"

#include <QList>

namespace zv::posvenda {

// The page "Consulta em &Lista" (TabLista): the launches by number, period, customer, product,
// delivery place and state; the current launch's items and its pre-sale's notes.
class PaginaListaEntrega : public PaginaEntregas {
public:
    PaginaListaEntrega(TelaEntrega& tela, QWidget* pai)
        : PaginaEntregas(tela, pai, "TabLista")
    {
    }
    void monta() override;
    void liga() override;

    void AtualizaLista();
    // Makes row `linha` of the list the current launch: its items and its pre-sale's notes.
    void CarregaItens(int linha);
    // Opens the launch of row `linha` of the list on the data page.
    void escolheLancamento(int linha);
    // "Relatório de Itens Entregues" from the list's filters (tag 251 "I"); with "Faltando
    // entregar", asks whether the delivered lines are left out.
    void BitBtn1Click();
    TFiltroEntrega filtro() const;
    int produtoDigitado() const;
    int localEscolhido() const;

private:
    void navega(int linha);

    QList<TLancamentoEntrega> m_lancamentos;
};

} // namespace zv::posvenda
