#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace zv::estoque {

// One input or finished product of a production order.
struct ItemOrdem {
    int cdProduto = 0;
    QString nmProduto;
    QString dsUnidade;
    double nrQtd = 0;
    QString tipo;          // "MR", "MP", "EM", "PA", "OI" or the item type itself
    double nrCustoUnit = 0; // inputs: the acquisition cost; finished products: the unit manufacturing cost
    double vlPreco = 0;     // finished products: the sale price
};

// The kind of a row from the product's item type ("01" → "MP"); a text that is no number reads as 0.
QString tipoDoItem(const QString& dsTipoItem);

// The order's figures: yield and residue over the raw materials ("MP") and the finished products
// ("PA"), the cost of all inputs and the sale value of all finished products. All zero unless both
// quantities are non-zero.
struct ResultadoOrdem {
    zv::Currency pRendimento, rendimento, pResiduo, residuo, custoFabricacao, precoVendaPA;
};
double somaQuantidade(const QList<ItemOrdem>& linhas, const QString& tipo = {});
ResultadoOrdem calculaRendimento(const QList<ItemOrdem>& insumos, const QList<ItemOrdem>& acabados);
// The cost of all inputs over the quantity of all finished products; 0 without finished products.
double custoUnitario(const QList<ItemOrdem>& insumos, const QList<ItemOrdem>& acabados);

// A production order to save: new (id 0) or an open one (its id); finalised when dtFim is given.
struct OrdemProducao {
    int id = 0;
    QDate dtInicio;
    std::optional<QDate> dtFim;
    int cdPessoa = 0;  // who opens it
    int cdUsuario = 0; // the event log's user
    QList<ItemOrdem> insumos;
    QList<ItemOrdem> acabados;
    // An open order's rows as the screen loaded them (inputs and finished products): given, the save
    // is refused when another station saved the order's rows otherwise since.
    std::optional<QList<ItemOrdem>> lidas;
};

// Saves the order in one transaction and answers its id. Finalising moves the stock (inputs out,
// finished products in) and sets the products' purchase costs. An order already finalised is never
// changed again: of two workstations finalising the same open order, the second is refused with
// "Esta ordem de produção já foi finalizada e não pode ser alterada." and moves nothing. A number
// that names no order is refused with "Lançamento não encontrado."; an order whose rows another
// station saved otherwise since the screen loaded them (OrdemProducao::lidas) with
// zv::db::CopiaVencida naming it, nothing written. The checks of the screen come
// first, before the transaction (zv::Erro with its message).
int gravaOrdem(const QSqlDatabase& db, const OrdemProducao& o);

// A saved order with its rows (the products' current sale prices).
struct OrdemCarregada {
    int id = 0;
    QDate dtInicio;
    std::optional<QDate> dtFim;
    QList<ItemOrdem> insumos;
    QList<ItemOrdem> acabados;
    bool finalizada() const { return dtFim && *dtFim >= dtInicio; }
};
std::optional<OrdemCarregada> carregaOrdem(const QSqlDatabase& db, int id);

// Deletes the order with its rows in one transaction; a finalised order's stock moves back. A
// number that names no order (already deleted elsewhere) is refused with "Lançamento não encontrado.".
void excluiOrdem(const QSqlDatabase& db, int id, int cdUsuario);

// The largest order number plus one: the number the screen shows before a new order is saved.
int proximaOrdem(const QSqlDatabase& db);

} // namespace zv::estoque
