#pragma once
#include "frame/store/ConsultaPreparada.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The doctor and patient list of the registry screen, which its print repeats: persons of role
// "M" (doctor) or "X" (patient) with their natural-person and address rows.
namespace zv::cadastros {

// The list's filter fields, in the order of the screen's filter combo.
enum class CampoFiltroMedico { Todos, Nome, CRM, DataNascimento };

// The captions of the filter combo, by CampoFiltroMedico.
QStringList itensFiltroMedicos();

struct FiltroMedicos {
    int campo = int(CampoFiltroMedico::Nome); // an index of itensFiltroMedicos()
    QString texto;                            // the typed filter text, as typed
    QDate data1, data2;                       // the birth-date period (both days included)
    QString ordemClicada;                     // a list column the user ordered by (empty: the filter's order)
};

// The list's columns, in the statement's order.
QStringList colunasMedicos();

// The statement with its bound values. Name and CRM are bound LIKE patterns of at most 40
// characters (the text followed by "%"; the user's own "%" is kept), compared through zv_fold on
// both sides. The birth-date period takes whole days; a first date after the second lists nothing.
// A clicked column orders by its position in the list; a name that is not a list column is ignored.
ConsultaPreparada consultaMedicos(const FiltroMedicos& filtro);

} // namespace zv::cadastros
