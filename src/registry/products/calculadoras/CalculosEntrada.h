#pragma once
#include "products/calculadoras/EntradaCalculo.h"

#include <QList>
#include <QPair>
#include <QString>

namespace zv::cadprodutos {

// The computations of the goods-receipt calculators, without widgets. Every value is the text of
// its field: each step writes its result with the field's format ("0,00", "0,000" or "0,0000",
// halves away from zero) and the next step reads that text back, so the rounding happens at every
// step and in a fixed order. A division by a zero amount gives "0,00" instead of a result.

// The unit-price calculator: packages, units per package and package price give the unit price,
// and the line's quantity in units.
struct CalculoUnidade {
    QString EdtQtd = QStringLiteral("1");               // number of packages
    QString EdtEmbalagem = QStringLiteral("0,00");      // units per package
    QString EdtPrecoEmb = QStringLiteral("0,0000");     // price of one package
    QString Edit1 = QStringLiteral("0,0000");           // unit price

    // An input left: empty reads "0"; the text is rewritten with four decimals.
    static QString normaliza(const QString& texto);
    // Package price / units per package, or "0,00" when either is not above zero.
    void CalculaPrecoUnidade();
    // Writes the unit price and the quantity in units (packages x units per package) into the line.
    void confirma(EntradaCalculo& entrada);
    // Clears the line's price and quantity.
    static void cancela(EntradaCalculo& entrada);
};

// The margin calculator: the sale price for a margin, or the margin for a sale price, with the cost
// rules of the receipt line. Created from the line: the working values start as the line's.
class CalculoMargem {
public:
    CalculoMargem(EntradaCalculo& entrada, ConfiguracaoCalculo config);

    // The two inputs.
    QString EdtMargem, EdtPreco;
    // Working values.
    QString LblAquisicao, LblPCompDesc, LblIcms, LblIpi, LblIcmsFrete, LblIcmsSub, LblReducao, LblIcmsC01, LblIcmsC02,
        LblOutrosImpostos01, LblOutrosImpostos, LblCustoFixo01, LblCustoFixo, LblCustoFinal, LblMargem, LblMarkup,
        LblPrecoSugerido;

    // The price left: the margin and markup that price gives over the final cost.
    void CalculaMargemPeloPreco();
    // The margin left: with a price above zero, the line's costs are worked again from its purchase
    // price and the suggested price found in fifteen passes (the taxes of the sale depend on it).
    void CalculaPrecoPelaMargem();
    // Confirm: the price typed last wins; the line gets the margin and the sale price, after what
    // the margin steps worked out for the line's own labels. Until then the line is untouched, so
    // a cancel leaves it as it was.
    void confirma();

private:
    // A text for the receipt line, written only by confirma().
    void paraALinha(CampoEntrada campo, const QString& texto);
    QList<QPair<CampoEntrada, QString>> m_paraALinha;

    QString debitoIcms(double preco) const;
    void aquisicao(double d);
    QString markup(double preco) const;

    EntradaCalculo& m_entrada;
    ConfiguracaoCalculo m_config;
};

} // namespace zv::cadprodutos
