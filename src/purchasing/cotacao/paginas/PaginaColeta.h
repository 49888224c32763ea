#pragma once
#include "purchasing/cotacao/ConsultasCotacao.h"
#include "purchasing/cotacao/SelecaoProdutos.h"
#include "purchasing/cotacao/paginas/PaginaCotacao.h"

#include <QList>
#include <QString>

namespace zv::cadprodutos {
struct ProdutoConsultado;
}

namespace zv::compras {

// The page "Coleta de preços" (TabColeta): the suppliers asked (letters A to Z without W and Y),
// the products and each supplier's price and IPI as typed or imported.
class PaginaColeta : public PaginaCotacao {
public:
    PaginaColeta(TelaCotacao& tela, QWidget* pai)
        : PaginaCotacao(tela, pai, "TabColeta")
    {
    }
    void monta() override;
    void liga() override;
    bool saida(QObject* alvo) override;
    bool tecla(QObject* alvo, QKeyEvent* e) override;

    // The supplier and product pick lists, read once.
    void carregaListas();
    const QList<TFornecedorLista>& listaFornecedores() const { return m_listaFornecedores; }
    const QList<TProdutoLista>& listaProdutos() const { return m_listaProdutos; }

    // The suppliers listed (the filled rows of StringGrid2).
    int fornecedores() const;
    void adicionaColunasFornecedor(int k);
    void adicionaProduto(int cdProduto, const QString& referencia, const QString& descricao, double qtd);

    void BtnAddClick();
    void BitBtn2Click();
    void EdtCdProdutoEnter();
    void EdtQtdExit();
    void StringGrid1DblClick(int linha);
    // Leaving the product grid: every filled cell from the quantity on reads as its value with two
    // decimals (a text that is no number stays as typed; the save counts it as 0).
    void StringGrid1Exit();
    // A product marked in the selection dialog: appended with quantity 0 unless already listed
    // (a product twice would make the quotation unsavable).
    void importaSelecionado(const TProdutoSelecao& p);
    void recebeProduto(const zv::cadprodutos::ProdutoConsultado& produto);
    void cancelaConsulta();

private:
    static QString quantidade(double v);
    static QString textoDaCelula(int coluna, double v);
    void CbxFornecedorChange();
    void CbxProdutoChange();

    QList<TFornecedorLista> m_listaFornecedores;
    QList<TProdutoLista> m_listaProdutos;
    int m_cdFornecedor = 0;
    double m_icmsFornecedor = 0;
};

} // namespace zv::compras
