#pragma once
#include <QHash>
#include <QList>
#include <QVariant>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

// The formula of a composed or manufactured product without its screen: which products may be a
// component, storing the formula, and the figures of a simulated production run.
namespace zv::cadprodutos {

// Composition types (Produto.tipoComposicao, the item of cbxTipoComposicao).
enum TipoComposicao { ProdutoSimples = 0, ProdutoFabricado = 1, ProdutoComposto = 2 };

// A product that may be a component: its name, unit, retail price and stock.
struct ComponenteFormula {
    int codigo = 0;
    QString nome;
    QString unidade;
    double vlPreco = 0;
    double nrQtdReal = 0;
};

// The product of code `codigo` as a component of the formula of `cdProduto`: an active product
// other than the product itself; nothing otherwise (or for a code that is not a number).
std::optional<ComponenteFormula> componenteFormula(const QSqlDatabase& db, int cdProduto, const QString& codigo);

// Why a typed component does not join the formula's grid: the product is a simple one, the
// code is already in the grid (the grid's empty last row holds the empty code: an empty code is
// refused so), or the quantity is not above zero. Checked in that order.
enum class RecusaComponente { Nenhuma, ProdutoSimples, JaNaFormula, QuantidadeInvalida };
RecusaComponente recusaComponente(int tipoComposicao, const QStringList& codigosNaGrade, const QString& codigo,
                                  double quantidade);

struct ItemFormula {
    int cdProdFormula = 0;
    double nrQtd = 0;
    bool qtdFixa = false; // does not scale with the quantity fabricated
};

// A stored component as the formula page lists it: the component's name, unit, stock and retail
// price beside the quantity and the fixed-quantity mark.
struct LinhaFormula {
    int codigo = 0;
    QString nome;
    QString unidade;
    double nrQtd = 0;
    double nrQtdReal = 0;
    double vlPreco = 0;
    bool qtdFixa = false;
};
// The stored formula of the product (its Formula rows whose component exists), by component code.
QList<LinhaFormula> leFormula(const QSqlDatabase& db, int cdProduto);

struct FormulaProduto {
    int cdProduto = 0;
    int tipoComposicao = ProdutoSimples;
    double qtdFabricada = 1;
    double nrRendimento = 1;
    QList<ItemFormula> itens;
};

// A stored simulation value as the page shows it: the configured quantity decimals, 1 when null or not above zero.
QString simulacaoMostrada(const QVariant& valor);

// The formula as the page loaded it: as stored (the product's type and simulation values and the
// rows `linhas` the grid shows), the type and values as the page shows them, and each row's
// quantity as the grid shows it (quantidadeFormula). A product no longer stored loads as code 0:
// its save is refused.
struct FormulaCarregada {
    FormulaProduto lida;
    FormulaProduto mostrada;
    QHash<int, QString> quantidades;
    QString nome; // the product's name, for the refusal
};
FormulaCarregada carregaFormula(const QSqlDatabase& db, int cdProduto, const QList<LinhaFormula>& linhas,
                                int tipoMostrado);
// A component's quantity as the formula shows it: one decimal more than the configured quantity
// decimals, and every decimal it has.
QString quantidadeFormula(double qtd);
// The least decimals of a formula quantity (a typed one is kept to them).
int casasFormula();
// The quantity of a component the grid holds: the stored one while the grid shows it as loaded,
// the typed one otherwise.
double quantidadeDaGrade(const FormulaCarregada& carregada, int codigo, const QString& texto);

// Saves the formula of the product from the one the page loaded: only what the user changed (the
// type, the simulation values, the components added, removed or changed; the fixed-quantity mark
// is kept for a manufactured product only), with the event-log row (option "1", launch = the
// product's code), all in one transaction on `db`. Refused (zv::db::CopiaVencida, nothing written)
// when the product went or another station changed what the user changed since the load. Throws
// when anything fails; nothing is kept then.
void gravaFormula(const QSqlDatabase& db, const FormulaProduto& formula, const FormulaCarregada& carregada, int cdUsuario,
                  const QString& evento);

// The event text of a formula store: the program file's date and time in parentheses.
QString eventoFormula();

// Raw material of a production run: fixed rows count once, the others times the quantity.
double quantidadeMateriaPrima(const QList<ItemFormula>& itens, double qtdFabricada);
// How much the yield exceeds the raw material, in percent: (yield / raw material - 1) x 100;
// nothing when there is no raw material.
std::optional<double> rendimentoPercentual(double rendimento, double materiaPrima);

} // namespace zv::cadprodutos
