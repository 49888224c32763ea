#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace zv::db {
class Consulta;
}

// The product list of the product registry without its widgets: the store settings it reads, the
// filter, the modes, the list statement and its count. The list page (tela/ListaCadastroProdutos)
// and the list print (relatorios/RelProdutos2) both build on it.
namespace zv::cadprodutos {

// The store's settings the list reads (configuration row).
struct ConfiguracaoListaProdutos {
    bool hospitalar = false;        // line of business "H": the hospital-supplies modes
    bool saude = false;             // line of business "D" or "H": the health-code columns are shown
    bool simples = false;           // tpEmpresa "S": mode 6 reads "CSOSN ICMS"
    bool pesquisaOtimizada = false; // pesquisaOtimizada "S": search 500 ms after the last key
    static ConfiguracaoListaProdutos le(const QSqlDatabase& db);
};

// What the list selects. Indexes are those of the controls.
struct FiltroListaProdutos {
    int modo = 4;                 // CmbConsulta index ("Referência Fábrica")
    QString texto;                // edtConsulta
    int tipoItem = 12;            // cbxTipoItem: 0-11 the item types "00".."10", "99"; 12 "(Todos)"
    int situacao = 1;             // RGAtvInatv: 0 "Todos", 1 "Ativos", 2 "Inativos"
    bool semEstoqueZerado = false; // chkbxZerado
    bool hospitalar = false;      // the layout of the modes
    QString ordem;                // PARAM: a column name the user sorted by; empty: the mode's order
};

// The modes' captions for a layout.
QStringList modosListaProdutos(bool hospitalar, bool simples);
// Whether the mode of `f` takes the sorting by a clicked column.
bool modoAceitaOrdem(const FiltroListaProdutos& f);
// Whether a list column may be the sorting column (the whitelist; any other name is refused).
bool colunaOrdenavel(const QString& campo);
// In the barcode mode, fewer than 6 characters do not search (the list keeps its rows).
bool pesquisaValida(const FiltroListaProdutos& f);
// The list statement, prepared and bound, for the first `limite` rows in the mode's order
// (columns and aliases as the screen reads them).
void preparaListaCadastroProdutos(zv::db::Consulta& consulta, const QSqlDatabase& db, const FiltroListaProdutos& f,
                                  int limite);
// How many products the filter selects (each product once). With `maximo` > 0 the count stops
// once more than `maximo` match and answers `maximo` + 1 ("more than maximo").
int contaListaCadastroProdutos(const QSqlDatabase& db, const FiltroListaProdutos& f, int maximo = 0);

// Rows of the first page and of each further page of the list.
constexpr int LinhasPaginaCadastroProdutos = 200;
// The screen counts at most this many products: past it the label keeps the form "Listados--> N+".
constexpr int LimiteContagemCadastroProdutos = 1000;

// A column of the list: its alias, expression, grid title (nullptr: hidden) and decimals shown
// (-1: as the value reads). A quantity column shows as quantities do (zv::casas::formataQtd),
// `casas` its least decimals.
struct ColunaListaProdutos {
    const char* campo;
    const char* sql;
    const char* titulo;
    int casas = -1;
    bool quantidade = false;
};
// The list column of that alias (any case); nullptr for a name the list lacks.
const ColunaListaProdutos* colunaListaProdutos(const QString& campo);
// The grid's visible columns, in their default order.
const QStringList& ordemGradeListaProdutos();
// Whether the text is made of ASCII digits only (and not empty).
bool soDigitosListaProdutos(const QString& t);

} // namespace zv::cadprodutos
