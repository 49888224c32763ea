#pragma once
#include "platform/core/Currency.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

// The writes of the cancellation over the tables this library owns: the items of a supplier
// return, rental contracts, photo envelopes, the store card's statements and the record of a
// cancellation sent to the authority. Each joins the caller's transaction (or commits alone when
// none is open); every value is bound.
namespace zv::posvenda {

class TDAOPosVendaCancelamento {
public:
    static int excluiItensDevolucao(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa);
    static bool existeContrato(const QSqlDatabase& db, int nrContrato, int cdCliente);
    static int excluiContrato(const QSqlDatabase& db, int nrContrato);
    static bool existeEnvelope(const QSqlDatabase& db, const QString& nrEnvelope);
    static int excluiDadosEnvelope(const QSqlDatabase& db, const QString& nrEnvelope);
    static int situacaoEnvelope(const QSqlDatabase& db, const QString& nrEnvelope, const QString& dsStatus);
    // The store card's statement of a slip number is open again (no payment date, nothing paid).
    static int reabreFaturaCartao(const QSqlDatabase& db, const QString& nrNossoNumero);

    // The record of a launch whose electronic invoice goes to the authority for cancellation.
    struct Pendente {
        QString dsLancamento;
        int cdPessoa = 0;
        QString dsStatus;
        QString chave;
        int cdUsuario = 0;
        QString justificativa;
    };
    // Written (or written again) before the call, situation "E" (sent).
    static void registraPendente(const QSqlDatabase& db, const Pendente& p);
    // The authority accepted: situation "H".
    static void homologaPendente(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa, const QString& dsStatus);
    static void removePendente(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa, const QString& dsStatus);
    // The situation of the record ("E", "H"); empty without one.
    static QString situacaoPendente(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa, const QString& dsStatus);
    // Every record left, oldest first: cancellations whose database step has not run ("H": the
    // authority accepted) or whose answer was never recorded ("E"), with the person's name.
    struct PendenteLido {
        Pendente pendente;
        QString situacao;
        QString nmPessoa;
    };
    static QList<PendenteLido> pendentes(const QSqlDatabase& db);
};

} // namespace zv::posvenda
