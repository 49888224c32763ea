#pragma once
// The purchase-unit conversion of the item panel, without widgets: invoice quantity, conversion
// factor and package price give the stock quantity and the unit purchase price (texts with a
// decimal comma, as the panel shows them).
#include <QString>

namespace zv::recebimento {

struct ConversaoCompra {
    QString unidadeCompra;                              // purchase unit (CbxUnidadeCompra)
    QString unidadeVenda;                               // sale unit (CbxUnidade)
    QString EdtQtdNota = QStringLiteral("0,0000");      // invoice quantity, in the purchase unit
    QString EdtQtdEmbalagem = QStringLiteral("1,00");   // conversion factor: sale units per purchase unit
    QString EdtPrecoEmbalagem = QStringLiteral("0,00"); // price of one purchase unit
    QString EdtQtd = QStringLiteral("0,000");           // quantity entering stock, in the sale unit
    QString Edit1 = QStringLiteral("0,00");             // unit price per sale unit (hidden)
    QString EdtPCompra = QStringLiteral("0,00");        // unit purchase price
    QString EdtAliquotaIcms = QStringLiteral("0,00");
    QString EdtBCIcmsProduto = QStringLiteral("0,00");  // item ICMS base
};

// The least factor accepted.
inline constexpr double FatorMinimo = 0.000001;
// "O valor para o fator de conversão deve ser maior que zero."
QString mensagemFatorInvalido();

// Unit price per sale unit (Edit1) and, for a receipt not filled from an XML, the item ICMS base.
// Same purchase and sale unit with no factor: factor 1 and stock quantity 1,00.
void Calcula_Preco(ConversaoCompra& c, bool isImportacaoXML);

// Exit normalisations: empty reads "0" and the value is rewritten with the field's format; a text
// that is not a number becomes the field's default.
QString normalizaQtdNota(const QString& texto);       // "0.0000", not a number "0,00"
QString normalizaPrecoEmbalagem(const QString& texto); // "0.00000", not a number "0,00"
QString normalizaBCIcms(const QString& texto);        // "0.00", not a number "0,00"
QString normalizaFator(const QString& texto);         // empty "0,000001"; "0.000000", not a number "0"

// The factor exit: false (nothing changed but the factor's text) when the factor is below the
// least one; otherwise the stock quantity = invoice quantity × factor with `casasQtd` decimals,
// Calcula_Preco and, when a package price was given, the unit price from it into EdtPCompra (a
// unit price typed without a package price is kept).
bool aplicaFator(ConversaoCompra& c, bool isImportacaoXML, int casasQtd);

// The stock quantity and the unit price from the boxes as they stand (the invoice quantity, the
// factor, the package price), whichever of them was left last or when the line is confirmed: the
// stock quantity = invoice quantity × factor (a factor not yet valid, or no invoice quantity,
// leaves it as it is),
// Calcula_Preco, and the unit price as aplicaFator gives it. Never shows a message.
void atualizaQuantidade(ConversaoCompra& c, bool isImportacaoXML, int casasQtd);

// The stock quantity typed after unlocking it: the factor becomes stock quantity / invoice
// quantity ("0.000000"); false (factor message) when the invoice quantity is not above 0 or the
// factor would be below the least one.
bool fatorDaQuantidade(ConversaoCompra& c, bool isImportacaoXML);

// A quantity with the configured decimals (0 to 5).
QString textoQuantidade(double qtd, int casasQtd);

} // namespace zv::recebimento
