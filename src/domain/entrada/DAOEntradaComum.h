#pragma once
// What the goods-receipt persistence's units share (internal to DAOEntrada*.cpp).
#include "domain/comum/Dominio.h"
#include "domain/documentos/DAOLancto.h"
#include "platform/core/Erro.h"
#include "domain/entrada/Entrada.h"
#include "domain/produtos/Produto.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace zv::db {
class Consulta;
}

namespace zv::dominio::entrada {

// The one-letter status of an entry kind 0..7 (dsStatus of every row the receipt writes).
QString letraStatus(int tpNaturezaOp);
// The launch's cost type (cdTipo) of a kind without a payment part.
int tipoLancamento(int tpNaturezaOp);
// The cash category (dsCaixa) of a kind: one set of texts for every cash row.
QString categoriaCaixa(int tpNaturezaOp);

// The entry's person code (its supplier, or the customer of a return); an entry without one is refused.
int cdPessoa(const TEntrada& nota);
// Item I of the entry; an index outside the list is an error.
const TItensEntrada& item(const TEntrada& nota, int i);
// The item's product; an item without one is refused.
const TDOMProduto& produto(const TItensEntrada& item);
// The entry's payment part, or null when saved without one.
const TFinanceiro* financeiro(const TEntrada& nota);

// The purchase-order number as the integer column holds it (null when none).
QVariant pedidoCompra(const TEntrada& nota);

// Runs one write of a per-item operation (joining the caller's transaction): on the statement the
// open TGravacaoEntrada keeps for `sql`, or on a new one.
// Reads `colunas` of the products of `produtos` (codes bound in short lists, ascending) and hands
// each row to `porLinha`.
void leProdutos(const QSqlDatabase& db, const QSet<int>& produtos, const QString& colunas,
                const std::function<void(const zv::db::Consulta&)>& porLinha);
void executa(const QSqlDatabase& db, const QString& sql, zv::db::Parametros valores);
void executa(const QSqlDatabase& db, const QString& sql, const std::vector<std::pair<QString, QVariant>>& valores);

using zv::dominio::nuloSeVazio;

// A row to insert: column → value, in the order of the INSERT.
using Linha = std::vector<std::pair<QString, QVariant>>;
// "INSERT INTO tabela (c1, …) VALUES (:c1, …)" of a row's columns.
QString insercao(const QString& tabela, const Linha& linha);

// An UPDATE of Produto built from pieces, each with its bound values, and an extra condition.
struct Atualizacao {
    QStringList colunas;
    Linha valores;
    QString filtro; // "AND …" or empty
    void define(const QString& trecho, std::initializer_list<std::pair<const char*, QVariant>> v = {})
    {
        colunas << trecho;
        for (const auto& [nome, valor] : v)
            valores.emplace_back(QString::fromLatin1(nome), valor);
    }
};

// What one item writes (the per-item operations and the whole-list save share them).
Linha linhaConferencia(const TEntrada& nota, int i);
// The item's IteLcto row and the columns the receipt writes of it.
TLinhaIteLcto linhaIteLcto(const TEntrada& nota, int i);
const QStringList& colunasIteLcto();
Atualizacao atualizacaoCadastro(const TEntrada& nota, int i);
Atualizacao atualizacaoEstoque(const TEntrada& nota, int i);

// The messages of a failed conference row and of a failed product update (the product named; the
// engine's words go to the error log).
zv::Erro erroConferencia(const std::exception& e);
zv::Erro erroProduto(const TDOMProduto& p, const std::exception& e);

// How many items of the list the save writes: up to the first one without a product.
int itensGravados(const TEntrada& nota);
// Whether item I is a removed line ("ITEM EXCLUIDO"): only its purchase-order arrival is written.
bool itemExcluido(const TEntrada& nota, int i);

// Locks, in code order, the products the receipt's items change together with `outros` (the
// products of its stored copy about to be taken back) until the transaction ends; refuses an item
// whose product is not registered (removed meanwhile).
void travaProdutosDaEntrada(const QSqlDatabase& db, const TEntrada& nota, const QList<int>& outros = {});

// The stock `coluna` (a column, or an expression standing for it) less the bound `:parametro`, to
// three decimals; with `tipo` (the name of a bound item type), a product of that type keeps it.
QString estoqueDevolvido(const QString& coluna, const QString& parametro, const QString& tipo);

// What the removal of a stored receipt takes back from one product: the average cost it computed
// (unset: the cost stays) and the stock of each stored item of the product, (book, physical), in the
// order the removal subtracts them.
struct DevolucaoProduto {
    std::optional<double> custo;
    std::vector<std::pair<double, double>> estoque;
};
// The product changes of a removal handed to the save that follows, so that each product row is
// rewritten once (TDAOEntrada::substituirEntrada; the receipt's excluded item type keeps its stock, as
// in the removal).
struct DevolucaoEntrada {
    std::map<int, DevolucaoProduto> produtos;
};

// excluirEntrada, with `adiada` set: the product rows are left as they are and their changes are
// put into `adiada` instead (every other row is removed as usual).
bool removeEntradaGravada(const TEntrada& nota, const QString& dsStatusGravado, DevolucaoEntrada* adiada);
// salvarItensEntrada, with `devolucao` set: the product changes of that removal written with the
// save's own update of each product (its first one when the product is on several items), in the
// same order and rounding as the removal's statements followed by the save's.
bool salvaItensEntrada(const TEntrada& nota, const DevolucaoEntrada* devolucao);

} // namespace zv::dominio::entrada
