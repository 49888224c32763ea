#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

namespace zv::estoque {

// One item of a manufactured product's formula, as the assembly screen lists it.
struct ItemFormula {
    int cdProduto = 0;
    QString nmProduto;
    QString dsUnidade;
    double nrQtd = 0;            // the formula quantity
    double nrCustoAquisicao = 0; // the item's acquisition cost
    bool fixa = false;           // consumed once per assembly, whatever quantity is made
};

// The formula of a product, ordered by item name.
QList<ItemFormula> carregaFormula(const QSqlDatabase& db, int cdProduto);

// The costs of one assembly computed from its formula.
struct CustosMontagem {
    zv::Currency custoDaReceita;    // the batch: sum of quantity made x item quantity x item cost
    zv::Currency custoRealUnitario; // the batch / the quantity obtained
    zv::Currency rendimento;        // (quantity obtained / items consumed - 1) x 100
    double somaQtdIngredientes = 0; // fixed items once, proportional ones times the quantity made
    double qtdAposFabricacao = 0;   // the quantity obtained
};

// `qtdRendimento` not above 0 takes the quantity made. When the items consumed add up to zero the
// yield percentage has no value and is 0.
CustosMontagem calculaCustos(const QList<ItemFormula>& itens, double qtdProducao, double qtdRendimento);

// The product's new purchase cost: per formula item the quantity (shown with at least `casasQtd` + 1
// decimals and every one it has) times the cost (shown with `casasPreco`), a quantity not above 0
// adding the cost alone.
double novoPrecoCompra(const QList<ItemFormula>& itens, int casasQtd, int casasPreco);

// The quantity of an item one assembly of `qtdProducao` consumes.
double consumo(const ItemFormula& item, double qtdProducao);

// One assembly to record.
struct Montagem {
    int cdProduto = 0;
    double qtdProducao = 0;
    double qtdRendimento = 0;
    QDate data;
    int cdPessoa = 0;  // the logged-in user's person code: the launch's person
    int cdUsuario = 0; // the event log's user
    QList<ItemFormula> itens;
    int casasQtd = 2;
    int casasPreco = 2;
    // The costs the screen computed when it loaded the formula: a quantity changed afterwards moves
    // stock by the new quantity while the batch, unit and yield figures stay those of the load.
    // Without them they are computed from `qtdProducao` and `qtdRendimento`.
    std::optional<CustosMontagem> custosDaCarga;
};

// The number the next assembly will receive, "000001" style.
QString proximaMontagem(const QSqlDatabase& db);

// Records the assembly in one transaction on `db`: the assembly number, the "V" launch of the
// batch cost with the product's row and one row per item, the stock moves (the product in, each
// item out), the product's purchase cost and its cost-history row, the event log. Answers the
// number ("000001"). Refuses (zv::Erro) a quantity not above 0, a formula without items or a
// number that is not finite before the transaction; any failure leaves nothing written. Like a
// sale, it locks the product and its items in code order before it takes the number, and runs
// again whole when the engine broke it to end a deadlock.
// `antesDoItem` (tests) runs before each item is written.
QString gravaMontagem(const QSqlDatabase& db, const Montagem& m, const std::function<void(int)>& antesDoItem = {});

} // namespace zv::estoque
