#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// The store of the registries of one code and one description kept for persons: customer types
// (TpCliente), regions (Regiao), job positions (Cargo) and sectors (Setor), and of the schools
// (Escola) and school grades (SerieEscolar) of the school book lists. Each table has its own
// written-out statements; any other name is refused before any SQL runs. The operations take the
// connection of the caller's open transaction, so the row and the registry's event row commit or
// roll back together. Every value is bound.
class TDAOCodigoDescricao {
public:
    // Inserts the description under a new code, taken under the column's lock; answers the code.
    static qint64 inclui(const QSqlDatabase& db, const QString& tabela, const QString& descricao);
    // Changes the description of the code from `carregada`, the description as the screen loaded it,
    // to `descricao`, inside the caller's transaction: nothing written when it is the same; refused
    // with zv::db::CopiaVencida naming `registro`, nothing written, when the row went or another
    // station changed its description since the load.
    static void altera(const QSqlDatabase& db, const QString& tabela, const QVariant& codigo, const QString& carregada,
                       const QString& descricao, const QString& registro);
    // Deletes the row of the code; false when it was not there. A code still named elsewhere
    // (customers of a type or region, employees of a position or sector, school lists of a school or
    // grade: the schema's reference list) is refused with zv::db::RegistroEmUso, nothing deleted.
    static bool exclui(const QSqlDatabase& db, const QString& tabela, const QVariant& codigo);
    // The code a new row is offered (the largest plus one); the insert takes it again.
    static qint64 proximoCodigo(const QSqlDatabase& db, const QString& tabela);
};
