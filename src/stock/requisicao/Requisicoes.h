#pragma once
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace zv::estoque {

// One requisitioned product as the requisition screen lists it.
struct LinhaRequisicao {
    int Req = 0;
    QDateTime Data;
    QString Vendedor;
    QString Produto;
    QString Empresa;
    int cdProduto = 0;
};

// The requisitions issued from `de` to `ate`, both days whole (a requisition at 15:00 on the end
// day is listed), optionally of one salesman; only rows whose salesman, customer and product exist.
// Ordered by number and date.
QList<LinhaRequisicao> requisicoes(const QSqlDatabase& db, const QDate& de, const QDate& ate, std::optional<int> cdVendedor);

// Deletes one requisitioned product (number and product) in a transaction; false when there was
// none left to delete (another station deleted it after the list was read).
bool excluiItemRequisicao(const QSqlDatabase& db, int nrRequisicao, int cdProduto);

} // namespace zv::estoque
