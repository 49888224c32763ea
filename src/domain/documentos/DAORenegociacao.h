#pragma once
#include "domain/documentos/DAOContas.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// The writes of a renegotiation on the old instalments and their launches (Lancto, Parcela), on
// the connection of the renegotiation's open transaction. Each instalment write names the balance
// the screen listed and touches the row only while it still has it, so an instalment settled or
// changed meanwhile on another workstation is reported (0 rows) instead of closed twice.
class TDAORenegociacao {
public:
    // Closes a partly paid or discounted instalment with a zero balance: its value becomes what
    // was paid plus its discount minus its increase, dated paid with the note. Answers the rows changed.
    static int fechaParcela(const QSqlDatabase& db, const TChaveDocumento& chave, const QString& dsDocumento,
                            zv::Currency saldoListado, const QDate& dtPagamento, const QString& dsObservacao);
    // Deletes one instalment that has received nothing. Answers the rows deleted.
    static int apagaParcelaSemPagamento(const QSqlDatabase& db, const TChaveDocumento& chave, const QString& dsDocumento,
                                        zv::Currency saldoListado);
    // Sets the launch's nrParcelas to the instalments it has left; answers that count.
    static int recontaParcelas(const QSqlDatabase& db, const TChaveDocumento& chave);
    // The launch's free observations (dsObs).
    static void gravaObservacao(const QSqlDatabase& db, const TChaveDocumento& chave, const QString& dsObs);
};
