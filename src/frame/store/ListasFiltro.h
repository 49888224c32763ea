#pragma once
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <utility>

// The name-and-code lists the report screens' pickers offer, each one read through
// zv::db::nomesCodigos, in the order the screen shows it. A list keeps its own selection: a
// screen that lists, say, active suppliers only names that list.
namespace ListasFiltro {

using Itens = QList<std::pair<QString, int>>;

// Groups and subgroups by name; the subgroups of one group.
Itens grupos(const QSqlDatabase& db);
Itens subgrupos(const QSqlDatabase& db);
Itens subgruposDoGrupo(const QSqlDatabase& db, int grupo);

// Active suppliers flagged as manufacturers; active suppliers; every supplier (by name and code).
Itens fabricantesAtivos(const QSqlDatabase& db);
Itens fornecedoresAtivos(const QSqlDatabase& db);
Itens fornecedores(const QSqlDatabase& db);

// Active customers: all, wholesale ones, retail ones (not wholesale or unmarked).
Itens clientesAtivos(const QSqlDatabase& db);
Itens clientesAtacadoAtivos(const QSqlDatabase& db);
Itens clientesVarejoAtivos(const QSqlDatabase& db);

// Active employees (the sellers of the curves).
Itens vendedoresAtivos(const QSqlDatabase& db);
// Active employees who are users (persons of kind "U"), by name: the sellers of the credits, the
// lost sales and the requisitions.
Itens funcionariosUsuariosAtivos(const QSqlDatabase& db);
// Active users whose post is "Vendedor" (in any case), by their person name (the customers-by-route
// seller).
Itens vendedoresRota(const QSqlDatabase& db);

// Suppliers flagged as manufacturers, active or not.
Itens fabricantes(const QSqlDatabase& db);
// Persons of kind "F" registered as suppliers: flagged as manufacturers, or all of them.
Itens fabricantesPessoaF(const QSqlDatabase& db);
Itens fornecedoresPessoaF(const QSqlDatabase& db);

// Every person of kind "F", by name (the suppliers of the order items).
Itens pessoasFornecedor(const QSqlDatabase& db);

// Regions (routes) by name and code; by name only (the customers-by-route list).
Itens regioes(const QSqlDatabase& db);
Itens rotas(const QSqlDatabase& db);

// Card administrators (persons of kind "T").
Itens cartoes(const QSqlDatabase& db);
// Active users whose post is "VENDEDOR" (in any case), by their employee name.
Itens vendedoresDoCargo(const QSqlDatabase& db);

// Persons registered as users (sellers), active or not, by name.
Itens usuarios(const QSqlDatabase& db);

// Every person of one kind ("C" customers, "F" suppliers, "U" users ...), by name and code.
Itens pessoasDoTipo(const QSqlDatabase& db, const QString& ser);
// Persons a payment goes to: suppliers, users and the kinds "P" and "D"; customers and card
// administrators (kinds "C" and "T"); both by name and code.
Itens pessoasPagamento(const QSqlDatabase& db);
Itens clientesECartoes(const QSqlDatabase& db);
// Employees of active persons, by their employee name (the collectors).
Itens cobradores(const QSqlDatabase& db);

// Active products of the manufactured kinds; products with a formula that are assembled.
Itens produtosIndustrializaveis(const QSqlDatabase& db);
Itens produtosComFormula(const QSqlDatabase& db);

} // namespace ListasFiltro
