#pragma once
#include "frame/store/ConsultaPreparada.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>

namespace zv::estoque {

// The choices of the product list with taxes.
struct FiltroListaProdutos {
    enum Imprimir { Todos, Vendidos, Comprados };
    enum Filtro { SemFiltro, Grupo, Fabricante, Fornecedor };
    enum Ordem { Codigo, Descricao, Aliquota, Margem };
    Imprimir imprimir = Vendidos;
    QDate de, ate;          // the period of Vendidos and Comprados, both days whole
    QString lancamento;     // a launch number (Comprados only); empty: any
    Filtro filtro = SemFiltro;
    int codigo = -1;        // of the chosen group, maker or supplier
    Ordem ordem = Codigo;
    QString tipoItem;       // two digits; empty: every item type
    bool somenteAtivos = true;
    bool servicos = false;  // also products whose tax code is not flagged "C"
    bool markupNegativo = false;
    bool precoCusto = true; // totals at stock times prices
};

// The names offered for a filter with their codes, by name: the groups, the makers (the suppliers
// whose dsFlag is "S") or every supplier; none without a filter.
QList<QPair<QString, int>> nomesFiltroListaProdutos(const QSqlDatabase& db, FiltroListaProdutos::Filtro filtro);

// The message that refuses the choices (a filter without its name chosen); empty when it can run.
QString confereFiltroListaProdutos(const FiltroListaProdutos& f);

// The rows of the list: the product's columns and "Qtd", the stock for every product or the
// quantity sold or bought in the period for the two period choices (then only the products moved
// in the period are listed). Every value bound.
ConsultaPreparada consultaListaProdutos(const FiltroListaProdutos& f);

// The title of the list.
QString tituloListaProdutos(const FiltroListaProdutos& f);

// The summary of the list: totals at cost, purchase and sale price, their difference and margin.
class ResumoListaProdutos {
public:
    explicit ResumoListaProdutos(const FiltroListaProdutos& f) : m_f(f) {}
    // One printed row: stock, period quantity ("Qtd"), sale price, final cost and purchase price.
    void soma(double estoque, double qtd, double preco, double custoFinal, double compra);
    zv::Currency custo() const { return m_custo; }
    zv::Currency compra() const { return m_compra; }
    zv::Currency venda() const { return m_venda; }
    zv::Currency diferenca() const { return m_venda - m_custo; }
    // difference / sale total x 100, and that less 38,02; both 0 unless the difference is above 0.
    double diferencaPercentual() const;
    double margemPercentual() const;

private:
    FiltroListaProdutos m_f;
    zv::Currency m_custo, m_compra, m_venda;
};

} // namespace zv::estoque
