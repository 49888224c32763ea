#pragma once
#include <QString>

class QWidget;

namespace zv::cadprodutos {

// The values of the goods receipt's invoice line that its two calculators read and write, named
// after the receipt screen's controls: the edits of the line, then the working labels of its cost
// rules (rates, amounts and the margin in R$ `LblMargem`).
enum class CampoEntrada {
    EdtPCompra,         // purchase price
    EdtQtd,             // quantity
    EdtMargem,          // margin (%)
    EdtPVenda,          // sale price
    EdtDesc_Item,       // item discount (%)
    EdtAliquotaIcms,    // ICMS rate
    EdtAliquotaIpi,     // IPI rate
    EdtIcmsSub_Prod,    // substitution rate
    EdtFrete,           // freight
    EdtValorImposto,    // debit rate of the tax-rate code
    EdtIpi,             // IPI amount of the line
    LblIcms,
    LblIpi,
    LblOutrosImpostos,
    LblCustoFixo,
    LblCustoFinal,
    LblAquisicao,
    LblMarkup,
    LblPCompDesc,
    LblPrecoSugerido,
    LblIcmsC02,
    LblIcmsC01,
    LblOutrosImpostos01,
    LblCustoFixo01,
    LblIcmsFrete,
    LblIcmsSub,
    LblReducao,
    LblMargem,
};

// What the goods-receipt screen offers its calculators. The screen implements it over its own
// controls; the calculators never touch those controls directly.
class EntradaCalculo {
public:
    virtual ~EntradaCalculo() = default;

    // The text of a value as the screen shows it (decimal comma), and writing one.
    virtual QString texto(CampoEntrada campo) const = 0;
    virtual void defineTexto(CampoEntrada campo, const QString& texto) = 0;
    // The supplier's state (two letters).
    virtual QString ufFornecedor() const = 0;
    // The index of the entry kind; 0 is "Nota Fiscal de Compra".
    virtual int tipoEntrada() const = 0;
    // Selects the quantity (margin) field's text and gives it the focus.
    virtual void selecionaQuantidade() = 0;
    virtual void selecionaMargem() = 0;
};

// The store settings the calculators work with, from the login's configuration copy as the product
// screen reads it (an empty regime reads "N").
struct ConfiguracaoCalculo {
    QString tpEmpresa;  // tax regime: "N" presumed profit, "S", "R", "E"
    QString dsUf;       // the store's state
    QString ramoAtividade;    // line of business: "A" car parts takes its own ICMS debit

    static ConfiguracaoCalculo daSessao();
};

} // namespace zv::cadprodutos
