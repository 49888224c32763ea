#pragma once
#include "domain/produtos/Produto.h"
#include "domain/produtos/ProdutoDelivery.h"

#include <QList>
#include <QString>
#include <optional>

// The SQL of the product registry. Reads: a full load with the classification objects and the
// formula, look-ups by another key, lists, and the small stock, batch, promotion and tax
// questions. Writes: the whole row with its promotion row and formula, the cloud change table,
// the stock write-offs, the tax-data update and the formula removal.
class TDAOProduto {
public:
    // ---- reads (DAOProdutoLeitura.cpp) ----
    // On the cloud connection ConexaoWEB when buscarNaNuvem; none when the product, its
    // Aliquotas row or its ItePromocao row is missing.
    static std::optional<TDOMProduto> BuscarProduto(int cdProduto, bool buscarNaNuvem = false);
    static std::optional<TDOMProduto> BuscarProdutoPorCodigoPedidoOnline(int codPedidoOnline, bool acompanhamento);
    static std::optional<TDOMProduto> BuscarProdutoPorCodigoBarras(const QString& cdBarras);
    static std::optional<TDOMProduto> BuscarProdutoPorDescricao(const QString& nmProduto);
    static QList<TDOMProduto> BuscarProdutosParaSincronizacao(const QString& situacao);
    // The lists load each product with BuscarProduto and leave out a code that does not load.
    // tipoProduto: comma-separated item types ("'00','04'" or "00,04"), each bound on its own; an
    // empty list finds nothing.
    // Price-table list; -1 leaves a code filter out.
    static QList<TDOMProduto> getProdutos(const QString& tipoProduto, bool estoqueNegativo, bool isApp,
                                          const QString& descricao, int cdGrupo, int cdSubGrupo,
                                          int codigoFornecedor, int codigoFabricante);
    // Type list.
    static QList<TDOMProduto> getProdutos(const QString& tipoProduto, bool estoqueNegativo);
    // Delivery list. cdGrupo and cdSubGrupo, when given, must be whole numbers (zv::Erro otherwise).
    static QList<TDOMProdutoDelivery> getProdutos(const QString& tipoProduto, bool estoqueNegativo, bool isApp,
                                                  const QString& descricao, const QString& cdGrupo,
                                                  const QString& cdSubGrupo);
    static QList<TDOMProduto> RetornarProdutosComponentes(int cdproduto);
    // How many kits the components' stock allows (see zv::dominio::getEstoqueProdutoComposto).
    static int getEstoquePossivelProdutoComposto(int codigoProdutoComposto, int comReservas);
    static bool possuiEstoqueReal(int cdProduto);
    static double QuantidadeDispNoLote(const QString& nrLote, int cdProduto);
    static double getQuantidadeNaComposicao(int cdproduto, int cdProdutoComponente);
    static double getValorAtacadoPreVenda(int cdProduto);
    static double getValorIPIVenda(int cdProduto);
    static bool usaPrecoPorTamanho(int cdProduto);
    static bool produtoIsServico(int cdProduto);
    // Whether the retail promotion is on and today (the server's date) lies in its period.
    static bool VerificaSeProdutoEstaEmPromocao(int cdProduto);
    // CST 40 or 41 after the origin digit; zv::Erro when those two characters are not digits.
    static bool isProdutoIsento(int cdProduto);
    static bool isProdutoAtivo(int cdProduto);

    // ---- writes (DAOProdutoEscrita.cpp) ----
    // Stores the product; when its code is taken, under the largest code plus one, which is
    // written back into Produto.cdProduto.
    static void InserirProduto(TDOMProduto& Produto, bool isImportacaoFilial);
    static void AlteraProduto(const TDOMProduto& Produto, bool isImportacaoFilial);
    // The product's row of the cloud change table ProdutoAlteracoes (Remarcacao: the new prices).
    // When ConexaoWEB reaches the store's own database the row is written in the caller's
    // transaction; on another database it is written there once the product's change is committed
    // (call these after InserirProduto/AlteraProduto, outside the transaction), or queued when the
    // caller's transaction is still open. A failure on the cloud database keeps the product queued
    // and raises a zv::Erro naming it.
    static void InserirProdutoNuvem(const TDOMProduto& Produto, bool Remarcacao);
    static void AlteraProdutoNuvem(const TDOMProduto& Produto, bool Remarcacao);
    // Sends the queued cloud rows (ProdutoAlteracoesPendente) with each product's current data;
    // answers how many stay queued (the cloud database still failing).
    static int reenviaAlteracoesNuvem();
    static void BaixarEstoqueFisico(int cdproduto, double quantidade);
    static void BaixarEstoqueContabil(int cdproduto, double quantidade);
    static bool updateProdutoNCMAliquotaICMS(const TDOMProduto& produto);
    static void RemoverComposicaoDoProduto(int cdproduto);
};
