#pragma once
// What the goods-receipt persistence's units share (internal to DAOEntrada*.cpp).
#include "comum/Dominio.h"
#include "core/Erro.h"
#include "entrada/Entrada.h"
#include "produtos/Produto.h"

#include <QString>
#include <utility>
#include <vector>
#include <QVariant>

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
void executa(const QSqlDatabase& db, const QString& sql, zv::db::Parametros valores);
void executa(const QSqlDatabase& db, const QString& sql, const std::vector<std::pair<QString, QVariant>>& valores);

inline QVariant nuloSeVazio(const QString& v) { return v.isEmpty() ? QVariant() : QVariant(v); }

} // namespace zv::dominio::entrada
