#pragma once
#include "frame/store/ConsultaPreparada.h"

#include <QString>
#include <QStringList>

// The employee list of the registry screen: one row per employee (a person of role "U" with a
// Funcionario row, an address and an existing position), with every column the data page reads.
// The employee list print lists from the same statement, so it prints exactly what the list shows.
namespace zv::cadastros {

// The list's filter fields, in the order of the screen's filter combo.
enum class CampoFiltroFuncionario { Todos, Codigo, Nome, Cargo };

// The captions of the filter combo, by CampoFiltroFuncionario.
QStringList itensFiltroFuncionarios();

struct FiltroFuncionarios {
    int campo = int(CampoFiltroFuncionario::Nome); // an index of itensFiltroFuncionarios()
    QString texto;                                 // the typed filter text, as typed
    int situacao = 0;                              // 0 all, 1 active, 2 inactive
};

// The list's columns, in the statement's order.
QStringList colunasFuncionarios();

// The statement with its bound values. "Código" keeps the codes beginning with the text, ordered
// by code; "Nome" and "Cargo" the names beginning with it (case and accents ignored), ordered by
// name; "Todos" every employee by name. The bound pattern is the text followed by "%" (a "%" the
// user types works as a wildcard), of which only the first 40 characters count.
ConsultaPreparada consultaFuncionarios(const FiltroFuncionarios& filtro);

} // namespace zv::cadastros
