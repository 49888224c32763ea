/*
 * Builds a sale line from a product code by loading the product once and copying its registry data
 * field by field into the product part of the line. What belongs to the sale itself, such as
 * quantity and charged price, is left for the caller to fill.
 */
#include "domain/prevenda/ItemPrevenda.h"

#include "platform/core/Erro.h"
#include "domain/produtos/NEGProduto.h"

TItemPrevenda::TItemPrevenda(int codigoProduto)
{
    // A sale line without its product's data would corrupt the pre-sale: a missing product fails.
    const std::optional<TDOMProduto> p = TNEGProduto::buscarProduto(codigoProduto, false);
    // Tested before any copy, since every line below dereferences p.
    if (!p)
        throw zv::Erro(QStringLiteral("Produto %1 não encontrado.").arg(codigoProduto));
    // The registry data a sale line carries; the line's own fields keep their zero values.
    setcdProduto(p->cdProduto());
    setdescricao(p->descricao());
    setdescricaoNota(p->descricaoNota());
    // This stock figure is what TNEGPrevenda::validarEstoqueSuficiente compares with the line's
    // quantity.
    setnrQtdReal(p->nrQtdReal());
    setdsAtivo(p->dsAtivo());
    setnrQtdContab(p->nrQtdContab());
    settipoComposicao(p->tipoComposicao());
    setreferenciaFabrica(p->referenciaFabrica());
    setreferenciaInterna(p->referenciaInterna());
    setcodigoBarras(p->codigoBarras());
    setunidade(p->unidade());
    setprateleira(p->prateleira());
    // The list price, not the price charged: precoVenda stays zero, so the line adds nothing to
    // the net total until the caller sets it.
    setvlPreco(p->vlPreco());
    setvlPrecoNovo(p->vlPrecoNovo());
    setvlAtacado(p->vlAtacado());
    setvlAtacadoNovo(p->vlAtacadoNovo());
    setValorMarkupA(p->ValorMarkupA());
    setValorMarkupV(p->ValorMarkupV());
    setValorCompra(p->ValorCompra());
    setGrupo(p->Grupo());
    setaliquotaIPI(p->aliquotaIPI());
    setdsTIPO_ITEM(p->dsTIPO_ITEM());
    setncm(p->ncm());
    setcst(p->cst());
    setnrOutrosImpostos(p->nrOutrosImpostos());
    setnrCustoAquisicao(p->nrCustoAquisicao());
    setnrCustoFixo(p->nrCustoFixo());
    setnrIcms(p->nrIcms());
    setnrIcmsVenda(p->nrIcmsVenda());
    setvlCompra(p->vlCompra());
    setFornecedor(p->Fornecedor());
    setdsSituacaoTributaria(p->dsSituacaoTributaria());
}
