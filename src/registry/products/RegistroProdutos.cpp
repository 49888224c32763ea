#include "products/RegistroProdutos.h"

#include "frame/shell/RegistroTelas.h"

#include "products/classificacoes/CdClassificacao.h"
#include "products/classificacoes/FrmFamiliaProduto.h"
#include "products/classificacoes/FrmSubGrupo.h"
#include "products/consulta/AnaliseVendaProduto.h"
#include "products/consulta/Cfop.h"
#include "products/consulta/ConsultaEstoque.h"
#include "products/consulta/Similares.h"
#include "products/filiais/CriarArquivosImportacao.h"
#include "products/filiais/FilialProdutos.h"
#include "products/relatorios/ListarEntradas.h"
#include "products/tela/CdProduto.h"

namespace zv::cadprodutos {

void registraTelas()
{
    // The service CFOPs' marking, a data step of the schema.
    registraPassosCfop();
    // The product registry screen.
    registraTela(QStringLiteral("MiProdutos"), [](QWidget* pai) { return new TFrmCdProduto(pai); });
    // The toolbar's plain product look-up ("Tabela de preços"): caller kind 0, no calling screen.
    registraTela(QStringLiteral("ToolButton2"), [](QWidget* pai) { return new TFrmCdEstoque(pai); });
    // Similar products and the yearly sales chart of a product.
    registraTela(QStringLiteral("MiCdSimilar"), [](QWidget* pai) { return new TFrmCdSimilar(pai); });
    registraTela(QStringLiteral("miAnaliseVendaProdutos"),
                 [](QWidget* pai) { return new TfrmAnaliseVendaProduto(pai); });
    // Product subgroups.
    registraTela(QStringLiteral("MiSubGrupo"), [](QWidget* pai) { return new TFrmSubGrupo(pai); });
    // Product families and the fiscal classifications (NCM).
    registraTela(QStringLiteral("MiFamiliaProduto"), [](QWidget* pai) { return new TfrmFamiliaProduto(pai); });
    registraTela(QStringLiteral("miClassificacao"), [](QWidget* pai) { return new TFrmCdClassificacao(pai); });
    // The products and prices of each branch (several may be open).
    registraTela(QStringLiteral("GerenciarProdutosnasFiliais1"), [](QWidget* pai) { return new TfrmFilialProdutos(pai); });
    // The purchase entries of a product, opened from the product list.
    registraTela(QStringLiteral("TfrmListarEntradas"), [](QWidget* pai) { return new TfrmListarEntradas(pai); });
    // Products exchanged between branches through a file.
    registraTela(QStringLiteral("miGeraArquivo"), [](QWidget* pai) { return new filiais::TfrmCriarArquivosImportacao(pai); });
}

} // namespace zv::cadprodutos
