#pragma once
#include "pricing/remarcacao/RemarcacaoManual.h"
#include "pricing/remarcacao/paginas/PaginaRemarcacao.h"

#include <functional>
#include <optional>

class TDOMProduto;

namespace zv::precos {

// The page "Remarcação manual" (tsManual): the products pending a new price, built by
// RemarcacaoManual, marked row by row and put into force by "&Remarcar".
class PaginaRemarcacaoManual : public PaginaRemarcacao {
public:
    PaginaRemarcacaoManual(TelaRemarcacao& tela, QWidget* pai)
        : PaginaRemarcacao(tela, pai, "tsManual")
    {
    }
    void monta() override;
    void liga() override;

    void rgFiltroClick();
    void MontaLista();
    void Remarcar();
    void MarcaLinha(int linha); // a click on the mark column
    // The new margin of a row from its "P. Alterado", or from the price being typed in its editor.
    void RecalculaMargem(int linha, std::optional<double> precoDigitado = std::nullopt);
    void ImprimeLista();

    // The product search opened by "*" in the product code box (tests answer it): the chosen
    // product, none when cancelled.
    using BuscaProduto = std::function<std::optional<TDOMProduto>()>;
    static BuscaProduto& buscaProduto();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void defineMarca(int linha, bool marcada);
    bool marcada(int linha) const;
    // The product filter's box: the description of the product its code names, in the name box.
    void mostraProdutoDoCodigo();
    void mostraProduto(const QString& descricao);
    QList<int> m_codigosFiltro;
    QList<LinhaListaRemarcacao> m_linhas; // the rows of the last build
};

} // namespace zv::precos
