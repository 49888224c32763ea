#pragma once
#include <QList>
#include <QSqlDatabase>
#include <QString>

// The structural check of product barcodes (GTIN), without widgets: which products are checked and
// the rows of the invalid ones.
namespace zv::fiscal {

struct ProdutoGtin {
    int cdProduto = 0;
    QString cdFabricante; // the main barcode (cEANTrib)
    QString cEAN;         // the barcode of the purchase unit
};
// The active products whose main barcode is longer than 7 characters, or has 7 and does not begin
// with "2" (the store's own weighed-goods codes), in code order.
QList<ProdutoGtin> produtosGtin(const QSqlDatabase& db);

// A row of the result grid: "Código", "cEANTrib", "cEAN", "Mensagem".
struct LinhaGtin {
    QString codigo, ceanTrib, cean, mensagem;
};
// The rows of one product: its main barcode first, then cEAN; empty codes are not checked.
QList<LinhaGtin> validaProdutoGtin(const ProdutoGtin& p);

// Whether a typed or pasted barcode is a valid GTIN; ".", "/" and "-" are ignored. `mensagem` tells
// why not.
bool validaGtin(const QString& codigo, QString& mensagem);

} // namespace zv::fiscal
