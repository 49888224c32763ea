#pragma once
#include "products/tela/RegistroProduto.h"
#include "receipt/codfornecedor/NotaImportada.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// Registering an own product for an invoice item no product stands for, without widgets: the
// product takes the item's description, unit, prices, NCM, taxes and GTIN, the chosen output
// taxation and fixed defaults, in group and subgroup "CONSUMO", and is linked to the supplier's
// code at once.
namespace zv::recebimento::codfornecedor {

// What the form and the store settings add to the item.
struct OpcoesCadastroItem {
    QString cdFornecedor;        // the form's supplier code
    double markup = 10;          // percent over the unit price
    QString tipoItem = QStringLiteral("00"); // dsTIPO_ITEM
    QString tpEmpresa;           // tax regime; blank reads "N"
    double aliquotaSimples = 0;  // login copy (fraction)
    double custoFixo = 0;        // fixed-cost percentage
    int usuario = 0;             // logged-in user's person code
    QDate hoje;                  // the workstation's date
};

// The unit of cell 11: its first 6 characters with "³" "²" "Ç" "ç" made plain.
QString unidadeDoItem(const QString& celula);
// The product row of the item (codes of group, subgroup, classification, supplier and maker
// filled by the caller). vlcompra is the unit price less the discount per unit (cell 26 ÷ cell 5).
zv::cadprodutos::TRegistroProduto registroDoItem(const ItemNotaImportada& item, const OpcoesCadastroItem& o);
// The sale price: unit price × (1 + markup / 100), at the configured price decimals.
double precoDoItem(const ItemNotaImportada& item, double markup);

struct ResultadoCadastroItem {
    int cdProduto = 0;
    bool unidadeNova = false; // a unit was added: the receipt screen's unit lists are rebuilt
};

// Writes the new product of `item` and its link. `principal` is the store's database (Conexao),
// `mestre` the product master (ConexaoWEB). The unit, the group and subgroup "CONSUMO", the
// product and its promotion row are one transaction on the master, the code under the product
// lock; on the same database the classification of the NCM, the link and the event row join that
// transaction, on another database they are written on the main connection (the classification
// before, the link and the event row after the product's commit). Any failure before the commit
// leaves nothing of the product and reaches the caller, after the rollback. A supplier's code
// linked already (by another station since the form showed it unlinked) is refused with
// zv::db::CopiaVencida naming the link: no product is written for it.
ResultadoCadastroItem cadastraProdutoDoItem(const QSqlDatabase& principal, const QSqlDatabase& mestre,
                                            const ItemNotaImportada& item, const OpcoesCadastroItem& o);

} // namespace zv::recebimento::codfornecedor
