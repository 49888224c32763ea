#include "makerlink/chamadostecnicos/relatorios/RelatoriosChamado.h"

#include "makerlink/chamadostecnicos/relatorios/RelChamado.h"
#include "makerlink/chamadostecnicos/relatorios/RelChamadoBramvista.h"

#include "platform/db/Consulta.h"

#include <QSqlDatabase>

namespace zv::chamadostecnicos {

namespace {

// Builds report form R over the filter, lays it out and opens its preview over `pai`; the form
// itself is freed here, the preview keeps the laid-out pages.
template <class R, class F>
bool previaChamados(QWidget* pai, const QSqlDatabase& db, const F& filtro)
{
    R rel(db, filtro);
    return rel.QRMdRel.visualizaSemBloquear(pai);
}

} // namespace

bool imprimeFichaChamado(QWidget* pai, const QSqlDatabase& db, const FiltroFichaChamado& filtro)
{
    return previaChamados<TFrmRelChamado>(pai, db, filtro);
}

bool imprimeRelChamados(QWidget* pai, const QSqlDatabase& db, const FiltroRelChamados& filtro)
{
    return previaChamados<TFrmRelConsChamado>(pai, db, filtro);
}

bool imprimeNaoVisitados(QWidget* pai, const QSqlDatabase& db, const FiltroNaoVisitados& filtro)
{
    return previaChamados<TFrmRelChamadoN>(pai, db, filtro);
}

bool imprimeFichaChamadoEmail(QWidget* pai, const QSqlDatabase& db, int cdChamado)
{
    return previaChamados<TFrmRelChamadoBramvista>(pai, db, cdChamado);
}

bool imprimeListagemEmail(QWidget* pai, const QSqlDatabase& db, const FiltroListagemEmail& filtro)
{
    return previaChamados<TFrmRelConsChamadoBramvista>(pai, db, filtro);
}

bool imprimeListaChamados(QWidget* pai, const QSqlDatabase& db, const FiltroListaChamados& filtro)
{
    return previaChamados<TFrmrelListaChamadoBramvista>(pai, db, filtro);
}

} // namespace zv::chamadostecnicos
