#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace zv::receber {

// One old instalment gathered under a renegotiation letter (a row of Parc_Reformuladas).
struct ParcReformulada {
    int nrCarta = 0;
    QString dsLancamento;
    int cdPessoa = 0;
    QString dsDocumento;
    zv::Currency vlValor; // its open balance when the letter was made
    QDate dtVencimento;
    QDate dtEmissao;      // the old launch's issue date
    QDate dtCarta;
};

// A letter as the query screen lists it.
struct CartaReformulada {
    int nrCarta = 0;
    QDate dtCarta;
};

// The store of Parc_Reformuladas, its only writer. Every value is bound; the insert runs on the
// connection of the renegotiation's open transaction.
class TDAOParcReformuladas {
public:
    // Throws zv::db::ErroBanco; a second row of one letter with the same launch and document
    // collides with the table's key.
    static void insere(const QSqlDatabase& db, const ParcReformulada& p);
    // The rows of one letter by issue date (then launch and document), as the letter prints them.
    static QList<ParcReformulada> daCarta(const QSqlDatabase& db, int nrCarta);
    // The letters of a person dated within the period (both ends included), by number.
    static QList<CartaReformulada> cartasDaPessoa(const QSqlDatabase& db, int cdPessoa, const QDate& inicio,
                                                  const QDate& fim);
    // The person of a letter; none when no letter has that number.
    static std::optional<int> pessoaDaCarta(const QSqlDatabase& db, int nrCarta);
};

} // namespace zv::receber
