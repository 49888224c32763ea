#pragma once
#include "products/tela/RegistroProduto.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

class TProdutoAlterado;

// Saving a product, without widgets: the screen reads its pages once into a DadosGravacao, before
// any transaction; this unit runs the writes in one transaction through the product store and
// the other stores, and the screen reports the outcome. Any failure inside rolls everything back
// and reaches the caller.
namespace zv::cadprodutos {

// What a save writes, as the screen's pages hold it.
struct DadosGravacao {
    // The row (dtAlteracao is the server's date, set by the save; cdProduto of a new product is
    // taken by the save).
    TRegistroProduto registro;
    OpcoesGravacao opcoes;
    QStringList celulasCodigos;     // the additional codes' cells
    double promocaoVarejo = 0;      // a new product's promotion row
    double promocaoAtacado = 0;
    QString codigoFci;              // as typed (mask characters only: no number)
    // The branches chosen for the product; none while branch synchronisation is off.
    std::optional<QList<int>> filiais;
    bool nuvem = false;             // the product syncs with the cloud
    QString cnpjLoja;               // the store's CNPJ: finds its own branch
    int usuario = 0;                // the logged-in user's code, for the event log
    QString dsEvento;               // the event-log text of a change
    QString notaFiscalAnterior;     // the invoice description as loaded (a change records a new one)
};

// A new product, in one transaction on the product master `mestre`: under the product-code lock
// the next code is taken, the barcode re-checked, then the row, the additional codes, the branch
// links, the promotion row and the FCI number are written. `principal` (the store's database)
// gives the server's date. Returns the code written.
int gravaProdutoNovo(const QSqlDatabase& principal, const QSqlDatabase& mestre, DadosGravacao d);

// A change of the product loaded as `codigoAnterior` (d.registro.cdProduto may rename it), in one
// transaction on `db`: under the product-code lock the old prices of `alteracao` are read, the
// barcode re-checked, the row updated, the branch links rebuilt (cloud), the additional codes
// replaced, the event-log row written (option "1", the row's snapshot), the fiscal-description
// history, the FCI number, the cloud replication and the price-change record.
void gravaProdutoAlterado(const QSqlDatabase& db, DadosGravacao d, int codigoAnterior, TProdutoAlterado& alteracao);

// The stored prices (purchase, retail, wholesale), each rounded to four decimals, as the old prices
// of the price-change record; zero for a product not stored yet.
void precosAntigos(TProdutoAlterado& alteracao, const QSqlDatabase& db, int cdProduto);

// "Cadastro de produto (<program file's date and time>) " and the like, for `acao`.
QString textoEventoProduto(const QString& acao);

// An FCI number as stored: a text showing only its mask's dashes and blanks holds no number
// (the saves of a new and of a changed product both go through it).
QString numeroFciGravado(const QString& texto);

// --- Look-ups of the checks before a save (empty when no other product matches) ---
// The name of another product with the internal reference.
std::optional<QString> outroComReferenciaInterna(const QSqlDatabase& db, const QString& referencia, int cdProduto);
// The name of another product with the maker's reference.
std::optional<QString> outroComReferenciaFabrica(const QSqlDatabase& db, const QString& referencia, int cdProduto);
// The name of another product with the barcode.
std::optional<QString> outroComCodigoBarras(const QSqlDatabase& db, const QString& codigoBarras, int cdProduto);
// The code of a product with the description.
std::optional<QString> codigoComDescricao(const QSqlDatabase& db, const QString& descricao);
// Whether the barcode is in the month's fiscal bookkeeping (reduction Z items of `hoje`'s month).
bool naReducaoZDoMes(const QSqlDatabase& db, const QString& codigoBarras, const QDate& hoje);
// The code the screen proposes after a save: the largest plus one.
int codigoSeguinte(const QSqlDatabase& db);
// The branches linked to the product.
QList<int> filiaisDoProduto(const QSqlDatabase& db, int cdProduto);

} // namespace zv::cadprodutos
