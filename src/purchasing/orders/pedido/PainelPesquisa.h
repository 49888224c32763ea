#pragma once
#include "purchasing/orders/pedido/ApoioPedido.h"

#include <QString>

class QVBoxLayout;
class QWidget;
namespace zv::compras {
class TelaPedido;
}

namespace zv::compras {

// The search list of candidate products on the page "&Produtos": the list by group, manufacturer,
// last supplier, description or book list (SugestaoCompra and ConsultasPedido compute it, widget
// free), the recent sales of a row and the suggested quantity, and the list's pop-up actions.
class PainelPesquisa : private ApoioPedido {
public:
    explicit PainelPesquisa(TelaPedido& tela)
        : tela(tela)
    {
    }
    // Builds the list's controls on the page, at the end of its layout.
    void monta(QWidget* pagina, QVBoxLayout* layout);
    // Wires the controls and adds the list's actions to the screen's pop-up menu.
    void liga();

    void RGComboClick();
    void CbxGrupoChange();
    void BtnAvistaClick();
    void pintaPerdidas(int linha);
    // A list cell chosen: its product's code kept for the sales computation, the product labels
    // reset.
    void SGPesquisaSelectCell(int linha);
    void ProcuraVendas1Click();
    void Formula();
    void procuraNaLista(int coluna);
    // A product added to or taken out of the order, shown on its list row.
    void marcaProduto(int codigo, const QString& texto);

private:
    TelaPedido& tela;
    int m_marcador = 0; // the row the sales computation fills (0: the current row)
};

} // namespace zv::compras
