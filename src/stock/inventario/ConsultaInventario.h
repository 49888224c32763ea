#pragma once
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace zv::estoque {

// The inventory months, largest key first (the month's digits before the year's: all Decembers
// first), and a key as shown ("MM/yyyy").
QList<int> mesesInventario(const QSqlDatabase& db);
QString textoMesInventario(int ano);
// The month and year of a key (42024 → 4, 2024).
std::pair<int, int> mesAnoInventario(int ano);

// The filters of the inventory screen.
struct FiltroInventario {
    int ano = 0;
    QString busca;              // prefix of the code or of the name
    bool porCodigo = true;
    bool semZero = true;        // only quantities above zero (rounded to two decimals)
    std::optional<int> fabricante;
    std::optional<QString> tipoItem; // "00" … "99"
};

// One row of the month as the grid shows it.
struct LinhaInventario {
    int cdProduto = 0;
    QString nmProduto;
    double nrQtdContab = 0;
    double vlCustoMedio = 0;
    double vlCompra = 0;
    double vlPreco = 0;
    QString dsAlteracao;
};
// Ordered by product code.
QList<LinhaInventario> linhasInventario(const QSqlDatabase& db, const FiltroInventario& f);
// A row of the month looked up by code, barcode or reference (in that order; a reference exactly as
// typed first, then one that differs only in case or accents).
std::optional<LinhaInventario> procuraNoInventario(const QSqlDatabase& db, int ano, const QString& texto);
// A product of the registry that may be added (its tax code is not a service one).
std::optional<LinhaInventario> produtoParaInventario(const QSqlDatabase& db, int cdProduto);

// The cost bases of the print and the spreadsheet.
enum class BaseCusto { UltimaCompra, CustoMedio, FinalVarejo, FinalAtacado };
enum class OrdemInventario { Codigo, Descricao, Total };

// One printed row: the product, its counted quantity and the unit cost of the chosen basis (with
// "agrega", the last purchase cost with IPI, freight and tax substitution, less the ICMS credit).
struct LinhaImpressaoInventario {
    int cdProduto = 0;
    QString NCM;
    QString nmProduto;    // the name printed on invoices
    QString dsReferencia; // the reference shown in the report
    QString dsUnidade;
    double nrQtdContab = 0;
    std::optional<double> custo; // none when an input of the aggregated cost is empty
    double nrICMS = 0;
    double nrIPI = 0;
    double total() const { return custo ? *custo * nrQtdContab : 0; }
};
// `creditaIcms`: the store's company type is "R" (the ICMS of the fiscal classification is credited).
QList<LinhaImpressaoInventario> linhasImpressaoInventario(const QSqlDatabase& db, const FiltroInventario& f, BaseCusto base,
                                                          bool agrega, int casas, OrdemInventario ordem, bool creditaIcms);

// The print's rows go out in reports of at most this many rows: when a report comes full, the
// next one starts after it (so an inventory of exactly one batch ends with an empty report).
inline constexpr int LoteImpressaoInventario = 25900;

// The month's rows with a quantity other than zero, by name, for the data page's export: each
// with its average cost (the export's cost basis is BaseCusto::CustoMedio).
QList<LinhaImpressaoInventario> linhasExportacaoInventario(const QSqlDatabase& db, int ano);

// The spreadsheet of the print's rows: the company header, the titles, one row per product, with
// `cabecalhoCada43` the header and titles again after every 43 rows, and the sums of the quantity
// and the total as formulas. Each line's total is written at the print's `casas` decimals (2 or 4),
// so the sheet's lines, its sum and the print agree. Written to `arquivo`.
struct EmpresaPlanilha {
    QString nome, cnpj, inscricao, endereco, numero;
};
void planilhaInventario(const QString& arquivo, const EmpresaPlanilha& empresa, int ano, const QList<LinhaImpressaoInventario>& linhas,
                        BaseCusto base, bool cabecalhoCada43, int casas = 2);

} // namespace zv::estoque
