#pragma once
#include "frame/store/ConsultaPreparada.h"
#include "frame/store/RegistrosLoja.h"
#include "platform/report/Dados.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace zv::relvendas {

// The regional rotation: region by region, every active customer with a counted sale and the
// gross value of the items bought in each of twelve calendar months, narrowed to one region and to
// one product group, manufacturer or customer type.
enum class FiltroRegional { Grupo, Fabricante, TipoCliente };

struct FiltroRotatividadeRegional {
    FiltroRegional opcao = FiltroRegional::Grupo;
    // The listed group, manufacturer or type chosen; none (every one) for "<<TODOS>>", an empty
    // box or a typed name that is not listed, in the list and the month figures alike.
    std::optional<int> codigo;
    std::optional<int> regiao;
    QDate referencia;
};

// The names and codes the first list offers for an option.
QList<TCodigoNome> listaRegional(const QSqlDatabase& db, FiltroRegional o);
// The caption of that list ("Grupo", "Fabricante", "Tipo de Cliente").
QString rotuloRegional(FiltroRegional o);

// Active customers with a counted sale at any date: dsRegiao, cdPessoa, nmpessoa, by region and
// name.
ConsultaPreparada consultaClientesRegional(const FiltroRotatividadeRegional& f);
// Each customer's gross item value per calendar month of the twelve (cdPessoa, ANO, MES, TOTAL):
// items without a cancellation mark, of grouped products, customers with a region.
ConsultaPreparada consultaMesesRegional(const FiltroRotatividadeRegional& f);

// dsRegiao, cdPessoa, nmpessoa and the grid's cells (colunasCelulas()).
zv::rel::Dados linhasRotatividadeRegional(const QSqlDatabase& db, const FiltroRotatividadeRegional& f);
// The twelve column totals as printed: the sum of the printed cells in the shortest form ("12,75",
// "100").
QStringList totaisRegional(const zv::rel::Dados& linhas);

} // namespace zv::relvendas
