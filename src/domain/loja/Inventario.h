#pragma once
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// Monthly snapshots taken at start-up: the stock snapshot of the previous month (Inventario and
// Ite_Inventario) and the open consignment balance of the current month (HistoricoConsignacao).
// Each is written in one transaction; the month key is unique, so when two workstations start at
// the same moment only one snapshot is kept and the other start finds it taken.

// The month key: the month without a leading zero followed by the four-digit year (April 2023 is
// 42023). The inventory key is the month before the date's month.
int ChaveInventario(const QDate& dataExecucao);
QString ChaveConsignacao(const QDate& dataEstacao);

// Copies every product whose tax code has a rate row not flagged "S" into Ite_Inventario under
// `ANO`: quantities and average cost to three decimals, prices as they are, costs and tax rates to
// three decimals with no value taken as 0. A product whose costs or rates do not fit the snapshot's
// columns (ten digits, three of them decimals) is recorded with its quantities and prices, 0 as
// final costs and no further values. Joins the caller's transaction.
void SP_INVENTARIO(const QSqlDatabase& db, int ANO, const QString& DSALTERACAO);

// The stock snapshot of `ANO`: false when it was already taken (here or by another workstation).
bool GeraInventario(const QSqlDatabase& db, int ANO);
// The consignment snapshot of `Ano`: false when there are no consignments or it was already taken.
bool GeraHistoricoConsignacao(const QSqlDatabase& db, const QString& Ano);

// One row typed on the inventory screen: the product's counted quantity and prices for the month,
// with the screen's change mark.
struct TItemInventarioManual {
    int cdProduto = 0;
    double vlCompra = 0;
    double vlPreco = 0;
    double vlCustoMedio = 0;
    double nrQtdContab = 0;
    QString dsAlteracao = QStringLiteral("S");
    // The month's row as the screen read it (lido) and showed it (mostrado) when the product was
    // typed, and whether the month had it then: the save writes what the user changed over that copy.
    struct Copia {
        bool noInventario = false;
        double lido[4] = {};     // vlCompra, vlPreco, vlCustoMedio, nrQtdContab
        double mostrado[4] = {};
    };
    std::optional<Copia> copia;
};

// The inventory screen's save, in one transaction: a product already in month `ANO` has its row
// updated; a product not yet in it gets a row and an event-log row ("Inserção do produto <código>
// no inventário de <mês>", the month as its "MM/yyyy" digits: "022026"). A row given twice ends with the later values. Every number is checked
// before the transaction (zv::Erro naming the field). The products are locked in code order first
// and a transaction the engine broke to end a deadlock runs again. Answers how many rows were inserted.
// A row with its copy writes only the values the user changed over it; it is refused
// (zv::db::CopiaVencida naming the product's row, nothing written) when the month's row it showed
// went, or another station changed one of those values since.
int GravaItensInventario(const QSqlDatabase& db, int ANO, const QList<TItemInventarioManual>& itens, int cdUsuario);
