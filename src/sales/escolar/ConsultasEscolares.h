#pragma once
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>

// The reads of the school book lists' search dialog, values bound.
namespace zv::vendas::escolar {

// The exercise years that have lists, ascending.
QStringList anosListas(const QSqlDatabase& db);

// The lists with their school and grade (lists whose school or grade row is gone are left out):
// CdLista, Ano (the year), DsEscola, dsSerie, cdEscola, cdSerie; by year descending, school, grade.
// An empty `ano` takes every year; `porEscola` with a text keeps the schools whose name contains it
// (in any case, with or without accents).
QSqlQuery consultaListas(const QSqlDatabase& db, const QString& ano, bool porEscola, const QString& texto);

} // namespace zv::vendas::escolar
