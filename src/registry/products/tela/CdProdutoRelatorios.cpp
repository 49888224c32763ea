// Reports printed from the product screen: price table, validity, composed products, the list.
#include "products/tela/CdProduto.h"

#include "platform/core/Erro.h"
#include "products/relatorios/RelProdComp.h"
#include "products/relatorios/RelProdutos2.h"
#include "products/relatorios/RelValidade.h"
#include "products/relatorios/TabelaPreco.h"
#include "products/tela/ListaCadastroProdutos.h"
#include "platform/ui/Mensagens.h"

void TFrmCdProduto::ImprimeTabelaPreco()
{
    const zv::cadprodutos::OpcoesImpressao opcoes = opcoesImpressao();
    // An increase that is not a number prints nothing; the user is told what to type.
    try {
        zv::cadprodutos::aumentoTabelaPreco(opcoes.aumento);
    } catch (const zv::Erro& e) {
        zv::mensagens().avisa(e.mensagem());
        return;
    }
    zv::cadprodutos::imprimeTabelaPreco(opcoes);
}

void TFrmCdProduto::ImprimeValidade() { zv::cadprodutos::imprimeValidade(opcoesImpressao()); }

void TFrmCdProduto::ImprimeProdutosCompostos(const QString& legenda)
{
    const zv::cadprodutos::OpcoesImpressao opcoes = opcoesImpressao();
    zv::cadprodutos::imprimeProdutosCompostos(legenda, opcoes.somenteAtivos, opcoes.imprimirItens);
}

void TFrmCdProduto::ImprimeListaProdutos()
{
    if (lista)
        zv::cadprodutos::imprimeListaProdutos(lista->filtro());
}
