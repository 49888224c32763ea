#pragma once
#include "frame/store/ConsultaPreparada.h"

#include <QString>
#include <QStringList>

// The creditor list of the registry screen and the statement of its print: persons of role "D"
// with their Diversos row and an address row.
namespace zv::cadastros {

// The list's filter fields, in the order of the screen's filter combo.
enum class CampoFiltroCredor { Todos, Codigo, Nome, Endereco, Bairro, Telefone, Cnpj, Cpf };

// The captions of the filter combo, by CampoFiltroCredor.
QStringList itensFiltroCredores();

struct FiltroCredores {
    int campo = int(CampoFiltroCredor::Nome); // an index of itensFiltroCredores()
    QString texto;                            // the typed filter text, as typed
    int pessoa = 0;                           // 0 all, 1 natural persons, 2 legal persons
    int situacao = 0;                         // 0 all, 1 active, 2 inactive
    // The sort column: a list column name ("Credor" at start). It orders "Todos" always and every
    // other filter once `ordemClicada` is set (a column title was clicked).
    QString ordem = QStringLiteral("Credor");
    bool ordemClicada = false;
};

// The list's columns, in the statement's order (the natural-person kind adds Data_Nascimento).
QStringList colunasCredores(int pessoa);

// The list statement with its bound values. The typed text is a bound LIKE pattern of at most 40
// characters (the text followed by "%"; the user's own "%" is kept), text columns compared through
// zv_fold on both sides. The CNPJ and CPF filters join the legal or natural table and list both
// kinds; the phone filter gives one row per matching phone. The sort column reaches the statement
// only as one of the list's own columns; any other name orders by name.
ConsultaPreparada consultaCredores(const FiltroCredores& filtro);

// The print's statement: the same creditors in the same order, with the columns the supplier list
// report reads (cdPessoa, nmPessoa, nmLogradouro, dsBairro, dsCidade, dsUf, …).
ConsultaPreparada consultaRelatorioCredores(const FiltroCredores& filtro);

} // namespace zv::cadastros
