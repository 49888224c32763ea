#pragma once
#include "platform/db/CopiaRegistro.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// A delivery place: how sold goods reach the customer (IteLcto.id_Entrega and IteOrcamento.ID_Entrega
// hold its id as text).
struct TLocalEntrega {
    int id = 0;
    QString descricao; // up to 40 characters
    bool ativo = true;
};

// The one writer of LocalEntrega. Writes run on the connection of the caller's open transaction;
// every value is bound. A description past 40 characters is refused, never cut.
class TDAOLocalEntrega {
public:
    // Every place ordered by description.
    static QList<TLocalEntrega> lista(const QSqlDatabase& db);
    // The code a new place would take now (largest id plus one, 1 on an empty table).
    static int proximoCodigo(const QSqlDatabase& db);
    // Inserts a new active place under the largest id plus one, taken under the table's key lock so
    // two workstations never take one code; answers the code.
    static int insere(const QSqlDatabase& db, const QString& descricao);
    // The columns a change writes (description and active flag), as bound.
    static zv::db::Colunas colunas(const TLocalEntrega& local);
    // The change of a place loaded earlier (`lido`) to what the user left (`novo`), inside the caller's
    // transaction: only the columns the user changed are written; refused (zv::db::CopiaVencida naming
    // `registro`, nothing written) when the place went or another station changed one of them since.
    static QStringList alteraCopia(const QSqlDatabase& db, const TLocalEntrega& lido, const TLocalEntrega& novo,
                                   const QString& registro);
    static int exclui(const QSqlDatabase& db, int id);
    // The description of a place named by a sale item's text code; empty when none matches.
    static QString descricao(const QSqlDatabase& db, const QString& idTexto);
};
