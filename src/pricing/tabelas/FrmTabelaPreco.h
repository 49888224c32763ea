#pragma once
#include "pricing/tabelas/paginas/TelaTabelaPreco.h"

namespace zv::precos {

class PaginaListaTabelaPreco;
class PaginaDadosTabelaPreco;

// "Tabela de Preços (utilizada na PRÉ-VENDA)": the price tables with their own retail and wholesale
// prices per product, stored through TTabelaPreco.
//
// The screen is a coordinator of its pages (tabelas/paginas/): it creates the list and data pages
// once, builds the button column, switches the buttons with the page shown and hands each button
// and the tests' calls to the page that owns them.
class TfrmTabelaPreco : public TelaTabelaPreco {
    Q_OBJECT
public:
    explicit TfrmTabelaPreco(QWidget* parent = nullptr);

    PaginaListaTabelaPreco* pgLista = nullptr;
    PaginaDadosTabelaPreco* pgDados = nullptr;

    // "Consulta em &Lista"
    void CarregaLista() override;
    void MostraItensDaLista();
    // "&Dados"
    void MostraTabela(int linha) override;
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
};

} // namespace zv::precos
