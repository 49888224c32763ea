/*
 * Keeps one shared list of label writers, created on the first call.
 */
#include "products/tela/EtiquetasProduto.h"

namespace zv::cadprodutos {

Ganchos<void(QWidget* tela, const EtiquetaProduto& produto)>& ganchosEtiquetas()
{
    static Ganchos<void(QWidget*, const EtiquetaProduto&)> g;
    return g;
}

} // namespace zv::cadprodutos
