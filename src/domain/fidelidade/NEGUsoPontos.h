#pragma once
#include "domain/fidelidade/DAOUsoPontos.h"

#include <optional>

// Rules of the loyalty-point uses. "Today" is the database server's date (zv::db::Relogio).
class TNEGUsoPontos {
public:
    // Records the use of the prize in the caller's transaction on `db` (see TDAOUsoPontos);
    // nothing without a prize.
    static void RegistraUsoPontosFidelidade(const QSqlDatabase& db, const std::optional<TPremio>& Premio,
                                            const QString& dsStatus, const QString& dsLancamento,
                                            const TCliente& Cliente)
    {
        if (Premio)
            TDAOUsoPontos::RegistraUsoPontosFidelidade(db, *Premio, dsStatus, dsLancamento, Cliente);
    }
    static void CancelaUsoPontosFidelidade(int cdPessoa, const QString& dsLancamento, const QString& dsStatus)
    {
        TDAOUsoPontos::CancelaUsoPontosFidelidade(cdPessoa, dsLancamento, dsStatus);
    }
    static bool GetLancamento(int cdPessoa, const QString& dsLancamento, const QString& dsStatus)
    {
        return TDAOUsoPontos::GetLancamento(cdPessoa, dsLancamento, dsStatus);
    }
    static QDateTime GetUltimaDataZerouPontos(const TCliente& cliente)
    {
        return TDAOUsoPontos::GetUltimaDataZerouPontos(cliente);
    }
    // The moment from which the customer's points count, with today the server's date (no time)
    // and D the factor's diasExpiracao: the later of the last use and the last reset when there is
    // one and it is at most D whole days before today; with no use nor reset, the enrolment day
    // when it is at most D days before today; otherwise today minus D days.
    static QDateTime GetUltimaDataDeUsoDePontos(const TCliente& cliente);
};
