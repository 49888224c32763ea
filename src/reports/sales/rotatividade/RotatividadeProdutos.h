#pragma once
#include "frame/store/ConsultaPreparada.h"
#include "frame/store/RegistrosLoja.h"
#include "platform/report/Dados.h"
#include "reports/sales/rotatividade/GradeMeses.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace zv::relvendas {

// The monthly product sales rotation: the products sold in the twelve months from the reference
// month, narrowed by group, manufacturer or the buyer's region.
enum class FiltroRotatividade { Nenhum, Grupo, Fabricante, GrupoFabricante, Regiao, RegiaoFabricante };

struct FiltroRotatividadeProdutos {
    FiltroRotatividade opcao = FiltroRotatividade::Nenhum;
    std::optional<int> codigo;     // the group or the region
    std::optional<int> fabricante;
    QDate referencia;
};

// The regions, by name.
QList<TCodigoNome> regioesRotatividade(const QSqlDatabase& db);

// The message of the first missing choice, empty when the filter can print.
QString validaRotatividadeProdutos(const FiltroRotatividadeProdutos& f);
// The products with a counted sale item in the period: cdProduto, nmProduto, nrqtdreal,
// dsUnidade, dsReferencia, qtd; by name.
ConsultaPreparada consultaProdutosRotatividade(const FiltroRotatividadeProdutos& f);
// The quantity of each product in each month of the period (cdProduto, ANO, MES, TOTAL): item
// rows without a cancellation mark, buyers with a customer record, in the region when one is chosen.
ConsultaPreparada consultaMesesProdutos(const FiltroRotatividadeProdutos& f);

// The report's rows: the product columns, the twelve cells M1 .. M12 as printed, TOTAL from the
// cells, and MAIOR and MENOR, the highlighted columns (1 to 12, 0 for none).
zv::rel::Dados linhasRotatividadeProdutos(const QSqlDatabase& db, const FiltroRotatividadeProdutos& f);

} // namespace zv::relvendas
