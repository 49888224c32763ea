#pragma once
#include <QString>
#include <optional>

namespace zv::recebimento {

// The item tax fields of the goods-receipt panel, without widgets: the conversion factor a typed
// stock quantity gives, the stock quantity's format, the use of the item for the PIS/COFINS CST
// proposal, the ICMS-to-ST rule and the supplier-is-maker flag.

// The factor stock quantity ÷ invoice quantity (6 decimals); none when the invoice quantity is
// not above 0 or the factor is below 0,000001 (refused: MensagemFator()).
std::optional<double> FatorConversao(double qtdEstoque, double qtdNota);
QString MensagemFator();
// The stock quantity written with the configured decimals (0 to 4); none for any other setting.
std::optional<QString> FormataQuantidade(double qtd, int casasQtd);

// The use handed to the CST proposal: "1" consumption, "0" resale. Kind 6 asks (revende: the
// answer); other kinds read the item CFOP (1556, 2556, 3556 are consumption).
QString UsoDoItem(int tipo, const QString& cfopItem, bool revende);
QString PerguntaRevenda();

// The ICMS-to-ST rule, used by the price calculation: the product's own CST holds ICMS already
// withheld ("x60", "x500") while the invoice item's CST carries no ST ("x10", "x70", "x30", "x90",
// "x201", "x202", "x203", "x900").
bool isRegra_ICMS_para_ICMSST(const QString& CSTDest, const QString& CSTEmit);

// The supplier's row marks him as a maker too ("S"); false for code 0 or no row.
bool verificarFornecedorFabricante(int cdPessoa);

} // namespace zv::recebimento
