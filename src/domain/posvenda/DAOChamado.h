#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QTime>
#include <QVariant>
#include <optional>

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

// One material used in a call (IteChamado): a product at most once per call.
struct TItemChamado {
    int cdProduto = 0;
    double nrQtd = 0;
    zv::Currency vlUnitario;   // the product's retail price when the material was added
    QChar dsTipo = QLatin1Char('C'); // "C" consumption, "V" sale
    QString nmProduto;         // read with the item, never written

    bool operator==(const TItemChamado& o) const
    {
        return cdProduto == o.cdProduto && nrQtd == o.nrQtd && vlUnitario == o.vlUnitario && dsTipo == o.dsTipo;
    }
};

// One service call (Chamado) with its materials.
struct TLinhaChamado {
    int cdChamado = 0;
    QDate dtData;
    QString hrmarcada;         // scheduled time as the store keeps it ("8:00:00", see textoHora)
    QString dsTipo = QStringLiteral("C"); // "C" corrective, "P" preventive, "G" warranty, "R" remote
    QString dsStatus = QStringLiteral("A"); // "A" open, "F" closed, "C" cancelled
    int cdPessoa = 0;          // the customer
    int cdPessoa_1 = 0;        // the technician
    QString dsContato;         // the requester, at most 20 characters
    QString dsCausa;           // requested service
    QString solucao;
    QDate dtChegada;           // invalid: none
    QTime hrChegada;           // invalid: none
    QDate dtSaida;
    QTime hrSaida;
    // The closing time, kept only by the register with e-mail: not written when absent.
    std::optional<QString> hrEncerramento;
    QList<TItemChamado> itens;
};

// What a settle writes: status "F", the solution, the arrival and departure dates only when given,
// both times, the closing time only when given, and the materials.
struct TBaixaChamado {
    int cdChamado = 0;
    QString dsCausa;           // the requested service, as the settle leaves it
    QString solucao;
    QDate dtChegada;           // invalid: the stored date is kept
    QTime hrChegada;
    QDate dtSaida;             // invalid: the stored date is kept
    QTime hrSaida;
    std::optional<QString> hrEncerramento;
    QList<TItemChamado> itens;
};

// A stored call that takes the technician's date and scheduled time.
struct TConflitoChamado {
    int cdChamado = 0;
    QDate dtData;
    QString hrmarcada;
    QString nmCliente;
};

// The store of the service calls (Chamado) and their materials (IteChamado), the only writer of
// both tables. Each write runs in the caller's open transaction.
class TDAOChamado {
public:
    // Each visit as an open preventive call ("Visita preventiva" at 8:00) under the next free code;
    // the contact keeps the column's 20 characters.
    static void InsereVisitas(zv::db::Transacao& t, const QList<TVisitaChamado>& visitas);
    // Closes every call dated up to `corte`.
    static void FechaAte(zv::db::Transacao& t, const QDate& corte);

    // A time as the calls keep it, hours without a leading zero: "8:00:00", "0:00:00" (midnight,
    // which never clashes).
    static QString textoHora(const QTime& hora);

    // The checks a write makes before it touches a row: customer and technician given, known
    // letters, requester within 20 characters and times within 8 (refused, not cut), each product
    // once, quantities above zero and unit values not negative, finite and in range. zv::Erro names
    // the field.
    static void verificaValores(const TLinhaChamado& c);
    static void verificaItens(const QList<TItemChamado>& itens);

    // Inserts the call and its materials under the next number (zv::db::proximaChave, taken inside
    // the transaction, so two workstations saving at once take two numbers) and answers it.
    static int insere(zv::db::Transacao& t, const TLinhaChamado& c);
    // Saves a call a register loaded earlier: `lido` as read, `mostrado` as the register showed it
    // (what it would save unchanged), `c` as the user left it. Only the columns the user changed are
    // written (empty dates as null; the closing time only when given), and of the materials only
    // those he added, removed or changed: what another station did to the others stays. Refused
    // (zv::db::CopiaVencida) when the call went, or another station changed one of those columns or
    // materials since the load; nothing is written then.
    static void altera(zv::db::Transacao& t, const TLinhaChamado& lido, const TLinhaChamado& mostrado, const TLinhaChamado& c);
    // Settles a call loaded earlier (TBaixaChamado over the call as shown), as altera writes it; the
    // call is claimed first: only while it is still open as it was loaded, so a call another station
    // closed or cancelled meanwhile is refused.
    static void baixa(zv::db::Transacao& t, const TLinhaChamado& lido, const TLinhaChamado& mostrado, const TBaixaChamado& b);
    // Deletes the call and its materials; answers the calls deleted (0: it was gone already).
    static int exclui(zv::db::Transacao& t, int cdChamado);
    // How a refusal names the call: "o chamado 12".
    static QString registro(int cdChamado);

    // The call with its materials by product code, or none.
    static std::optional<TLinhaChamado> carrega(const QSqlDatabase& db, int cdChamado);
    static QList<TItemChamado> itens(const QSqlDatabase& db, int cdChamado);
    // A call of the technician on that date at that scheduled time (any status), unless the time is
    // midnight ("0:00:00"); none when the slot is free.
    static std::optional<TConflitoChamado> conflito(const QSqlDatabase& db, int cdTecnico, const QDate& data,
                                                    const QString& hrmarcada);
    // The number a new call is shown (largest plus one, 1 on an empty table); the insert takes its own.
    static int proximoNumero(const QSqlDatabase& db);
};
