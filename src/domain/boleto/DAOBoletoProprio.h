#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// The writes of the program's own slip screens: their rows of table Boleto (one per instalment
// printed on a slip, or one for a loose slip; the first eight columns, bank null) and the two
// instalment columns an issue changes. Every operation runs inside the caller's transaction.
class TDAOBoletoProprio {
public:
    TDAOBoletoProprio() = delete;

    struct LinhaBoleto {
        QString numBoleto;
        int cdPessoa = 0;
        zv::Currency valor;
        QDate dtVencimento;
        QDate dtEmissao;
        QString dsLancamento; // "Avulso" for a loose slip
        QString numDocumento; // "Avulso" for a loose slip
    };

    // Inserts one row under a new key (zv::db::proximaChave, so two workstations never share
    // one) and answers the key. Must run inside a zv::db::Transacao.
    static qint64 insere(const QSqlDatabase& db, const LinhaBoleto& linha);
    // Deletes the one row of that key; answers whether a row went.
    static bool exclui(const QSqlDatabase& db, qint64 cdBoleto);
    // Whether the slip number is stored for a customer other than cdPessoa.
    static bool numeroDeOutroCliente(const QSqlDatabase& db, const QString& numBoleto, int cdPessoa);

    // One instalment by its key (launch, person, kind letter, instalment number).
    struct ChaveParcela {
        QString dsLancamento;
        int cdPessoa = 0;
        QString dsStatus;
        int nrParcelas = 0;
    };
    // dsBoleto := the slip number; false when the instalment no longer exists.
    static bool marcaBoletoParcela(const QSqlDatabase& db, const ChaveParcela& chave, const QString& numBoleto);
    // dsDocumento := the new document number; false when the instalment no longer exists.
    static bool renumeraParcela(const QSqlDatabase& db, const ChaveParcela& chave, const QString& documento);
    // Whether another instalment of the same launch (person and kind) already carries the document
    // (the instalments' key includes the document).
    static bool documentoEmOutraParcela(const QSqlDatabase& db, const ChaveParcela& chave, const QString& documento);
};
