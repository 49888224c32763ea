#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// A card payment turned into a document of the card: the Lancto row (person and cdConvenio the
// card, dsUf "SE", dsFlag "1") and one Parcela row per credit the card network owes, the fee
// recorded as discount. Receivable: status "B", cost centre 22; payable: "A", 25.
namespace zv::dominio {

struct TParcelaDocumentoCartao {
    int nrParcela = 0;
    QString dsDocumento; // at most 10 characters
    zv::Currency vlValor;
    zv::Currency vlDesconto; // the instalment's share of the fee
    QDate dtVencimento;
    QString dsObservacao;
};

struct TDocumentoCartao {
    QString dsLancamento; // at most 10 characters
    int cdCartao = 0;
    QString dsStatus;     // "B" or "A"
    int cdTipo = 22;      // 22 or 25
    int cdComissao = 0;   // the logged-in user
    QDate dtEmissao;
    zv::Currency vlValor;
    zv::Currency vlDesconto; // the card fee
    int cdTipoCartao = 0;    // 1 to 4
    QList<TParcelaDocumentoCartao> parcelas;
};

} // namespace zv::dominio

// The store of card documents. Every value is bound; the writes run on the connection of the
// caller's open transaction.
class TDAODocumentoCartao {
public:
    // Whether a launch of that number, person and status exists (the document's key is taken).
    static bool existe(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa, const QString& dsStatus);
    // Marks every launch of that number and person (whatever its status) with the card type paid.
    static int marcaTipoCartao(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa, int cdTipoCartao);
    // The header and its instalments.
    static void insere(const QSqlDatabase& db, const zv::dominio::TDocumentoCartao& doc);
};
