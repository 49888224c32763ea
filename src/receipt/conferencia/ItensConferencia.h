#pragma once
#include <QSqlDatabase>
#include <QString>
#include <vector>

// What the physical check of a goods receipt lists: the items of the receipts with that number.
namespace zv::recebimento {

struct ItemConferencia {
    QString fornecedor;
    int cdProduto = 0;
    QString produto;
    double quantidade = 0;
};

// The uncancelled items of the goods receipts (kinds "C" "D" "G" "P" "O" "1" "2" "Q") numbered
// `lancamento` (trimmed), by supplier and item order.
std::vector<ItemConferencia> itensConferencia(const QSqlDatabase& db, const QString& lancamento);

} // namespace zv::recebimento
