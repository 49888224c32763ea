#pragma once
#include "frame/store/ConsultaPreparada.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// The purchase quantity suggestion of the order screen's search list: the sales of four recent
// periods, the lost sales, the quantity on open service orders, their average and the suggested
// quantity. Widget-free; every value is bound.
namespace zv::compras {

// A period of sales, both days included, and its column heading.
struct Periodo {
    QDate de, ate;
    QString titulo;
};
// The four periods from the reference date backwards, newest first: weekly, the reference date and
// the six days before it, then three periods of eight days (to the 31st day back); monthly, the
// calendar months of the reference date and the three before it ("3 - 2026").
QList<Periodo> periodosGiro(const QDate& referencia, bool semanal);

// Net sales of the product in the period: sales less returns.
double vendasLiquidas(const QSqlDatabase& db, int cdProduto, const Periodo& p);
// The average lost quantity in the 120 days up to the issue date; 0 when none.
double mediaVendasPerdidas(const QSqlDatabase& db, int cdProduto, const QDate& emissao);
// The quantity of the product on open service orders.
double quantidadeOficina(const QSqlDatabase& db, int cdProduto);

// The average of the four periods, rounded to a whole number.
double mediaGiro(double p1, double p2, double p3, double p4);
// The suggested quantity: average - (stock + to arrive) + lost sales, capped at the maximum stock,
// never below zero.
double sugestaoCompra(double media, double estoque, double aChegar, double vendasPerdidas, double estoqueMaximo);

// The candidate products of the search list.
struct FiltroLista {
    enum Pesquisa { Grupo, Fabricante, Fornecedor, Descricao, Lista };
    Pesquisa pesquisa = Grupo;
    int codigo = 0;     // the chosen group, manufacturer or supplier; 0 with "(Todos)"
    QString descricao;  // the start of the name for Descricao
    bool abaixoMinimo = false;
    bool vendasPerdidas = false;
    bool refInterna = false;
    QDate hoje;         // the server date (lost sales of the last 90 days)
    int primeiraPrevenda = 0; // book list: the school-book pre-sales
    QDate inicioPrevendas;
    int grupoLivros = 19;
};
ConsultaPreparada consultaListaProdutos(const FiltroLista& f);

} // namespace zv::compras
