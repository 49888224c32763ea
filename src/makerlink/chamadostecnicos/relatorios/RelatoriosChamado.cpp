#include "makerlink/chamadostecnicos/relatorios/RelatoriosChamado.h"

#include "makerlink/chamadostecnicos/relatorios/RelChamado.h"
#include "makerlink/chamadostecnicos/relatorios/RelChamadoBramvista.h"

#include <QSqlDatabase>

namespace zv::chamadostecnicos {

namespace {

// Lays the report out and opens its preview over `pai`; the report form itself is freed here,
// the preview keeps the laid-out pages.
bool previaChamados(TFrmMdRel& rel, QWidget* pai) { return rel.QRMdRel.visualizaSemBloquear(pai); }

} // namespace

bool imprimeFichaChamado(QWidget* pai, const QSqlDatabase& db, const FiltroFichaChamado& filtro)
{
    TFrmRelChamado rel(db, filtro);
    return previaChamados(rel, pai);
}

bool imprimeRelChamados(QWidget* pai, const QSqlDatabase& db, const FiltroRelChamados& filtro)
{
    TFrmRelConsChamado rel(db, filtro);
    return previaChamados(rel, pai);
}

bool imprimeNaoVisitados(QWidget* pai, const QSqlDatabase& db, const FiltroNaoVisitados& filtro)
{
    TFrmRelChamadoN rel(db, filtro);
    return previaChamados(rel, pai);
}

bool imprimeFichaChamadoEmail(QWidget* pai, const QSqlDatabase& db, int cdChamado)
{
    TFrmRelChamadoBramvista rel(db, cdChamado);
    return previaChamados(rel, pai);
}

bool imprimeListagemEmail(QWidget* pai, const QSqlDatabase& db, const FiltroListagemEmail& filtro)
{
    TFrmRelConsChamadoBramvista rel(db, filtro);
    return previaChamados(rel, pai);
}

bool imprimeListaChamados(QWidget* pai, const QSqlDatabase& db, const FiltroListaChamados& filtro)
{
    TFrmrelListaChamadoBramvista rel(db, filtro);
    return previaChamados(rel, pai);
}

} // namespace zv::chamadostecnicos
