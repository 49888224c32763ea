#pragma once
#include <QSqlDatabase>
#include <QString>

// The product screen's bulk maintenance, without widgets: the maintenance password, the
// correction of zero prices, the costs and markups stored for one product and the MVA of the
// supplier's state copied into a product.
namespace zv::cadprodutos {

// The maintenance password: an Argon2id hash in Quillon.ini [Seguranca] SenhaManutencao, written
// with the default word's hash when the key is missing. The whole typed text is compared;
// `semCaixa` upper-cases it first (the stored word is in capitals, so then case does not matter).
// Only a hash unlocks: a value typed into the file in the clear never does.
bool confereSenhaManutencao(const QString& digitada, bool semCaixa);

// The first phase of the recalculation, in a transaction of its own over the whole table: a
// purchase price not above zero becomes 0,10; a wholesale price not above zero becomes the retail
// price (current and new wholesale). A failure is rolled back and thrown.
void corrigePrecosZerados(const QSqlDatabase& db);

// The values of one product as the price page shows them (texts with the decimal comma);
// `preco` and `precoAtacado` are the prices being priced (the new ones under re-marking).
struct CustosTela {
    QString LblCustoFinal, LblCustoFinal_A, LblAquisicao, LblIcmsC02, LblIcmsC02_A, LblOutrosImpostos,
        LblOutrosImpostos_A, LblCustoFixo, LblCustoFixo_A, EdtMargem, EdtMargem_A, preco, precoAtacado;
};
// What the recalculation works out of them: the margins in R$ ("0,000") and the markups ("0,00").
struct MarkupsTela {
    QString LblMargem, LblMargem_A, EdtMarkup, EdtMarkup_A;
};
// Markup = (price - acquisition - ICMS on the sale - other taxes - fixed cost) x 100 / price, the
// ICMS left out under the simplified regime. Throws zv::Erro for a price of zero or a value that
// is not a number.
MarkupsTela calculaMarkups(const CustosTela& c, bool simples);
// Stores the final costs (also as the previous ones), the acquisition cost, the markups and the
// margins of product `codigo`, joining the caller's transaction. Throws for a text that is not a
// number.
void gravaCustos(const QSqlDatabase& db, int codigo, const CustosTela& c, const MarkupsTela& m);

// The MVA of state `uf` (none when the state is not registered) into the retained MVA of product
// `codigo`, only when its ICMS situation is "060" or "0500"; joins the caller's transaction.
void colaMvaDoEstado(const QSqlDatabase& db, int codigo, const QString& uf);

} // namespace zv::cadprodutos
