#pragma once
#include "domain/documentos/Parcela.h"
#include "domain/pessoas/Cliente.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// The instalment queries and writes of the slip screens (table Parcela, owned by the domain).
// Writes run inside the caller's transaction; every value is bound.
class TDAOParcelaBoleto {
public:
    // The customer's open instalments due in the period (both ends included) of open launches of
    // the kind (receivable "C", payable "D"), not charged to a card administrator, by due date;
    // each filled as getParcela fills it.
    static QList<TParcela> getParcelas(const QSqlDatabase& db, const TCliente& cliente, const QDate& dtInicial,
                                       const QDate& dtFinal, TTipoParcela tipoParcela, const QString& dsLancamento,
                                       const QString& dsDocumento);
    // One instalment of the customer by launch and instalment number; empty values when none.
    static TParcela getParcela(const QSqlDatabase& db, const TCliente& cliente, const QString& dsLancamento, int nrParcela);

    // Writes the slip number into dsBoleto of the instalment (launch, person, kind and number).
    static int AtualizaNossoNumero(const QSqlDatabase& db, const TParcela& parcela, const QString& nossoNumero);
    // The same for the instalment of that launch and document of the customer.
    static int AtualizaNossoNumero(const QSqlDatabase& db, int cdPessoa, const QString& dsLancamento,
                                   const QString& dsDocumento, const QString& nossoNumero);
    // Gives the instalment (launch, person, kind and number) a new document number.
    static int TrocaDocumento(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa, const QString& dsStatus,
                              int nrParcela, const QString& novoDocumento);
    // Writes the observation of the instalment of that launch and document of the customer.
    static int AtualizaObservacao(const QSqlDatabase& db, int cdPessoa, const QString& dsLancamento,
                                  const QString& dsDocumento, const QString& observacao);
    // True when no unpaid instalment carries the slip number or the document (of the person, when
    // cdPessoa is given).
    // Whether any instalment (of any person, paid or open) already carries the slip number.
    static bool numeroEmParcela(const QSqlDatabase& db, const QString& nossoNumero);
    static bool VerificaSeParcelaEstaPaga(const QSqlDatabase& db, const QString& cdPessoa, const QString& nossoNumero,
                                          const QString& documento);
};
