#pragma once
#include "platform/db/Consulta.h"

#include <QSqlRecord>
#include <QStringList>

namespace zv::teste {

// The columns of `colunas` that table `tabela` lacks, read from an empty SELECT so that the engine
// resolves the table's name as every statement does (a missing table throws).
inline QStringList colunasAusentes(const QSqlDatabase& db, const QString& tabela, const QStringList& colunas)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(tabela));
    q.executa();
    const QSqlRecord registro = q.registro();
    QStringList ausentes;
    for (const QString& coluna : colunas)
        if (registro.indexOf(coluna) < 0)
            ausentes << coluna;
    return ausentes;
}

} // namespace zv::teste
