#pragma once
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The store's tax regime and what a change of it rewrites in the product, fiscal-classification
// and customer registries, and the other save-time updates of the configuration form. No screen:
// the form asks the questions and calls these inside its save's transaction.
namespace zv::admin::regime {

// Items of the radio group "Regime Tributário": 0 "N" Lucro Presumido, 1 "S" Simples Nacional,
// 2 "R" Lucro Real, 3 "E" Simples Nac c/ Excesso de Rec Bruta. Another letter counts as item 0.
int itemDaLetra(const QString& letra);
QString letraDoItem(int item);
QString legendaDoItem(int item);

// Zeroes the stock of the products of use and consumption (item type "07"), in the caller's
// transaction when one is open.
void zeraEstoqueConsumo(const QSqlDatabase& db);

// The blocks ('A' … 'E') that a change from item v to item t runs, in order: A to Simples, B from
// Simples, C to Lucro Real, D to Lucro Presumido, E to Simples with excess. Empty when v == t or
// either item is not 0 to 3.
QList<QChar> blocos(int v, int t);

// Runs the blocks of a change from v to t and clears the customers' exemption flag, inside the
// caller's open transaction (it joins it and commits nothing itself; without one it runs in one
// of its own), one event row per block for the user. The ICMS codes keep their origin digit;
// every product's MVAST becomes 0. A failure raises and dooms the whole transaction. Answers the
// messages to show once the save has committed, in order; nothing is done when there are no blocks.
QStringList aplicaTroca(const QSqlDatabase& db, int v, int t, const QString& cdUsuario);

// The stored activity branch (campo_8).
QString PegaRamoAtividade(const QSqlDatabase& db);
// Turns the stock-edit permission of the product registry off (campo_10 = "N" on the
// configuration row).
void BloqueiaAlteracaoEstoque(const QSqlDatabase& db);

} // namespace zv::admin::regime
