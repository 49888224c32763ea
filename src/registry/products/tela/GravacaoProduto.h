#pragma once
#include "products/tela/RegistroProduto.h"

#include "domain/produtos/DAOProduto.h"
#include "platform/db/CopiaRegistro.h"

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

// What the screen loaded of the product it shows, in the form a change writes it: the row as read
// and as the screen shows it, the additional codes as the grid shows them, the branch rows (cloud
// replication) and the FCI number. A change writes only what the user changed from it.
struct CopiaProduto {
    int cdProduto = 0;
    zv::db::CopiaCarregada linha;
    QStringList codigos;
    std::optional<QList<TDAOProduto::TPrecoFilial>> filiais;
    QString fci;
};

// The copy of product `cdProduto` as stored: its row and, under cloud replication (`nuvem`), its
// branch rows (read when the screen loads the product). A product no longer stored gives an empty
// row: its change is refused.
CopiaProduto copiaDoProduto(const QSqlDatabase& db, int cdProduto, bool nuvem);
// What the screen shows of the product (its record, the additional codes' cells, the FCI text), put
// into the copy: taken when the screen shows it and again when a change begins, before the user
// types, so the screen's own display steps are no change of the user's.
void mostraNaCopia(CopiaProduto& copia, const TRegistroProduto& mostrado, const OpcoesGravacao& opcoes,
                   const QStringList& celulasCodigos, const QString& fci);

// How a refusal names a product: "o produto 12 - PARAFUSO".
QString nomeDoProduto(int cdProduto, const QString& nome);

// A new product, in one transaction on the product master `mestre`: under the product-code lock
// the next code is taken, the barcode re-checked, then the row, the additional codes, the branch
// links, the promotion row and the FCI number are written. `principal` (the store's database)
// gives the server's date. Returns the code written.
int gravaProdutoNovo(const QSqlDatabase& principal, const QSqlDatabase& mestre, DadosGravacao d);

// A change of the product loaded as `codigoAnterior` (d.registro.cdProduto may rename it) from the
// copy the screen loaded, in one transaction on `db`: under the product-code lock the barcode is
// re-checked; the row's lock taken, the columns the user changed are written and nothing else
// (zv::db::CopiaVencida, nothing written, when the product went or another station changed one of
// them since the load); the branch links (cloud), the additional codes and the FCI number likewise
// by what the user changed; the event-log row (option "1", the row's snapshot), the
// fiscal-description history, the cloud replication and the price-change record, which holds only
// the prices the user changed, each from the value stored before this change.
void gravaProdutoAlterado(const QSqlDatabase& db, DadosGravacao d, int codigoAnterior, const CopiaProduto& copia,
                          TProdutoAlterado& alteracao);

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
