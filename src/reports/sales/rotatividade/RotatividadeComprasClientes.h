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

// The monthly customer purchase rotation: every customer who bought in the twelve months from the
// reference date, narrowed by customer type, region, salesman, customer or manufacturer (with a
// group or a salesman).
enum class FiltroClientes { Nenhum, TipoCliente, Regiao, Vendedor, Cliente, Fabricante, FabricanteGrupo, FabricanteVendedor };

struct FiltroRotatividadeClientes {
    FiltroClientes opcao = FiltroClientes::Nenhum;
    std::optional<int> codigo;  // the first list's choice
    std::optional<int> segundo; // the group or the salesman of the manufacturer's options
    QDate referencia;
};

// The caption of each list of an option ("Nenhum" for an unused first list, empty for an unused
// second one).
QString rotuloPrimeiraLista(FiltroClientes o);
QString rotuloSegundaLista(FiltroClientes o);
// The names and codes of each list of an option (empty when the option has none).
QList<TCodigoNome> primeiraListaClientes(const QSqlDatabase& db, FiltroClientes o);
QList<TCodigoNome> segundaListaClientes(const QSqlDatabase& db, FiltroClientes o);

// The message of the first missing choice, empty when the filter can print.
QString validaRotatividadeClientes(const FiltroRotatividadeClientes& f);

// The print's title; `codigo` and `nome` are the first choice's code and name as shown, `segundo`
// the second choice's code.
QString tituloRotatividadeClientes(FiltroClientes o, const QString& codigo, const QString& nome, const QString& segundo);

// The period: from the reference date itself to before the first day of the month after the
// twelfth, so the last column holds its whole month.
QDate inicioRotatividadeClientes(const FiltroRotatividadeClientes& f);
QDate fimRotatividadeClientes(const FiltroRotatividadeClientes& f);

// The persons with a counted launch in the period: cdPessoa, nmPessoa, by name.
ConsultaPreparada consultaClientesRotatividade(const FiltroRotatividadeClientes& f);
// Each customer's purchases per month (cdPessoa, ANO, MES, TOTAL) of launches with a customer
// record: without a filter the items' value (quantity × unit price of the grouped products); by
// type, region, salesman or customer the launch's value plus surcharge minus discount; by
// manufacturer the items of the groups the manufacturer's items belong to.
ConsultaPreparada consultaMesesClientes(const FiltroRotatividadeClientes& f);

struct LinhasRotatividadeClientes {
    // cdPessoa, nmPessoa and the grid's cells (colunasCelulas()).
    zv::rel::Dados dados;
    // The column totals of the listed customers, unrounded.
    ValoresMeses totais{};
};
LinhasRotatividadeClientes linhasRotatividadeClientes(const QSqlDatabase& db, const FiltroRotatividadeClientes& f);

} // namespace zv::relvendas
