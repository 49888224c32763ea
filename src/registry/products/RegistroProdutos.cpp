#include "RegistroProdutos.h"

#include "shell/RegistroTelas.h"

#include "consulta/AnaliseVendaProduto.h"
#include "consulta/Similares.h"
#include "tela/CdProduto.h"

namespace zv::cadprodutos {

void registraTelas()
{
    // The product registry screen.
    registraTela(QStringLiteral("MiProdutos"), [](QWidget* pai) { return new TFrmCdProduto(pai); });
    // Similar products and the yearly sales chart of a product.
    registraTela(QStringLiteral("MiCdSimilar"), [](QWidget* pai) { return new TFrmCdSimilar(pai); });
    registraTela(QStringLiteral("miAnaliseVendaProdutos"),
                 [](QWidget* pai) { return new TfrmAnaliseVendaProduto(pai); });
}

} // namespace zv::cadprodutos
