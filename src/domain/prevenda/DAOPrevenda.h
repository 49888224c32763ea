#pragma once
#include "platform/core/Currency.h"
#include "domain/prevenda/Prevenda.h"
#include "domain/prevenda/ProdutoVendidoJunto.h"
#include "domain/prevenda/VendaDeProduto.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// A pre-sale as a list showed it: the columns an operation over that list claims it by.
struct TPrevendaMostrada {
    int nrOrcamento = 0;
    QString dsImpresso;     // "N" open (also when empty), "S" launched, "O" quote …
    QString dsLancamento_1; // the sale that consumed it
    int cdCliente = 0;
    int cdVendedor = 0;
    zv::Currency vlValor;
};

// Data access of pre-sales and quotes (Orcamento, IteOrcamento, MemoOrcamento and their side
// tables). Static operations on the calling thread's connection, values bound.
class TDAOPrevenda {
public:
    // The pre-sale with its live items; raises "Pré-venda ou orçamento não encontrado." when none
    // qualifies.
    static TPrevenda getPrevenda(int numeroPrevenda, bool somenteAberta, bool somentePrevenda);
    // Writes header, note, items and stock in one transaction; the stored number is written back
    // into the pre-sale.
    static bool inserirPrevenda(TPrevenda& prevenda, bool atualizarNumeroPrevenda, bool baixarEstoque);
    static void alterarPrevenda(const TPrevenda& prevenda) {}
    static void excluirPrevenda(int numeroPrevenda);
    static bool existe(int numeroPrevenda);
    static bool emUso(int numeroPrevenda);
    // The in-use mark of a sale screen: one conditional statement, so two workstations can never
    // both take it. True when this call set it (the pre-sale exists and was not marked).
    static bool marcaEmUso(int numeroPrevenda);
    // Takes the mark away (nothing when the pre-sale does not exist).
    static void liberaUso(int numeroPrevenda);
    static bool isComanda(int numeroPrevenda);
    static bool isSimplesRemessa(int numeroPrevenda);
    static zv::Currency getDescontoValor(int numeroPrevenda);
    static QString getdsServicoItemPrevenda(int nrOrcamento, int idProduto);
    static QString getNomeProfissional(int numeroPrevenda);
    static void recalculaValorTotal(int numeroPrevenda);
    static void removerItemPrevenda(int numeroPrevenda, int cdProduto, double qtd);
    static void removerItemDoPedidoDeCompra(int numeroPrevenda, int cdProduto);
    static int buscaPedidoDeCompraVinculadoAProduto(int numeroPrevenda, int cdProduto);
    static bool validarQuantidadeSuficienteParaPrevendas(const TPrevenda& prevenda, int cdProduto, double qtdSolicitada);
    static void ConfirmaImpressao(int numeroPrevenda);
    static QList<TProdutoVendidoJunto> getProdutosVendidosJunto(int codigoProduto);
    static QList<TVendaDeProduto> getUltimasVendasDoProdutoAoCliente(int codigoProduto, int codigoCliente,
                                                                      int qtdVendasResultado);
    // The first step of an operation over a pre-sale a list showed, inside the caller's transaction:
    // locks its row until the transaction ends and refuses (zv::Erro naming it, what happened and
    // that nothing was written) one deleted, finalised, reopened, cancelled or otherwise changed
    // (customer, salesman, value) since `mostrada` was read.
    static void exigeComoMostrada(const QSqlDatabase& db, const TPrevendaMostrada& mostrada);
    // Opens a launched pre-sale again for a new sale (dsImpresso "N", no sale number), in one
    // conditional write: only while no sale screen holds it. False when held or absent.
    static bool reabrePrevenda(int numeroPrevenda);
};
