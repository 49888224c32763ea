#pragma once
#include "platform/core/Currency.h"

#include <QList>
#include <QString>
#include <array>

namespace zv::vendas {

// The seventeen cells of a line of the sale grid (fourteen shown), and the line's own mark of the
// composite it came from (kept with the line, not in the grid).
enum ColunaSaida {
    ColCodigo, ColDescricao, ColQtd, ColPVenda, ColTotal, ColComissao, ColComposto, ColLote, ColValidade,
    ColPrecoBruto, ColCFOP, ColAPVenda, ColAPrecoBruto, ColCompra, ColAquisicao, ColCustoVenda, ColTipo,
    ColMarcaComposto, ColunasSaida
};
// The cells the grid shows and holds (all but the composite's mark).
constexpr int ColunasDaGrade = ColMarcaComposto;
using LinhaSaida = std::array<QString, ColunasSaida>;

// A number as the sale screen shows it (decimal comma), 0 when the text is not one.
double numeroSaida(const QString& texto);
// The number with `casas` decimals and a comma, halves away from zero, no thousands separator.
QString textoSaida(double valor, int casas);
// A total of the sale as the screen shows it: "#,##0.00" (thousands point, decimal comma).
QString textoTotalSaida(double valor);

// A product as the item entry adds it: the prices of the product list and its tax flag.
struct ProdutoSaida {
    QString codigo;
    QString descricao;
    double vlPreco = 0;   // retail, after the customer's factor or the promotion
    double Valor = 0;     // wholesale, likewise
    double vlCompra = 0;
    double nrCustoAquisicao = 0;
    double nrCustofinal_v = 0;
    QString flagAliquota; // Aliquotas.dsFlag: "C" goods, "S" services
    bool temFormula = false;
};

// One component of a composite product (viewMontagemProdutos).
struct ComponenteSaida {
    QString cdProdFormula;
    QString dsProdutoNota;
    double nrQtd = 0;
    double vlItemVarejo = 0;
    double vlItemAtacado = 0;
    QString flagAliquota;
    bool temFormula = false;
};

// A composite product taken into the outgoing: its code, the quantity and quantity × its price;
// `_marca` is the mark its lines carry (ColMarcaComposto) and `_linhas` how many they were, so the
// entry goes when one of them is deleted (0: not tied to lines).
struct TProdutoComposto {
    QString _codigo;
    double _quantidade = 0;
    double _precoTotal = 0;
    int _marca = 0;
    int _linhas = 0;
};
// The quantity of a composite already taken, over every entry of its code.
double quantidadeComposta(const QList<TProdutoComposto>& lista, const QString& codigo);
// A mark no other composite of this run carries.
int novaMarcaComposto();
// Drops the composites of which some line is no longer among `linhas`: what the sale stores of its
// composites is what its lines still hold.
void retiraCompostosSemLinhas(QList<TProdutoComposto>& lista, const QList<LinhaSaida>& linhas);

// The lines of an outgoing and its totals as the screen shows them (texts of EdtSubTotal, EdtTotal,
// EdtDesconto, LblTroco), with the running sums of product and service lines. Widget-free: the
// sale screen copies it into its grid and edits after each operation.
class TItensSaida {
public:
    QList<LinhaSaida> linhas;
    QString subTotal = QStringLiteral("0,00");
    QString total = QStringLiteral("0,00");
    QString desconto = QStringLiteral("0,00000");
    QString troco = QStringLiteral("0,00");
    double vTotalProdutos = 0;
    double vTotalServicos = 0;
    zv::Currency vSomaBruta;

    // Settings of the run and of the outgoing.
    int casasPreco = 2;
    int casasQtd = 3;
    QString ocultaDescontoDanfe = QStringLiteral("0");
    QString descontoOs = QStringLiteral("N");
    QString tabela = QStringLiteral("V"); // "V" retail, "A" wholesale
    QString base = QStringLiteral("1");   // "1" sale price, "0" purchase cost

    void limpa();

    // A simple product's line (also the line of a scale label): quantity and price as typed.
    void adicionaLinhaProduto(const ProdutoSaida& p, const QString& qtd, const QString& preco, double comissao,
                              const QString& lote = {}, const QString& validade = {});
    // One line per component for q units of a composite at the typed price p, each carrying
    // `marca`; false (nothing added) when the composition is empty or worth nothing.
    bool adicionaLinhasComposto(const QList<ComponenteSaida>& componentes, double q, double p, double comissao,
                                int marca = 0);
    // Removes the line (0-based) and rebuilds the totals; true when a pre-sale (`tipoZero`) is left
    // without lines, so the screen is cancelled.
    bool excluiLinha(int indice, bool tipoZero, bool descontoEditavel);

    // The whole-sale discount: total from the percentage, percentage from the total.
    void percentualParaTotal();
    void totalParaPercentual();
    // Before payment: the whole-sale discount goes into the line prices.
    void distribuiDesconto(bool descontoEditavel);
    // Every line back to its gross price, no discount.
    void anularDesconto();
    // A supervisor granted the whole-sale discount: subtotal and total recomputed from the lines.
    void concedeDescontoTotal();

    // Whether some line is charged at other than its gross price (texts compared).
    bool existePrecoAlterado() const;
    // Quantities already in the lines of a product, and of that product's batch.
    double quantidadeProduto(const QString& codigo) const;
    double quantidadeLote(const QString& codigo, const QString& lote) const;

private:
    void somaLinha(double qtd, double bruto, double totalLinha);
    void somasPorTipo();
};

} // namespace zv::vendas
