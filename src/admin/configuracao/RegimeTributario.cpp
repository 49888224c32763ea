#include "configuracao/RegimeTributario.h"

// Placeholder bodies; the tax-regime work replaces them.
namespace zv::admin::regime {

int itemDaLetra(const QString&) { return 0; }
QString letraDoItem(int) { return QStringLiteral("N"); }
QString legendaDoItem(int) { return {}; }
void zeraEstoqueConsumo(const QSqlDatabase&) {}
QList<QChar> blocos(int, int) { return {}; }
QStringList aplicaTroca(const QSqlDatabase&, int, int, const QString&) { return {}; }
QString PegaRamoAtividade(const QSqlDatabase&) { return {}; }
void BloqueiaAlteracaoEstoque(const QSqlDatabase&) {}

} // namespace zv::admin::regime
