#pragma once
#include "frame/store/ConsultaPreparada.h"

#include <QString>
#include <QStringList>

// The branch list of the registry screen: persons of role "I" with their Filial and address rows,
// with every column the data page reads (the document, state registration and legal name of the
// branch's kind included).
namespace zv::cadastros::filiais {

enum class CampoFiltroFilial { Todos, Codigo, Nome };

// The captions of the filter combo, by CampoFiltroFilial.
QStringList itensFiltroFiliais();

// The statement with the typed text bound as a "begins with" pattern (the user's own "%" kept);
// names are compared case and accents ignored. "Todos" lists every branch by name; the code and
// name filters order by name too, so both engines list alike.
ConsultaPreparada consultaFiliais(int campoFiltro, const QString& texto);

} // namespace zv::cadastros::filiais
