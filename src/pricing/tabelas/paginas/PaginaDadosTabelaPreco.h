#pragma once
#include "pricing/tabelas/paginas/PaginaTabelaPreco.h"

namespace zv::precos {

// The page "&Dados" (tsDados): one table with its products and prices, edited in memory
// (TTabelaPreco) and stored by "&Salvar".
class PaginaDadosTabelaPreco : public PaginaTabelaPreco {
public:
    PaginaDadosTabelaPreco(TelaTabelaPreco& tela, QWidget* pai)
        : PaginaTabelaPreco(tela, pai, "tsDados")
    {
    }
    void monta() override;
    void liga() override;

    void MostraTabela(int linha);
    void PreencheItens();
    void ProdutoDigitado();
    bool AdicionaProduto();
    void Calcular();
    void Importar();
    void Salvar();
    void Excluir();
    void Novo();
    void Alterar();
    void Cancelar();
    // The fields open for typing (and the record buttons switched to match).
    void editando(bool sim);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool descontoPermitido(double atual, double novo);
};

} // namespace zv::precos
