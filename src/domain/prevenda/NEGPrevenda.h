/*
 * Gathers the pre-sale rules behind static methods, so the class holds no state and is called
 * without an object. The forwarders pass their arguments unchanged to TDAOPrevenda and return its
 * answer. The totals and checks work on a TPrevenda the caller already holds, while the slip
 * methods start from a number and fetch the pre-sale through getPrevenda. A slip therefore prints
 * what that fetch returns, not what a caller's object contains.
 */
#pragma once
#include "platform/core/Currency.h"
#include "domain/prevenda/DAOPrevenda.h"

#include <QString>
#include <QStringList>
#include <optional>

// Rules of pre-sales and quotes: totals, discount and stock checks, the save, and the slip texts
// for the narrow counter printer.
class TNEGPrevenda {
public:
    // --- Forwarders to TDAOPrevenda ---
    static TPrevenda getPrevenda(int numeroPrevenda, bool somenteAberta, bool somentePrevenda)
    {
        // The slips pass false for both flags and then tell a quote from a pre-sale by
        // isOrcamento, so a change to what false means here also changes which numbers can be
        // printed.
        return TDAOPrevenda::getPrevenda(numeroPrevenda, somenteAberta, somentePrevenda);
    }
    static bool existe(int numeroPrevenda) { return TDAOPrevenda::existe(numeroPrevenda); }
    static void excluirPrevenda(int numeroPrevenda) { TDAOPrevenda::excluirPrevenda(numeroPrevenda); }
    static zv::Currency getDescontoValor(int numeroPrevenda) { return TDAOPrevenda::getDescontoValor(numeroPrevenda); }
    static QString getdsServicoItemPrevenda(int nrOrcamento, int idProduto)
    {
        return TDAOPrevenda::getdsServicoItemPrevenda(nrOrcamento, idProduto);
    }
    // The slip calls this only when the professional's code is above 0, and cuts the answer to 33
    // characters.
    static QString getNomeProfissional(int numeroPrevenda) { return TDAOPrevenda::getNomeProfissional(numeroPrevenda); }
    static QList<TVendaDeProduto> getUltimasVendasDoProdutoAoCliente(int codigoProduto, int codigoCliente,
                                                                      int qtdVendasResultado)
    {
        return TDAOPrevenda::getUltimasVendasDoProdutoAoCliente(codigoProduto, codigoCliente, qtdVendasResultado);
    }
    static bool isComanda(int numeroPrevenda) { return TDAOPrevenda::isComanda(numeroPrevenda); }
    static bool isSimplesRemessa(int numeroPrevenda) { return TDAOPrevenda::isSimplesRemessa(numeroPrevenda); }
    static void recalculaValorTotal(int numeroPrevenda) { TDAOPrevenda::recalculaValorTotal(numeroPrevenda); }
    static void removerItemPrevenda(int numeroPrevenda, int cdProduto, double qtd)
    {
        TDAOPrevenda::removerItemPrevenda(numeroPrevenda, cdProduto, qtd);
    }
    static void removerItemDoPedidoDeCompra(int numeroPrevenda, int cdProduto)
    {
        TDAOPrevenda::removerItemDoPedidoDeCompra(numeroPrevenda, cdProduto);
    }
    static int buscaPedidoDeCompraVinculadoAProduto(int numeroPrevenda, int cdProduto)
    {
        return TDAOPrevenda::buscaPedidoDeCompraVinculadoAProduto(numeroPrevenda, cdProduto);
    }
    static void ConfirmaImpressao(int numeroPrevenda) { TDAOPrevenda::ConfirmaImpressao(numeroPrevenda); }
    // None for a code of 0 or less.
    static std::optional<QList<TProdutoVendidoJunto>> getProdutosVendidosJunto(int codigoProduto);

    // Without effect.
    static void alterarPrevenda(const TPrevenda&) {}
    // Both bodies are empty, so the object comes back unchanged; a customer or seller has to be
    // set through the properties of TPrevenda itself.
    static void SetCliente(TPrevenda&, const TCliente&) {}
    static void setVendedor(TPrevenda&, const TFuncionario&) {}

    // --- Totals and checks ---
    static zv::Currency getTotalBruto(const TPrevenda& prevenda);
    // The slip prints this amount as the total to pay, but works out its subtotal and discount
    // itself from line totals rounded to the cent. The two agree on paper only while this method
    // rounds in the same way: two lines of 0,333 at 2,00 are 0,67 each and make 1,34, where
    // rounding the sum once gives 1,33.
    static zv::Currency getTotalLiquido(const TPrevenda& prevenda);
    static zv::Currency getTotalIPILiquido(const TPrevenda& prevenda);
    static zv::Currency GetValorItensComPromocao(const TPrevenda& prevenda);
    static zv::Currency GetValorItensSemPromocao(const TPrevenda& prevenda);
    static bool validarDescontoNosProdutos(const TPrevenda& prevenda);
    static bool validarDescontoNosProdutos(const TPrevenda& prevenda, const zv::Currency& desconto);
    static bool validarEstoqueSuficiente(const TPrevenda& prevenda);
    static void inserirPrevenda(TPrevenda& prevenda, bool baixarEstoque);
    static void inserirNFe(TPrevenda& prevenda);
    static void inserirTransferencia(TPrevenda& prevenda);

    // --- Slip texts (NEGPrevendaComprovante.cpp) ---
    // 41 columns.
    static QStringList getComprovantePrevenda(int numeroPrevenda, bool reimpressao, bool exibirFormaPagamento,
                                              const QString& qtdParcelas);
    // 48 columns; the printer model has no effect.
    static QStringList getComprovantePrevenda(int numeroPrevenda, bool reimpressao, bool exibirFormaPagamento,
                                              const QString& modeloImpressora, const QString& qtdParcelas);
    // The issuing company's header in the narrow printer's tag language.
    static QString retornarCabecalhoEmitente();
    // Field `coluna` (from 1) of the text split at the one-character delimiter, trimmed; empty when
    // there is no such field.
    static QString copy_campo(const QString& texto, const QString& caracter_delimitador, int coluna);
};
