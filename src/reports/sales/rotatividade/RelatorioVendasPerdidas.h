#pragma once
#include "frame/store/ConsultaPreparada.h"
#include "frame/store/RegistrosLoja.h"
#include "platform/report/Dados.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace zv::relvendas {

// The lost-sales report: the lost sales of a period, one line each, with the product's price, its
// stock now and what came in during the period; narrowed by group, manufacturer or supplier and
// by the stock against its maximum or minimum, optionally grouped by seller.
enum class FiltroPerdidas { Nenhum, Grupo, Fabricante, Fornecedor };
enum class OrdemPerdidas { Descricao, Codigo, Referencia, Lancamento };

struct FiltroRelVendasPerdidas {
    FiltroPerdidas tipo = FiltroPerdidas::Nenhum;
    std::optional<int> codigo;
    bool atacado = false;      // the wholesale price in place of the retail one
    OrdemPerdidas ordem = OrdemPerdidas::Descricao;
    bool porVendedor = false;
    bool ateMaxima = false;    // stock at or below the maximum quantity
    bool ateMinima = false;    // stock at or below the minimum quantity
    QDate inicio, fim;
};

// The names and codes offered for a kind of filter (none for "Nenhum").
QList<TCodigoNome> listaVendasPerdidas(const QSqlDatabase& db, FiltroPerdidas tipo);
// The message when a filter is chosen without its code, else empty.
QString validaRelVendasPerdidas(const FiltroRelVendasPerdidas& f);

// The lost sales: Nmproduto, cdProduto, dsReferencia, nrQtdReal, data, Sequencial, Justificativa,
// PESSOA (seller name), CODIGO (seller code), QTD, Preco, PrecoAtacado, in the chosen order (by
// seller first when grouped).
ConsultaPreparada consultaRelVendasPerdidas(const FiltroRelVendasPerdidas& f);
// What each product of the period's lost sales received in the period (cdProduto, QTD): items
// without a cancellation mark of live entry and return launches ('C', 'G', 'D') by their
// effective date.
ConsultaPreparada consultaEntradasVendasPerdidas(const FiltroRelVendasPerdidas& f);

// The report's rows: the query's columns, VALOR (the chosen price), TOTAL (VALOR × QTD), ENTRADAS
// and DESTAQUE (true when the stock now covers the quantity asked).
zv::rel::Dados linhasRelVendasPerdidas(const QSqlDatabase& db, const FiltroRelVendasPerdidas& f);

// The filter line: `rotulo` and the chosen name, then the stock conditions ticked.
QString linhaFiltroVendasPerdidas(const QString& rotulo, const QString& nome, const FiltroRelVendasPerdidas& f);

} // namespace zv::relvendas
