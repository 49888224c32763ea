#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

// One row of Caixa (a till movement) as its writes carry it, by the columns' names. A null text,
// an invalid date or moment and an empty optional are stored as NULL. TDAOCaixa's column map
// writes it; the identity cdCaixa is the database's.
struct TLinhaCaixa {
    QString dsLancamento;
    int cdPessoa = 0;
    QString dsStatus;
    int cdPessoa_1 = 0;      // the operator
    QDate dtData;            // the cash day
    QDateTime dtEfetiva;
    std::optional<int> nrRecibo;
    zv::Currency vlValor;
    QString dsDeb_Cred;      // "C", "D", or "N" outside the cash totals
    QString dsExtenso;       // the means of payment
    QString dsCaixa;         // the category
    std::optional<int> cdTurno;
    QString cd_Caixa;
    QString dsFlag;
    std::optional<QString> dstPag;
    std::optional<QString> dsContaCredito;
    std::optional<int> cdParticipante;
};

// How an insert writes the row.
struct TEscritaCaixa {
    QStringList colunas;            // the columns written, by their names in the map
    bool efetivaDoServidor = false; // dtEfetiva is the server's moment of the write, not the row's value
};
