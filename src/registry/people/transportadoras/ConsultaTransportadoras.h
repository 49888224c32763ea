#pragma once
#include "frame/store/ConsultaPreparada.h"

#include <QString>
#include <QStringList>

// The carrier list of the registry screen and the statement of its print: persons of role "P"
// with their Transportadora and address rows, with every column the data page reads.
namespace zv::cadastros {

// The list's filter fields, in the order of the screen's filter combo.
enum class CampoFiltroTransportadora { Codigo, Nome, Endereco, Bairro, Telefone, Cnpj, Cpf };

// The captions of the filter combo, by CampoFiltroTransportadora.
QStringList itensFiltroTransportadoras();

struct FiltroTransportadoras {
    int campo = int(CampoFiltroTransportadora::Nome); // an index of itensFiltroTransportadoras()
    QString texto;                                    // the typed filter text, as typed
    int pessoa = 0;                                   // 0 all, 1 natural persons, 2 legal persons
    bool soAtivos = true;                             // "Só os ativos"
    QString ordemClicada;                             // a list column the user ordered by (empty: the filter's order)
};

// Whether the filter field searches a document (CNPJ or CPF): the statement then joins the
// document's own table and lists every kind.
bool filtroDocumento(int campo);

// The list's columns, in the statement's order.
QStringList colunasTransportadoras();

// The statement with its bound values. The typed text is a bound LIKE pattern of at most 40
// characters (the text followed by "%"; the user's own "%" is kept), compared through zv_fold on
// both sides for the text columns. The phone filter gives one row per matching phone. A clicked
// column orders by its position in the list; a name that is not a list column is ignored.
ConsultaPreparada consultaTransportadoras(const FiltroTransportadoras& filtro);

// The print's statement: code, name, street, district, city, state and kind of every carrier the
// kind filter and "Só os ativos" let through, with the document (CNPJ or CPF, column dsDocumento)
// and the second document (state registration or identity card, column dsDocumento2) of its kind,
// ordered by name (the filter text and the column order play no part).
ConsultaPreparada consultaRelatorioTransportadoras(int pessoa, bool soAtivos);

} // namespace zv::cadastros
