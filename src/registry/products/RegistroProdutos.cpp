#include "RegistroProdutos.h"

#include "shell/RegistroTelas.h"

#include "tela/CdProduto.h"

namespace zv::cadprodutos {

void registraTelas()
{
    // The product registry screen.
    registraTela(QStringLiteral("MiProdutos"), [](QWidget* pai) { return new TFrmCdProduto(pai); });
}

} // namespace zv::cadprodutos
