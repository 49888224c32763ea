#pragma once
#include <QSqlRecord>
#include <QString>
#include <QVariant>

class QSqlDatabase;

// The store's configuration row: of the Configuracao rows, the one with the smallest key. Every
// reader of the settings (the login copy, the store settings, the shared look-ups) goes through
// here, so all of them see the same row.

// The statement that reads the given columns (fixed names written in code, never input) of that
// row; usable as a sub-query.
QString SqlConfiguracao(const QString& colunas = QStringLiteral("*"));
// The row with the given columns; an empty record when the table has no row.
QSqlRecord LeConfiguracao(const QSqlDatabase& db, const QString& colunas = QStringLiteral("*"));
// One column of the row; a null value when the table has no row.
QVariant LeValorConfiguracao(const QSqlDatabase& db, const QString& coluna);

// The decimals of prices and of quantities that a store without the setting (a new database, or a
// row from before it existed: NULL) works with; the configuration screen keeps them within 2..10
// and 2..4.
constexpr int CasasPrecoPadrao = 2;
constexpr int CasasQtdPadrao = 2;
