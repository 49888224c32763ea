#pragma once
#include "frame/store/ConsultaPreparada.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/db/CopiaRegistro.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <optional>

// The sellers' goals without widgets: the look-up lists, the periods, the sales figures, the goals
// lists and the writes of table Meta. Every value is bound.
namespace zv::pagar {

// The kinds of goal, in the order of the screen's options.
enum class TipoMeta { Grupo = 0, Fabricante = 1, Geral = 2 };

// An entry of a look-up list: the code and the name shown.
struct ItemMeta {
    int codigo = 0;
    QString nome;
};

// First and last day, both included.
struct PeriodoMeta {
    QDate inicio;
    QDate fim;
};

// The text a general goal keeps in dsGeral and shows as its item.
QString textoGeral();

// Active persons of kind "U" employed as "Vendedor", by name.
QList<ItemMeta> vendedoresMeta(const QSqlDatabase& db);
// Every product group, by name.
QList<ItemMeta> gruposMeta(const QSqlDatabase& db);
// Active suppliers and manufacturers (kind "F" with a supplier row), by name.
QList<ItemMeta> fabricantesMeta(const QSqlDatabase& db);

// The base period of a goal registered on `hoje` for `meses` months: from the first day of the
// month `meses` months back to the last day of the previous month.
PeriodoMeta periodoBase(const QDate& hoje, int meses);
// The goal period: from the first day of the next month to the last day of the month `meses`
// months ahead.
PeriodoMeta periodoMeta(const QDate& hoje, int meses);
// The base period a stored goal was entered with, from its first day.
PeriodoMeta periodoBaseDaMeta(const QDate& inicioMeta, int meses);
// The previous calendar month.
PeriodoMeta mesAnterior(const QDate& hoje);

// Which sales a figure sums: quantity × unit price of the non-cancelled items of the sale kinds
// "E", "X", "F" of launches issued in the period. Without a seller every seller counts; without an
// item (or for a general goal) every product.
struct FiltroVendasMeta {
    std::optional<int> vendedor;
    TipoMeta tipo = TipoMeta::Geral;
    std::optional<int> item;
    PeriodoMeta periodo;
    // Leaves out launches that carry a linked launch (dsLancamento_1).
    bool semVinculados = false;
};
zv::Currency vendasMeta(const QSqlDatabase& db, const FiltroVendasMeta& filtro);

// The seller's sales of a goal's item inside the goal's period so far: one rule for the screen
// and the printed list (a manufacturer goal leaves out launches that carry a linked launch).
zv::Currency vendasDaMeta(const QSqlDatabase& db, int vendedor, TipoMeta tipo, std::optional<int> item,
                          const PeriodoMeta& periodo);

// The amount of a goal typed as a percentage over the base-period sales: base × p / 100 + base,
// to two decimals; 0 when the base is not positive.
zv::Currency valorPorPercentual(zv::Currency base, double percentual);

// Whether the sales reach the goal, both as printed with two decimals.
bool metaAtingida(zv::Currency vendas, zv::Currency meta);

// One goal as stored.
struct Meta {
    int cdMeta = 0;
    int cdFuncionario = 0;
    TipoMeta tipo = TipoMeta::Grupo;
    int item = 0; // group or manufacturer code; unused for a general goal
    PeriodoMeta periodo;
    int meses = 1;
    zv::Currency vlValor;
    zv::Currency vlVenda;
};

// A new goal would repeat one of the seller's: same first day, ending inside the new period,
// for the same item of the same kind (a general goal: any goal of the seller).
bool existeMetaIgual(const QSqlDatabase& db, const Meta& meta);

// Raised by incluiMetas when a goal repeats a stored one; nothing of the run is kept.
class MetaRepetida : public zv::Erro {
public:
    MetaRepetida();
};

// Inserts the goals in one transaction, checking each for a repeat first (the later ones see the
// earlier ones of the run). Answers the key of the last goal inserted.
int incluiMetas(const QSqlDatabase& db, const QList<Meta>& metas);
// The columns of a goal as its writes bind them (the kind's own item column, null in the others).
zv::db::Colunas colunasMeta(const Meta& meta);
// The same columns of a goal as a list row (consultaMetas) holds them.
zv::db::Colunas colunasDaLinhaMeta(const QSqlRecord& linha);
// How a refusal names a goal: "a meta 5".
QString registroMeta(int cdMeta);
// Saves a goal loaded earlier (`carregada`: its columns as listed and as the screen showed them):
// only the columns the user changed are written; refused (zv::db::CopiaVencida) when the goal went
// or another station changed one of them since.
void alteraMeta(const QSqlDatabase& db, const zv::db::CopiaCarregada& carregada, const Meta& meta);
// Deletes a goal; false when it was gone already.
bool excluiMeta(const QSqlDatabase& db, int cdMeta);

// The list page's filter.
struct FiltroListaMetas {
    std::optional<int> vendedor; // none: every seller
    QDate de;
    QDate ate;
    int tipo = 0; // 0 "Ambos", 1 "Por Grupo", 2 "Por Fabricante"
};
// Columns: Cod, Funcionario, Item, vlValor, dtInsercaoMeta, dtFinalizacaoMeta, cdGrupo,
// cdFabricante, vlTotPeriodo, vlVenda, cdFuncionario.
ConsultaPreparada consultaMetas(const FiltroListaMetas& filtro);

// The printed list's filter, in the order of the print page's options.
enum class FiltroRelMeta { Todas = 0, PorVendedor = 1, VendedorGrupo = 2, VendedorFabricante = 3 };
struct FiltroRelatorioMetas {
    FiltroRelMeta filtro = FiltroRelMeta::Todas;
    std::optional<int> vendedor; // none ("<<Todos>>"): every seller
    std::optional<int> item;     // the group or manufacturer of the last two filters
    QDate de;                    // first days from `de` to `ate`, both included
    QDate ate;
};
// The columns of consultaMetas, the seller's name as nmPessoa. The seller and item filters restrict every select
// they concern; the group and manufacturer filters list goals of their kind only.
ConsultaPreparada consultaRelatorioMetas(const FiltroRelatorioMetas& filtro);

// The kind of a listed goal: "GERAL" first, then a manufacturer code, then a group code.
TipoMeta tipoDaLinha(const QString& item, const QVariant& cdGrupo, const QVariant& cdFabricante);

} // namespace zv::pagar
