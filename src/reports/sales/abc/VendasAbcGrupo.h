#pragma once
#include "frame/store/ConsultaPreparada.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace zv::relvendas {

// The grouped curve's filter as the screen hands it over.
struct FiltroCurvaAbcGrupo {
    // 0 manufacturer, 1 supplier, 2 group, 3 customer type, 4 customer, 5 salesman, 6 region,
    // 7 subgroup.
    int agrupamento = 0;
    // Filter codes (0 restricts nothing), as the filter mode places the three combos' codes.
    int cliente = 0, fornecedor = 0, vendedor = 0, fabricante = 0, grupo = 0, subgrupo = 0;
    QDate inicio, fim;
    bool semFinanceiro = true; // "Incluir Notas Fiscais sem financeiro"
};

// The items of "Agrupar por" and their column heads.
QStringList agrupamentosCurvaAbc();
QString cabecalhoAgrupamento(int agrupamento);
// "Agrupado por Fabricante, " …
QString textoAgrupamento(int agrupamento);

// Places the three combos' codes of a filter mode (0 customer/supplier/salesman,
// 1 customer/manufacturer/salesman, 2 manufacturer/group/subgroup) into the filter.
void aplicaModoFiltro(FiltroCurvaAbcGrupo& f, int modo, int primeiro, int segundo, int terceiro);

// The sales total (`Total`, `Qtd`), the returns total and the lines (`NOME`, `CODIGO`, `Total`,
// `Qtd`, by descending `Total`). Total, returns and lines share one text of joins and
// conditions, so the lines add up to the total.
ConsultaPreparada consultaTotalCurvaAbcGrupo(const FiltroCurvaAbcGrupo& f);
ConsultaPreparada consultaDevolucoesCurvaAbcGrupo(const FiltroCurvaAbcGrupo& f);
ConsultaPreparada consultaLinhasCurvaAbcGrupo(const FiltroCurvaAbcGrupo& f);

} // namespace zv::relvendas
