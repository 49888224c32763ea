#include "makerlink/chamadostecnicos/relatorios/RelatoriosChamado.h"

#include <QSqlDatabase>

namespace zv::chamadostecnicos {

QList<int> codigosTiposCliente(const QSqlDatabase&, const QStringList&) { return {}; }

bool imprimeFichaChamado(QWidget*, const QSqlDatabase&, const FiltroFichaChamado&) { return false; }
bool imprimeRelChamados(QWidget*, const QSqlDatabase&, const FiltroRelChamados&) { return false; }
bool imprimeNaoVisitados(QWidget*, const QSqlDatabase&, const FiltroNaoVisitados&) { return false; }
bool imprimeFichaChamadoEmail(QWidget*, const QSqlDatabase&, int) { return false; }
bool imprimeListagemEmail(QWidget*, const QSqlDatabase&, const FiltroListagemEmail&) { return false; }
bool imprimeListaChamados(QWidget*, const QSqlDatabase&, const FiltroListaChamados&) { return false; }

} // namespace zv::chamadostecnicos
