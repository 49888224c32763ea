#pragma once
#include "frame/store/ConsultaPreparada.h"

#include <QDate>
#include <QSqlDatabase>

namespace zv::estoque {

// The choices of the purchase analysis screen.
struct FiltroAnaliseCompra {
    enum Filtro { Nenhum, PorGrupo, PorFabricante, GrupoEFabricante, PorFornecedor };
    enum Ordem { Referencia, Descricao, Reposicao };
    enum Agrupamento { NaoAgrupar, Fornecedor, Fabricante };
    Filtro filtro = Nenhum;
    int cdGrupo = -1;
    int cdPessoa = -1; // the maker or, for PorFornecedor, the supplier
    bool abaixoMaximo = true;
    bool abaixoMinimo = false;
    Ordem ordem = Referencia;
    Agrupamento agrupamento = NaoAgrupar;
};

// The message that refuses the filter (a group or person it needs is not chosen); empty when the
// analysis can run.
QString confereFiltroAnaliseCompra(const FiltroAnaliseCompra& f);

// The analysis of every active product whose tax code has the flag "C" and that the filter keeps:
// stock, minimum and maximum, quantity still to arrive on purchase orders and its cost, quantity on
// open service orders, customer returns and the last purchase, the sales of the month of `hoje`
// and of the three months before ("Mês1" to "Mês4") and the suggested replenishment. Twenty
// columns in the order the report and the spreadsheet show them; the sales window and the months
// count from `hoje` (the server's date).
ConsultaPreparada consultaAnaliseCompra(const FiltroAnaliseCompra& f, const QDate& hoje);

// The heads of the four month columns: the month of `hoje` and the three before it, "yyyy/mm".
QStringList mesesAnaliseCompra(const QDate& hoje);

} // namespace zv::estoque
