#pragma once
#include "frame/store/ConsultaPreparada.h"

#include <QString>
#include <QStringList>

// The professional list of the registry screen and of its print: persons of role "V" WITH a
// Profissional row (agreements share the role letter and have none), their address and the row of
// their kind, natural and legal persons in one list.
namespace zv::cadastros::profissionais {

// The list's filter fields, in the order of the screen's filter combo.
enum class CampoFiltro { Todos, Codigo, Nome, Nascimento, Endereco, Bairro, Cnpj, Cpf, Cidade, Apelido, SiglaEstado };

// The captions of the filter combo, by CampoFiltro.
QStringList itensFiltro();

struct Filtro {
    int campo = int(CampoFiltro::Nome); // an index of itensFiltro()
    QString texto;                      // the typed text, as typed ("begins with"; the user's "%" kept)
    int pessoa = 0;                     // 0 all, 1 natural persons, 2 legal persons
    int situacao = 0;                   // 0 all, 1 active, 2 inactive
    QString ordemClicada;               // a list column the user ordered by (empty: the filter's order)
};

// The list's columns, in the statement's order.
QStringList colunas();

// The statement with its bound values. "CNPJ" lists legal persons only and "CPF" natural persons
// only; "Data de Nascimento" and "Apelido" add no condition. Texts are compared case and accents
// ignored. A clicked column orders by its position in the list; a name that is not a list column
// is ignored.
ConsultaPreparada consulta(const Filtro& filtro);

} // namespace zv::cadastros::profissionais
