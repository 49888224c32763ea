// The branch exchange file's lines: products and customers to JSON and back.
#include "filiais/ArquivoTroca.h"

#include "core/Erro.h"
#include "pessoas/Cliente.h"
#include "produtos/Produto.h"

namespace zv::cadprodutos::filiais {

QByteArray produtoParaJson(const TDOMProduto&)
{
    return {};
}

QByteArray clienteParaJson(const TCliente&)
{
    return {};
}

TDOMProduto produtoDeJson(const QByteArray&)
{
    throw zv::Erro(QStringLiteral("Linha inválida no arquivo de importação."));
}

TCliente clienteDeJson(const QByteArray&)
{
    throw zv::Erro(QStringLiteral("Linha inválida no arquivo de importação."));
}

} // namespace zv::cadprodutos::filiais
