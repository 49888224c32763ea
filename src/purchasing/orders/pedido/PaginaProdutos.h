#pragma once
#include "purchasing/orders/pedido/PaginaPedido.h"
#include "purchasing/orders/pedido/PainelPesquisa.h"

#include <QString>

namespace zv::cadprodutos {
struct ProdutoConsultado;
}

namespace zv::compras {

// The page "&Produtos" (TsProdutos): the item entry with the product's figures, the item grid
// over the widget-free ItensPedido, the partial arrival and, below, the search list of candidate
// products (PainelPesquisa).
class PaginaProdutos : public PaginaPedido {
public:
    PaginaProdutos(TelaPedido& tela, QWidget* pai);
    void monta() override;
    void liga() override;
    bool saida(QObject* alvo) override;
    bool tecla(QObject* alvo, QKeyEvent* e) override;
    // The page came to the front: a supplier must be chosen first.
    void entra();

    PainelPesquisa& pesquisa() { return m_pesquisa; }

    // The product pick list.
    void AtualizaCombProdutos();
    // A product's figures in the entry fields; false when the product does not exist.
    bool mostraProduto(int cdProduto);
    void EdtCodigoExit();
    // Leaving the last entry field adds the item.
    void EdtReferExit();
    void EdtQtdChegadaExit();
    void LimpaCamposProduto();
    // The items into the grid, the total and the arrived count.
    void mostraItens();
    // A quantity typed in the item grid; leaving the grid; a double click deletes a row.
    void SgDadosKeyUp(int linha);
    void SgDadosExit();
    void SgDadosDblClick(int linha);
    void SGPesquisaDblClick();
    void btnSolicitarTudoClick();
    void recebeProduto(const zv::cadprodutos::ProdutoConsultado& produto);

private:
    PainelPesquisa m_pesquisa;
    QString m_produtoNome;
    double m_precoVenda = 0;
    double m_ultimaCompra = 0;
};

} // namespace zv::compras
