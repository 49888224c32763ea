#pragma once
#include "receivables/renegociacao/ReformulacaoParcelas.h"

#include <QSqlDatabase>
#include <QString>

namespace zv::receber {

// What the renegotiation commits: the person, the selected old instalments, the new schedule and
// the new document's header values.
struct PedidoReformulacao {
    ModoReformulacao modo = ModoReformulacao::Receber;
    int cdPessoa = 0;
    QList<LinhaSelecao> selecao;
    QList<LinhaNova> novas;
    zv::Currency total;      // the old balances: the new launch's value
    QDate emissao;           // DT_Emissao
    int cdCobranca = 0;
    QString observacoes;     // the whole memo
    QString dsUf;            // the store's state
    QDate dataCarta;         // the run date
};

// The letter number as the documents carry it: six digits with leading zeros (more when larger).
QString textoCarta(qint64 nrCarta);
// The new document's kind and type by mode: "B"/22 for receivables, "A"/25 for payables.
QString statusReformulacao(ModoReformulacao modo);
int tipoReformulacao(ModoReformulacao modo);

// Raised when the commit failed: `motivo` is what the user reads after "Motivo: " (empty when the
// failure has no reason to show). Nothing of the renegotiation was kept.
struct ErroReformulacao {
    QString motivo;
};

// The commit, in one transaction, in the stated lock order: first the claim of each old launch of
// the selection, in key order (TDAOLancto::reclamaCopia: its lock and a new stamp, so a copy of it
// loaded elsewhere is refused at its save; refused when it was cancelled or removed since the
// listing), then the letter number (the largest plus one under the column's lock), the old
// instalments recorded under it, each selected old instalment closed (something
// paid or discounted: value = paid + discount − increase, dated paid, note "Carta  " + number) or
// deleted (nothing paid), the old launches' instalment counts, the new launch and its instalments,
// and the event-log row. Only the selected instalments are touched, each only while its balance is
// still the one listed. Answers the letter number; throws ErroReformulacao.
qint64 gravaReformulacao(const QSqlDatabase& db, const PedidoReformulacao& p);

} // namespace zv::receber
