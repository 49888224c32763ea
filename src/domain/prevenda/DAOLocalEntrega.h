#pragma once
#include <QList>
#include <QSqlDatabase>
#include <QString>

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
    // Rewrites the description and the active flag; answers the rows changed.
    static int altera(const QSqlDatabase& db, const TLocalEntrega& local);
    static int exclui(const QSqlDatabase& db, int id);
    // The description of a place named by a sale item's text code; empty when none matches.
    static QString descricao(const QSqlDatabase& db, const QString& idTexto);
};
