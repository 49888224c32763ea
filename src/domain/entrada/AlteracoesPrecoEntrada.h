#pragma once
#include "domain/entrada/Entrada.h"

#include <QSqlDatabase>
#include <vector>

class TProdutoAlterado;

namespace zv::dominio::entrada {

// The price-change records (AlteracaoPreco) of a receipt's kept items: the product's purchase,
// retail and wholesale prices as they were before the item's registry update, and the item's
// gross purchase price, retail and wholesale price. A new price within a cent of the old one is
// no change. Only items whose registry update writes prices are recorded (kinds 0, 1 and 3, the
// registry changed, no gift at 100 % discount). A product on several items is recorded once per
// item, each starting from the prices the earlier item left.
// The new price a record takes: the old one when they differ by a cent or less.
zv::Currency precoAlterado(zv::Currency antigo, zv::Currency novo);
// Whether an item's registry update writes the product's purchase price, sale prices and markups:
// entry kinds 0, 1 and 3 with the registry changed, and no gift at 100 % discount.
bool atualizaPrecosDoCadastro(bool alteraCadastro, int tipo, double percDesconto);

class AlteracoesPrecoEntrada {
public:
    // Reads the old prices: call it before the registry update.
    AlteracoesPrecoEntrada(const QSqlDatabase& db, const TEntrada& nota, const std::vector<int>& itens, int cdUsuario);
    ~AlteracoesPrecoEntrada();
    // Stores the records in one batch (inside the caller's transaction): call it after the registry
    // update.
    void grava();

private:
    QSqlDatabase m_db;
    std::vector<TProdutoAlterado> m_registros;
};

} // namespace zv::dominio::entrada
