#pragma once
#include "makerlink/chamadostecnicos/relatorios/FiltrosChamado.h"

#include <QStringList>

class QSqlDatabase;
class QWidget;

// The printed reports of the two service-call registers. The registers' print pages fill one of
// the filters (FiltrosChamado.h) and call the report's imprime… function, which reads the calls
// with bound values, lays the report out on the report engine and opens its preview over `pai`
// without blocking it (the preview is owned by `pai` and frees itself when closed). Each answers
// false when there is nothing to show. The report forms themselves (RelChamado.h,
// RelChamadoBramvista.h) lay out without being shown (QRMdRel.monta()).
namespace zv::chamadostecnicos {

// Plain register: the call sheet, the call list by option, the customers not visited.
bool imprimeFichaChamado(QWidget* pai, const QSqlDatabase& db, const FiltroFichaChamado& filtro);
bool imprimeRelChamados(QWidget* pai, const QSqlDatabase& db, const FiltroRelChamados& filtro);
bool imprimeNaoVisitados(QWidget* pai, const QSqlDatabase& db, const FiltroNaoVisitados& filtro);

// Register with e-mail: the call sheet of call `cdChamado` (first telephone only), the call
// listing of the print page, the printout of the list page.
bool imprimeFichaChamadoEmail(QWidget* pai, const QSqlDatabase& db, int cdChamado);
bool imprimeListagemEmail(QWidget* pai, const QSqlDatabase& db, const FiltroListagemEmail& filtro);
bool imprimeListaChamados(QWidget* pai, const QSqlDatabase& db, const FiltroListaChamados& filtro);

} // namespace zv::chamadostecnicos
