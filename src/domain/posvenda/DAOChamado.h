#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace zv::db {
class Transacao;
}

// One preventive visit of a maintenance contract: the customer, the technician (null when none)
// and the day.
struct TVisitaChamado {
    int cdPessoa = 0;
    QVariant cdTecnico;
    QDate data;
    QString contato;
};

// The store of the service calls (Chamado), the only writer of the table. Each write runs in the
// caller's open transaction.
class TDAOChamado {
public:
    // Each visit as an open preventive call ("Visita preventiva" at 8:00) under the next free code;
    // the contact keeps the column's 20 characters.
    static void InsereVisitas(zv::db::Transacao& t, const QList<TVisitaChamado>& visitas);
    // Closes every call dated up to `corte`.
    static void FechaAte(zv::db::Transacao& t, const QDate& corte);
};
