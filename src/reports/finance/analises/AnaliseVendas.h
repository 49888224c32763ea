#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <optional>
#include <utility>

namespace zv::relfinanceiro {

// Whose data the twelve-month sales and returns analysis shows.
enum class PessoaDaAnalise { Cliente, Vendedor, Fornecedor, Fabricante };

// The persons of a kind for the choice list, name and code, by name and then code (two of one
// name keep their own code): customers; salesmen (staff of job "Vendedor"); suppliers (flag
// empty); manufacturers (flag "S", the name upper-cased).
QList<std::pair<QString, int>> pessoasDaAnalise(const QSqlDatabase& db, PessoaDaAnalise tipo);

// The salesmen whose returns the customer view leaves out: the workstation setting
// [GRAFICOS] VendedoresForaDevolucoes, codes separated by "," or ";" (empty: none left out).
QList<int> vendedoresForaDasDevolucoes();

struct OpcoesAnaliseVendas {
    PessoaDaAnalise tipo = PessoaDaAnalise::Cliente;
    std::optional<int> pessoa;   // nobody chosen: everybody
    QDate referencia;            // its month is the last of the twelve
    QList<int> vendedoresFora;   // see vendedoresForaDasDevolucoes
};

// One line of the chart: per month (oldest first) the value, rounded to two decimals, and the
// quantity; `linhas` the months the query returned.
struct LinhaMensal {
    QVector<zv::Currency> valores;
    QVector<double> quantidades;
    int linhas = 0;
    double ponto(int mes, bool quantidade) const
    {
        return quantidade ? quantidades.value(mes) : valores.value(mes).paraDouble();
    }
};

// The three lines, 0 "Vendas", 1 "Garantias", 2 "Devoluções", over the twelve whole months that end
// with the reference's month. Sales count sale documents ("E", "F", "X") live or cancelled with
// "G", items not cancelled; the customer and salesman views count returns "G" in line 1 and
// returns and warranties "G", "Q", "K" in line 2; the supplier and manufacturer views count the
// sales of the products they supply or make and, in line 2, the warranties sent out ("K"); their
// line 1 stays at zero.
LinhaMensal linhaAnaliseVendas(const QSqlDatabase& db, const OpcoesAnaliseVendas& o, int linha);

} // namespace zv::relfinanceiro
