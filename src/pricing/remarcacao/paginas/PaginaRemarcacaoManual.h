#pragma once
#include "pricing/remarcacao/RemarcacaoManual.h"
#include "pricing/remarcacao/paginas/PaginaRemarcacao.h"

#include <optional>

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

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void defineMarca(int linha, bool marcada);
    bool marcada(int linha) const;
    QList<int> m_codigosFiltro;
    QList<LinhaListaRemarcacao> m_linhas; // the rows of the last build
};

} // namespace zv::precos
