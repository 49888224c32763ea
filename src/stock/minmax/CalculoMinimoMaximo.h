#pragma once
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace zv::estoque {

// The periods of the minimum and maximum calculation: days counted back, the divisor that turns the
// list's quantity into a monthly average (1 for 15 days: the quantity itself) and the divisor of the
// position query (0,5 for 15 days: twice the quantity).
struct PeriodoMinMax {
    int dias;
    double divisorLista;
    double divisorPosicao;
    const char* legenda;
};
// 0 "Últimos 15 dias", 1 "Último mês", 2 "Últimos 03 meses", 3 "Últimos 06 meses", 4 "Últimos 12 meses".
const PeriodoMinMax& periodoMinMax(int indice);

// What to calculate: every active product, one group, one maker, or (purchases) one product.
enum class OpcaoMinMax { Todos, Grupo, Fabricante, Produto };

// One product of the sales figures.
struct VendaPeriodo {
    int cdProduto = 0;
    QString dsReferencia;
    QString nmProduto;
    double Qtd = 0; // sold since the start of the period
    double nrQtdReal = 0;
    double vlCompra = 0;
    int nrTR = 0;
    int nrIR = 0;
    double nrQtdMinima = 0; // the minimum and maximum stored when the figures were read
    double nrQtdMaxima = 0;
};

// The sales figures of the calculation (the server procedure QLX_MAXIMO_MINIMO of the store's
// original database, here in C++). Sold quantity: the items not cancelled of the launches of kind
// "E", "X" or "F" not cancelled, issued from `MES_FINAL` on. One row per active product of the
// choice (group code, maker's person code), sold or not, ordered by name. With OpcaoMinMax::Produto
// use comprasPeriodo.
QList<VendaPeriodo> QLX_MAXIMO_MINIMO(const QSqlDatabase& db, OpcaoMinMax opcao, int CODIGO, const QDate& MES_FINAL);
// Option "D": the quantity of the product bought (launches "C" and "D" not cancelled) from
// `MES_FINAL` on.
double comprasPeriodo(const QSqlDatabase& db, int cdProduto, const QDate& MES_FINAL);

// The traditional suggestion: minimum = average + pMin %, maximum = the minimum as shown + pMax %,
// both rounded to `casas` decimals, halves away from zero.
struct SugestaoMinMax {
    double minimo = 0;
    double maximo = 0;
};
SugestaoMinMax sugestaoTradicional(double media, double pMin, double pMax, int casas);

// The replenishment worksheet of one product: from the monthly average rounded to two decimals,
// the replenishment time TR and interval IR (days), the stock and what is still to arrive.
struct PlanilhaReposicao {
    double media2 = 0, lec = 0, minimo = 0, maximo = 0, pontoPedido = 0, reposicao = 0;
};
PlanilhaReposicao planilhaReposicao(double media, int TR, int IR, double estoque, double aChegar, int casas);

// One row of the list built by "&Monta Lista": the product, its monthly average and both
// suggestions, with the worksheet's other columns.
struct LinhaMinMax {
    VendaPeriodo venda;
    double media = 0;
    SugestaoMinMax tradicional;
    PlanilhaReposicao planilha;
    double aChegar = 0;
    double mediaPerdidas = 0;
    int cdFabricante = 0;
    QString nmFabricante;
    double nrICMS = 0;
    double nrIPI = 0;
};
struct ParametrosMinMax {
    OpcaoMinMax opcao = OpcaoMinMax::Todos;
    int codigo = 1;
    int periodo = 2;
    double pMin = 25;
    double pMax = 50;
    int casas = 0;
    bool somaPerdidas = false;
    bool somaTransferencias = true;
};
// `hoje` is the workstation's date (start of the sales figures: hoje minus the period's days);
// `agora` the server's moment, which ends the lost-sales, transfer and position windows.
QList<LinhaMinMax> montaListaMinMax(const QSqlDatabase& db, const ParametrosMinMax& p, const QDate& hoje, const QDateTime& agora);

// One product of the stock position: active products with a standing sale in the period.
struct LinhaPosicao {
    int cdProduto = 0;
    QString dsReferencia;
    QString nmProduto;
    double minimo = 0;
    double maximo = 0;
    double estoque = 0;
    double excesso = 0;
    double media = 0;   // sold in the period over the position divisor
    double compras = 0; // filled for the report
};
QList<LinhaPosicao> posicaoEstoque(const QSqlDatabase& db, const ParametrosMinMax& p, const QDateTime& agora);

// The six states of a position row, in the order the grid paints them and the report tests them.
enum EstadoPosicao {
    MaiorQueMedia = 1,
    Normal = 2,
    PrecisaRepor = 4,
    Critico = 8,
    Excesso = 16,
    EmFalta = 32,
};
// The states that hold for the row.
int estadosPosicao(const LinhaPosicao& l);
// The report's status: the last state that holds ("Estq <= Zero" beats "Estq > Máximo" …).
QString statusPosicao(const LinhaPosicao& l);
// The report's rows: the position rows (with their purchases of the period) in one of the checked
// states, ordered by name. Kept in memory per print: two workstations printing at once each get
// their own rows.
QList<LinhaPosicao> relatorioPosicao(const QSqlDatabase& db, QList<LinhaPosicao> linhas, int estados, const QDate& inicioCompras);

// Writes the minimum and maximum of each (product, minimum, maximum) in one transaction with the
// event-log row "Calculo do estoque máximo e minimo" (option 14). Refuses an empty list with
// "Não existem produtos selecionados na grade!". Products are taken in code order; for one with
// `lidos` (the minimum and maximum stored when the list was built) only the values that differ
// from those are written, and the whole save is refused (zv::db::CopiaVencida naming the product,
// nothing written) when the product went or another station changed one of them since.
struct MinMaxProduto {
    int cdProduto = 0;
    double minimo = 0;
    double maximo = 0;
    std::optional<std::pair<double, double>> lidos;
    QString nmProduto;
};
void gravaMinimoMaximo(const QSqlDatabase& db, const QList<MinMaxProduto>& linhas, int cdUsuario);

} // namespace zv::estoque
