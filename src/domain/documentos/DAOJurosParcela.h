#pragma once
#include "domain/documentos/DAOContas.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// The writes of interest and fines on overdue instalments (receivables). Every value is bound; the
// writes run on the connection of the caller's open transaction.
class TDAOJurosParcela {
public:
    // Adds `acrescimo` to the surcharge of instalment `nrParcela`, sets its discount, note (cut to
    // 200 characters) and due date, only while it is still open with the balance the caller listed
    // (`saldoListado`): an instalment settled or changed meanwhile is left alone. Answers whether
    // the one row was written.
    static bool acrescentaJuros(const QSqlDatabase& db, const TChaveDocumento& chave, int nrParcela,
                                zv::Currency saldoListado, zv::Currency acrescimo, zv::Currency desconto,
                                const QString& observacao, const QDate& vencimento);

    // The receivables screen's interest save of one instalment: document, surcharge, discount, note
    // (cut to 200 characters), due date and payment date (invalid: NULL), only while its amount
    // received is still `p.vlAmortizado` (what the screen loaded). Answers the rows written.
    static int gravaParcela(const QSqlDatabase& db, const TChaveDocumento& chave, const TParcelaConta& p);

    // The document's cost centre and commission employee (a null QVariant writes NULL).
    static int alteraCentroComissao(const QSqlDatabase& db, const TChaveDocumento& chave, const QVariant& cdTipo,
                                    const QVariant& cdComissao);
};
