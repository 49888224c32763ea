#pragma once
#include "frame/session/CasasDecimais.h"
#include "frame/store/ConsultaPreparada.h"
#include "platform/core/Currency.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace zv::estoque {

// The choices of the stock-count tab.
struct FiltroContagem {
    enum Agrupar { Grupo, Fabricante, TodosProdutos, Prateleira, FabricanteSubGrupo, Subgrupo, Fornecedor };
    enum Ordem { Codigo, Descricao, Referencia };
    enum Status { Todos, Ativo, Inativo };
    Agrupar agrupar = Grupo;
    Ordem ordem = Codigo;
    Status status = Todos;
    QString tipoItem = QStringLiteral("00"); // two digits; empty: every item type (all products only)
    int cdSubGrupo = -1;                      // the subgroup box's code; -1: none chosen
};

// One entry of the selection list: its text and the value a check takes from it (a code, or the
// shelf itself).
struct ItemContagem {
    QString texto;
    QString valor;
};
// The entries of the selection list for the grouping, order and status chosen.
QList<ItemContagem> itensContagem(const QSqlDatabase& db, const FiltroContagem& f);
// The subgroups as "name|code" texts, by name.
QStringList subGruposContagem(const QSqlDatabase& db);

// The count sheet of the checked values (codes, or shelves for Prateleira), any number of them:
// the values go into a temporary table of the connection, never into the SQL text. Rows ordered by
// the group band and the order chosen; the band's column is nmGrupo, nmPessoa or dsPrateleira
// (colunaGrupoContagem).
ConsultaPreparada consultaContagem(const QSqlDatabase& db, const FiltroContagem& f, const QStringList& valores);
QString colunaGrupoContagem(FiltroContagem::Agrupar a);
// The sheet's title ("Relatório de Contagem de Estoque", or the maker's with the subgroup box text).
QString tituloContagem(FiltroContagem::Agrupar a, const QString& textoSubGrupo);

// The total of the printed quantities: each one as the sheet prints it, with every decimal it has
// (zv::casas), so that the total is the sum of the printed figures.
class TotalContagem {
public:
    void soma(double quantidade) { m_total += zv::casas::arredondaQtd(quantidade); }
    double total() const { return zv::casas::arredondaQtd(m_total); }
    // The total as printed under the quantity column.
    QString texto() const { return zv::casas::formataQtd(m_total); }

private:
    double m_total = 0;
};

// The price table of one maker: active products by subgroup; retail and wholesale prices raised by
// `aumento` percent when it is not 0 (bound).
ConsultaPreparada consultaTabelaPreco(int cdFabricante, double aumento, FiltroContagem::Ordem ordem);
// The margin table of one maker: cost (purchase + freight + IPI), margins and prices.
ConsultaPreparada consultaTabelaMargens(int cdFabricante);
// The lots of a product with their summed quantity, by expiry; only those with stock left when
// `somentePositivos`.
ConsultaPreparada consultaLotesContagem(int cdProduto, bool somentePositivos);

} // namespace zv::estoque
