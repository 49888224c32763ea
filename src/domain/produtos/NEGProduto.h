/*
 * Gives callers one stateless entry point for product reads, product writes, kit prices and price
 * formation; every method is static. Price formation is a chain of small steps: the purchase taxes
 * go into the acquisition cost, that cost with the sale's taxes and fixed cost gives the final
 * cost, and margin, markup and suggested price are worked from there. CalculaValoresProduto runs
 * the later part of the chain on a product whose acquisition cost is already set. Rates and
 * amounts often share the type zv::Currency, so the compiler does not catch a percentage passed
 * where money is expected.
 */
#pragma once
#include "platform/core/Currency.h"
#include "domain/produtos/DAOProduto.h"

#include <QList>
#include <QString>

// The product rules that screens and other domain classes call. Most operations forward to
// TDAOProduto; spreading a kit's price over its components, converting a tax situation code of
// a branch import and the cost and price formation are worked out here.
class TNEGProduto {
public:
    // ---- forwarders (NEGProduto.cpp / inline) ----
    static std::optional<TDOMProduto> buscarProduto(int cdProduto, bool buscarNaNuvem = false)
    {
        // An empty optional has to be handled by the caller: RetornarProdutosComponentes answers
        // an empty list for it.
        return TDAOProduto::BuscarProduto(cdProduto, buscarNaNuvem);
    }
    static std::optional<TDOMProduto> BuscarProdutoPorCodigoBarras(const QString& cdBarras)
    {
        return TDAOProduto::BuscarProdutoPorCodigoBarras(cdBarras);
    }
    static std::optional<TDOMProduto> BuscarProdutoPorCodigoPedidoOnline(int codPedidoOnline, bool acompanhamento)
    {
        return TDAOProduto::BuscarProdutoPorCodigoPedidoOnline(codPedidoOnline, acompanhamento);
    }
    static std::optional<TDOMProduto> BuscarProdutoPorDescricao(const QString& nmProduto)
    {
        return TDAOProduto::BuscarProdutoPorDescricao(nmProduto);
    }
    static QList<TDOMProduto> BuscarProdutosParaSincronizacao(const QString& situacao)
    {
        return TDAOProduto::BuscarProdutosParaSincronizacao(situacao);
    }
    // The int group codes select this overload; QString codes in the same places select the
    // delivery list, which has another element type.
    static QList<TDOMProduto> getProdutos(const QString& tipoProduto, bool estoqueNegativo, bool isApp,
                                          const QString& descricao, int cdGrupo, int cdSubGrupo,
                                          int codigoFornecedor, int codigoFabricante)
    {
        return TDAOProduto::getProdutos(tipoProduto, estoqueNegativo, isApp, descricao, cdGrupo, cdSubGrupo,
                                        codigoFornecedor, codigoFabricante);
    }
    static QList<TDOMProduto> getProdutos(const QString& tipoProduto, bool estoqueNegativo)
    {
        return TDAOProduto::getProdutos(tipoProduto, estoqueNegativo);
    }
    // Delivery list; always asked with isApp true.
    static QList<TDOMProdutoDelivery> getProdutos(const QString& tipoProduto, bool estoqueNegativo, bool /*isApp*/,
                                                  const QString& descricao, const QString& cdGrupo,
                                                  const QString& cdSubGrupo)
    {
        return TDAOProduto::getProdutos(tipoProduto, estoqueNegativo, true, descricao, cdGrupo, cdSubGrupo);
    }
    static int getEstoquePossivelProdutoComposto(int codigoProdutoComposto, int comReservas)
    {
        return TDAOProduto::getEstoquePossivelProdutoComposto(codigoProdutoComposto, comReservas);
    }
    static bool possuiEstoqueReal(int cdProduto) { return TDAOProduto::possuiEstoqueReal(cdProduto); }
    static double QuantidadeDispNoLote(const QString& nrLote, int cdProduto)
    {
        return TDAOProduto::QuantidadeDispNoLote(nrLote, cdProduto);
    }
    static double getValorAtacadoPreVenda(int cdProduto) { return TDAOProduto::getValorAtacadoPreVenda(cdProduto); }
    // Answers a percentage, not money: CalculaValoresProduto turns it into an amount with
    // calcValorIPI before it enters a final cost, so 5 on a price of 80 adds 4.00.
    static double getValorIPIVenda(int cdProduto) { return TDAOProduto::getValorIPIVenda(cdProduto); }
    static bool usaPrecoPorTamanho(int cdProduto) { return TDAOProduto::usaPrecoPorTamanho(cdProduto); }
    static bool produtoIsServico(int cdProduto) { return TDAOProduto::produtoIsServico(cdProduto); }
    static bool VerificaSeProdutoEstaEmPromocao(int cdProduto)
    {
        return TDAOProduto::VerificaSeProdutoEstaEmPromocao(cdProduto);
    }
    static bool isProdutoIsento(int cdProduto) { return TDAOProduto::isProdutoIsento(cdProduto); }
    // Takes the product by non-const reference, so the insert can write into the caller's object;
    // the cloud insert and both updates take it const.
    static void inserirProduto(TDOMProduto& Produto, bool isImportacaoFilial)
    {
        TDAOProduto::InserirProduto(Produto, isImportacaoFilial);
    }
    static void AlteraProduto(const TDOMProduto& Produto, bool isImportacaoFilial)
    {
        TDAOProduto::AlteraProduto(Produto, isImportacaoFilial);
    }
    static void inserirProdutoNuvem(const TDOMProduto& Produto, bool Remarcacao)
    {
        TDAOProduto::InserirProdutoNuvem(Produto, Remarcacao);
    }
    static void AlteraProdutoNuvem(const TDOMProduto& Produto, bool Remarcacao)
    {
        TDAOProduto::AlteraProdutoNuvem(Produto, Remarcacao);
    }
    static int reenviaAlteracoesNuvem() { return TDAOProduto::reenviaAlteracoesNuvem(); }
    static void BaixarEstoqueFisico(int cdproduto, double quantidade)
    {
        TDAOProduto::BaixarEstoqueFisico(cdproduto, quantidade);
    }
    static void BaixarEstoqueContabil(int cdproduto, double quantidade)
    {
        TDAOProduto::BaixarEstoqueContabil(cdproduto, quantidade);
    }
    static bool updateProdutoNCMAliquotaICMS(const TDOMProduto& produto)
    {
        return TDAOProduto::updateProdutoNCMAliquotaICMS(produto);
    }
    static void RemoverComposicaoDoProduto(int cdproduto) { TDAOProduto::RemoverComposicaoDoProduto(cdproduto); }

    // ---- own work (NEGProdutoComposicao.cpp) ----
    // The components of a kit, their retail prices scaled so that they add up to precoVenda
    // (the kit's own retail price when precoVenda is not above 0).
    static QList<TDOMProduto> RetornarProdutosComponentes(int cdproduto, double precoVenda);
    // The tax situation code to store here for one received from another branch.
    static QString alterarCST_importacao_filial(const QString& cst_origem);

    // ---- cost and price formation (NEGProdutoPrecos.cpp) ----
    static zv::Currency calcValorIPI(zv::Currency vlProduto, double aliqIPI);
    // Zero under regime "S"; otherwise freight × rate / 100, so 150 at 12 % gives 18.00. A regime
    // of "-1" is replaced by the store's own.
    static zv::Currency calcValorICMSFrete(zv::Currency vlFrete, zv::Currency aliqICMS, const QString& nmEmpresa,
                                           const QString& regimeTributario);
    // Raises price + IPI + freight by the aliqMVACompra percentage, applies aliqMVAAtual to that
    // base as the tax rate, then takes off vlICMS. With 100 + 10 + 0, 40 %, 18 % and 12, the base
    // is 154.00, the tax 27.72 and the result 15.72.
    static zv::Currency calcValorICMSSubstituto(bool isFabricante, const QString& UFEmitente,
                                                const QString& UFDestinatario, zv::Currency aliqMVACompra,
                                                zv::Currency aliqMVAAtual, zv::Currency vlPrecoCompra,
                                                zv::Currency vlIPI, zv::Currency vlFrete, zv::Currency vlICMS,
                                                const QString& nmEmpresa);
    // Under "S" the later tests override the earlier ones: a reduction above 0 wins over
    // "II"/"NN", which wins over the CST and state cases. In the other regimes tpFrete 0 leaves
    // the freight out. vlOutrosImpostos is a percentage of the net price here. reducaoICMS is
    // written only under "S" with a reduction (18 % reduced by 50 gives 9), and Credito_PIS_COFINS
    // only under "R" with a rate above 0, so callers must initialise both.
    static zv::Currency calcValorAquisicao(zv::Currency aliqMVA, bool isFabricante, int tpFrete,
                                           const QString& UFEmiente, const QString& UFDestinatario,
                                           const QString& CST, const QString& dsTributacao,
                                           zv::Currency vlPrecoCompraLiq, zv::Currency vlIPI, zv::Currency vlFrete,
                                           zv::Currency vlICMSST, zv::Currency vlICMSFrete,
                                           zv::Currency vlOutrosImpostos, zv::Currency percRedICMS,
                                           zv::Currency vlICMSCompra, zv::Currency aliqICMSVenda,
                                           zv::Currency vlPrecoCompraBruto, double& reducaoICMS,
                                           double vauxi_Credito_PIS_COFINS, double& Credito_PIS_COFINS,
                                           const QString& nmEmpresa, const QString& regimeTributario);
    static zv::Currency calcValorCustoFixo(zv::Currency vlAquisicao, zv::Currency vlCustoFixoCadastrado,
                                           zv::Currency vlPrecoSugerido, const QString& nmEmpresa);
    // The parts are amounts, not rates. Acquisition 60, other taxes 3, fixed cost 4, ICMS 18 and
    // IPI 5 give 90.00, or 72.00 under "S", where the ICMS stays out.
    static zv::Currency calcValorCustoFinal(zv::Currency vlIPIVenda, zv::Currency vlAquisicao,
                                            zv::Currency vlOutrosImpostosA, zv::Currency vlCustoFixoA,
                                            zv::Currency vlICMS, const QString& regimeTributario);
    // A price of 0 or less answers 0, which also guards the division. Price 100 less 60, 3, 4 and
    // 18 leaves a markup of 15.00; under "S" the 18 stays in and it is 33.00.
    static double calcValorMarkup(zv::Currency vlPrecoSugerido, zv::Currency vlAquisicao,
                                  zv::Currency vlOutrosImpostos, zv::Currency vlCustoFixo, zv::Currency vlICMS,
                                  const QString& regimeTributario);
    // Modes 1 and 2 compare the typed price with the final cost: 150 over 100 is 50 %. Modes 3 and
    // 4 ignore it and take suggested price × markup as the gain: 120 at 25 % is 30, which over a
    // cost of 90 is 33.33 %. A final cost of 0 or less gives margin 0 and the label of a zero
    // amount.
    static double calcValorMargem(int tipo, zv::Currency vlPrecoVenda, zv::Currency vlCustoFinal,
                                  zv::Currency vlPrecoSugerido, zv::Currency vlMarkup, QString& LblMargem);
    // The same margin with its amount as a number (to two decimals) instead of the label's text.
    static double calcValorMargem(int tipo, zv::Currency vlPrecoVenda, zv::Currency vlCustoFinal,
                                  zv::Currency vlPrecoSugerido, zv::Currency vlMarkup, double& vlMargem);
    // By default adds vlMargemA, an amount, to the final cost. Installations listed for division
    // use vMargemT, a percentage, instead: acquisition 60 with margin 20, other taxes 5 and ICMS
    // 15 leaves 60 % of the price, so 100. Rates adding up to exactly 100 throw zv::Erro.
    static zv::Currency calcPrecoSugerido(zv::Currency vlCustoFinal, zv::Currency vlMargemA,
                                          zv::Currency vlCustoAquisicao, zv::Currency AliqICMSVenda,
                                          zv::Currency vMargemT, zv::Currency AliqOutroImpostos);
    // Answers percentage points to subtract from the other-taxes rate, not money; 0 for a product
    // without an NCM. Under "R" with an NCM rate of 0, other taxes of 12 % drop to 2.75 %.
    static zv::Currency calcularDescontoImpostosFederais(const TDOMProduto& produto, const QString& regimeTributario);
    // Outside "S" the base is the suggested price; under "S" it is the purchase price, and the
    // debit arises only for taxed goods from another state whose sale rate is not below the
    // purchase rate.
    static zv::Currency getValorICMS_Debito(const TDOMProduto& Produto, double vlPrecoSugerido);
    // Overwrites the final cost, markup and margin of both price lists in the object passed in,
    // and rounds its retail price and other-taxes rate first. Outside "S", price 100 with
    // acquisition 60, ICMS 18 %, net other taxes 3 %, fixed cost 4 % and IPI 5 % gives final cost
    // 90.00, margin 11.11 and markup 15.00.
    static void CalculaValoresProduto(TDOMProduto& produto);
};
