#pragma once
#include "aftersale/entregas/ModeloEntrega.h"
#include "aftersale/entregas/paginas/PaginaEntregas.h"

#include <optional>

namespace zv::posvenda {

// The page "&Dados" (TabDados): the current launch's delivery rows over the widget-free
// TModeloEntrega, saved through TDAOEntrega.
class PaginaDadosEntrega : public PaginaEntregas {
public:
    PaginaDadosEntrega(TelaEntrega& tela, QWidget* pai)
        : PaginaEntregas(tela, pai, "TabDados")
    {
    }
    void monta() override;
    void liga() override;

    void carregaLancamento();
    // No launch listed: its items, notes and grid emptied.
    void limpaLancamento();
    void habilitaEdicao(bool editando);
    void botoesLinha();
    // Leaving the code field: the typed code (a barcode when longer than 9 characters) picks a sold
    // product, shows its name and proposes what is left to deliver of it; an unexpected failure
    // is told as "Não foi possivel adicionar produto".
    void EdtCodigoExit();
    void EdtQtdExit();
    void EntregaTodos();
    // Saves the grid (one transaction); answers the new rows it recorded, -1 when it did not save.
    // `produtoEstornado`: the save of a stored row's reversal, logged with its product.
    int SalvaEntrega(bool imprime, std::optional<int> produtoEstornado = std::nullopt);
    void BtnCancelarClick();
    // Stores the grid again with its changed dates, printing nothing (tag 251 "A").
    void BtSalvarDataClick();
    // Marks the current grid line "Removido" (tag 251 "A").
    void btExcluirClick();
    // A stored line is reversed and the launch saved at once; an unsaved line is taken out of the
    // grid (both tag 251 "E").
    void StringGrid1DblClick(int linha);
    // "&Imprimir": the note of every delivery row of the launch (tag 251 "I").
    void ImprimeRomaneioLancamento();
    // The summary of the current launch's products.
    void SpeedButton1Click();

private:
    void mostraProduto();
    void mostraGrade();
    void mostraCabecalho();
    void dataEditada(int linha, int coluna);

    TModeloEntrega m_modelo;
    // False only while a reversal saves: that save writes no "Entrega de mercadoria." event.
    bool m_entregaNova = true;
};

} // namespace zv::posvenda
