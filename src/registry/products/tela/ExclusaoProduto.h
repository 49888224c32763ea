#pragma once
#include <QSqlDatabase>
#include <QString>

// Removing a product from the registry, without widgets: the screen asks and reports, this unit
// checks and writes in one transaction on the given connection.
namespace zv::cadprodutos {

struct OpcoesExclusao {
    // Products synchronised with the cloud are deactivated and unlinked from the store's own
    // branch instead of deleted.
    bool nuvem = false;
    QString cnpjLoja;  // the store's CNPJ (any punctuation): finds its own branch
    int usuario = 0;   // the logged-in user's person code, for the event log
    QString dsEvento;  // the event-log text
};

struct ResultadoExclusao {
    enum Situacao {
        Excluido,            // the row and its satellite rows are gone
        Desativado,          // cloud: dsAtivo "N", the store's branch link gone
        ComMovimento,        // a launch or quote item holds the product: nothing changed
        ComponenteDeFormula, // another product's formula uses it: nothing changed
        JaExcluido,          // the product was gone already (another station removed it): nothing changed
    };
    Situacao situacao = Excluido;
    // The composed product that uses it (ComponenteDeFormula).
    int cdComposto = 0;
    QString nmComposto;
};

// In one transaction (joining one already open on `db`): takes the product-code lock, checks the
// launch and quote items, then deactivates (cloud) or deletes the product with every row that
// hangs on it (additional codes, promotion, branches, formula, ingredients, customer types, FCI,
// similar products on both sides, fiscal-description history), refusing a product that is a
// component of another product's formula; writes the event-log row (option "1"). A product any
// other row still names (the schema's reference list: a purchase order, a price table, a batch …)
// throws zv::db::RegistroEmUso. Any failure rolls everything back and reaches the caller.
ResultadoExclusao excluiProduto(const QSqlDatabase& db, int cdProduto, const OpcoesExclusao& opcoes);

// The event text of a removal: "Exclusão de produto. (<program file's date and time>) ".
QString eventoExclusao();

} // namespace zv::cadprodutos
