#pragma once
#include <QList>
#include <QString>
#include <QSqlDatabase>
#include <functional>

namespace zv::precos {

// Mode of the manual re-marking: what counts as changed and which price pair goes into force
// (retail for 0 and 2, wholesale for 1 and 3).
enum ModoRemarcacao { PrecoVarejo = 0, PrecoAtacado = 1, CustoFinalVarejo = 2, CustoFinalAtacado = 3 };

inline bool remarcaAtacado(int modo) { return modo == PrecoAtacado || modo == CustoFinalAtacado; }

// What the manual list shows: the mode, the filter ("Filtro": 0 none, 1 group, 2 manufacturer,
// 3 supplier, 4 goods-receipt document of a supplier, 5 shelf, 6 product) with its code, document
// or shelf, and the item type ("00" … "99"; empty: any).
struct FiltroListaRemarcacao {
    int modo = PrecoVarejo;
    int filtro = 0;
    int codigo = 0;
    QString lancamento;
    QString prateleira;
    QString tipoItem = QStringLiteral("00");
};

// One row of the manual list: before ("Anterior") and new ("Novo") values of the mode's side.
struct LinhaListaRemarcacao {
    int cdProduto = 0;
    QString descricao;
    QString grupo;
    double markup = 0;
    double compraAntes = 0;
    double custoAntes = 0;
    double vendaAntes = 0;
    double margemAntes = 0;
    double compra = 0;
    double custo = 0;
    double sugerido = 0;
    double alterado = 0;
    double margem = 0;
};

// The active products pending on the mode's side (or manufactured products whose purchase price
// changed since the last re-marking), by group and name, each loaded from the registry.
QList<LinhaListaRemarcacao> montaListaRemarcacao(const QSqlDatabase& db, const FiltroListaRemarcacao& f);

// The margin (%) of a typed price over the product's new final cost; 0 for a price of 0 or less
// or when the computation fails.
double novaMargemRemarcacao(int cdProduto, double preco, double sugerido, double markup);

// A marked row of the manual list: the product, the price typed in "P. Alterado" (0 or less: the
// product's pending price) and the row as the list showed it.
struct LinhaRemarcada {
    int cdProduto = 0;
    double precoAlterado = 0;
    LinhaListaRemarcacao listada;
};

// Puts the marked rows' prices into force in one transaction on `db`: each product written back
// with its new price and derived values, one Remarcacao with its items, and the event-log row
// "Remarção de preços." (option "2", the re-marking's code as the launch). The products are locked
// in code order before they are read, as every writer of stock and cost takes them, so the row
// written back carries the stock and cost as they stand. A product whose price in force, pending
// price, purchase price or final cost on the mode's side differs from what its row listed (another
// station changed it since the list was built), or that is gone, refuses the whole re-marking
// (zv::db::CopiaVencida naming it): the prices the user marked were judged on the listed values.
// A failure part-way leaves nothing and reaches the caller. Answers the re-marking's code, 0 when
// no row was given (nothing written).
// `aposLer` runs after each product is read, before it is written (empty in the program; a test
// places there what another workstation does meanwhile).
int aplicaRemarcacao(const QSqlDatabase& db, const QList<LinhaRemarcada>& linhas, int modo, int cdOperador,
                     const std::function<void(int cdProduto)>& aposLer = {});

} // namespace zv::precos
