#pragma once
#include "domain/fidelidade/Premio.h"
#include "domain/pessoas/Cliente.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

// Data access of the loyalty-point uses (table UsoPontos, with the sale of each use in Lancto).
class TDAOUsoPontos {
public:
    // Records that the customer took the prize in the launch (dsLancamento, dsStatus), at the
    // server's current moment, on the caller's connection `db`: inside the transaction the caller
    // holds open there (all or nothing with the sale), or in one of its own. A failure is raised
    // again as "Erro ao registrar uso de pontos. Motivo: …".
    static void RegistraUsoPontosFidelidade(const QSqlDatabase& db, const TPremio& Premio, const QString& dsStatus,
                                            const QString& dsLancamento, const TCliente& Cliente);
    // Deletes the uses recorded for the customer's launch (in the caller's transaction when one is
    // open). A failure is raised again as "Erro ao cancelar uso de pontos. …".
    static void CancelaUsoPontosFidelidade(int cdPessoa, const QString& dsLancamento, const QString& dsStatus);
    // Whether a use is recorded for the customer's launch.
    static bool GetLancamento(int cdPessoa, const QString& dsLancamento, const QString& dsStatus);
    // The date and time of the sale of the customer's most recent use whose sale is not cancelled;
    // a null moment when there is none.
    static QDateTime GetUltimaDataDeUsoDePontos(const TCliente& cliente);
    // The moment of the customer's most recent points reset (a use of the prize "ZERAR
    // PONTUAÇÃO"); a null moment when there is none.
    static QDateTime GetUltimaDataZerouPontos(const TCliente& cliente);
};
