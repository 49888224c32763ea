#pragma once
#include <QStringList>

#include <functional>

class QSqlQueryModel;
class QTableView;
class QWidget;

// Pieces the registry screens built on TFrmMdCadastro share for their data page and list.

// A field's width for `caracteres` characters of its font.
int LarguraCaracteres(const QWidget* campo, int caracteres);
// After every listing of `modelo`, hides the grid's columns whose names `colunas` answers then
// (the screen may name them after it was built).
void OcultaColunasListadas(QSqlQueryModel* modelo, QTableView* grade, std::function<QStringList()> colunas);
