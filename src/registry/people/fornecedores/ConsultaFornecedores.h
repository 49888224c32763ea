#pragma once
#include "frame/store/ConsultaPreparada.h"

#include <QString>
#include <QStringList>

// The supplier list of the registry screen and the statement of its print: suppliers and makers
// (persons of role "F" with their Fornecedor row) that have an address row, with every column the
// data page reads.
namespace zv::cadastros {

// The list's filter fields, in the order of the screen's filter combo.
enum class CampoFiltroFornecedor { Todos, Codigo, Nome, Endereco, Bairro, Telefone, Cnpj, Cpf };

// The captions of the filter combo, by CampoFiltroFornecedor.
QStringList itensFiltroFornecedores();

struct FiltroFornecedores {
    int campo = int(CampoFiltroFornecedor::Nome); // an index of itensFiltroFornecedores()
    QString texto;                                // the typed filter text, as typed
    int pessoa = 0;                               // 0 all, 1 natural persons, 2 legal persons
    int tipo = 0;                                 // 0 all, 1 suppliers only, 2 makers only
    int situacao = 0;                             // 0 all, 1 active, 2 inactive
    QString ordemClicada;                         // a list column the user ordered by (empty: the filter's order)
};

// The list's columns, in the statement's order (the natural-person kind adds Data_Nascimento).
QStringList colunasFornecedores(int pessoa);

// The statement with its bound values. The typed text is a bound LIKE pattern of at most 40
// characters (the text followed by "%"; the user's own "%" is kept), compared through zv_fold on
// both sides for the text columns. The CNPJ and CPF filters join the legal or natural table
// themselves and list both kinds. The phone filter gives one row per matching phone. A clicked
// column orders by its position in the list; a name that is not a list column is ignored.
ConsultaPreparada consultaFornecedores(const FiltroFornecedores& filtro);

// The print's statement: code, name, street, district, city and state of every supplier the three
// radio filters let through, ordered by name (case and accents ignored; the filter text and
// column order play no part).
ConsultaPreparada consultaRelatorioFornecedores(int pessoa, int tipo, int situacao);

} // namespace zv::cadastros
