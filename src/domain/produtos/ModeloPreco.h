#pragma once
// The price formation of a product's sale column (retail or wholesale) in typed values: the one
// model that the product registry's price page and the goods receipt's item panel call.
#include "platform/core/Currency.h"

#include <QString>

namespace zv::dominio {

// One sale column. Each amount holds the value its field shows (already rounded to the field's
// decimals), so a caller writes it as its field's text and reads the same value back.
struct ColunaPreco {
    double sugerido = 0;    // the price the column is worked at (suggested, or the typed price)
    double outros = 0;      // other taxes of the sale, R$
    double fixo = 0;        // fixed cost, R$
    double icms = 0;        // ICMS debit of the sale, R$
    double ipi = 0;         // IPI of the sale, R$
    double custoFinal = 0;
    double margem = 0;      // margin over the final cost, %
    double margemValor = 0; // the margin as an amount, R$
    double markup = 0;      // what is left of the price after costs and taxes, % of the price
};

// The rules of a column. Two rounding words recur: "to n decimals" (format with n decimals and read
// back: halves away from zero) and "to four decimals" (the money type: halves to even).
//
// The registry's price page rounds each amount once to the decimals its field shows (amounts and
// percentages 2, the margin amount and the suggested price 3) and takes the fixed cost on the
// acquisition cost. The goods receipt's panel follows TNEGProduto's operations: percentages and
// the margin to four decimals first and then to two, the suggested price and the margin amount to
// 2 decimals, the fixed cost on the suggested price (TNEGProduto::calcValorCustoFixo). The final
// cost, the other taxes and the sale IPI are the same rule for both.
class ModeloPreco {
public:
    bool simples = false;  // regime "S": the ICMS debit stays out of the final cost and the markup
    double aquisicao = 0;  // acquisition cost of one unit
    double taxaOutros = 0; // other taxes of the sale, % (the federal deduction already taken off)
    double taxaFixo = 0;   // fixed cost, %

    // "To n decimals" and "to four decimals" of a double.
    static double casas(double v, int n);
    static double quatroCasas(double v);

    // Other taxes of the sale: price × rate / 100, to 2 decimals.
    double outrosImpostos(double preco) const;
    // The sale IPI as an amount: price × rate / 100 to four decimals, then to 2 (0 for no rate).
    static double ipiVenda(double preco, double taxa);
    // Final cost: acquisition + ICMS debit (not under "S") + other taxes + fixed cost + sale IPI,
    // to 2 decimals.
    double custoFinal(const ColunaPreco& k) const;

    // ---- the registry's price page ----
    // Fixed cost: acquisition × rate / 100, to 2 decimals.
    double custoFixo() const;
    // Markup of the column at its price: (price − acquisition − ICMS (not under "S") − other taxes −
    // fixed cost) × 100 / price, to 2 decimals; 0 for a price of 0. The sale IPI is not taken off.
    double markup(const ColunaPreco& k) const;
    // Margin-driven: the amount = final cost × margin (to 3 decimals) / 100, to 3 decimals (0 when
    // either is 0); the price = final cost + amount, to 3 decimals; the markup at that price.
    void pelaMargem(ColunaPreco& k) const;
    // One pass of the markup-driven price (the fixed point of price = final cost + price × markup /
    // 100): price = final cost + the amount of the pass before, to 3 decimals; amount = price ×
    // markup / 100, to 3 decimals; margin = ((amount + final cost) / final cost − 1) × 100, to 2
    // decimals (0 without a final cost).
    void passoPeloMarkup(ColunaPreco& k) const;
    // Price-driven (the column's price is k.sugerido): margin = price / final cost × 100 − 100, to 2
    // decimals (0 without a final cost); amount = final cost × margin / 100, to 3 decimals; the
    // markup at that price.
    void pelaVenda(ColunaPreco& k) const;

    // ---- the goods receipt's item panel ----
    // Final cost with the sale IPI taken on the typed sale price.
    ColunaPreco& custoFinalEntrada(ColunaPreco& k, double precoVenda, double taxaIpiVenda,
                                   const QString& regime) const;
    // One side of a pass of the panel's calculation in mode `tipo`: in the first pass, a side that
    // already has a final cost takes its margin from the typed price first; then the final cost,
    // the suggested price (TNEGProduto::calcPrecoSugerido, to 2 decimals), the margin and its amount
    // (TNEGProduto::calcValorMargem, to 2 decimals) and the markup (TNEGProduto::calcValorMarkup).
    // k.markup is the typed markup the price and the margin read; the markup worked out is
    // answered (and kept in k.markup when `markupDoPreco`).
    double ladoEntrada(ColunaPreco& k, double precoVenda, double taxaIpiVenda, double aliquotaIcms,
                       const QString& regime, int tipo, bool primeiro, bool markupDoPreco) const;
};

} // namespace zv::dominio
