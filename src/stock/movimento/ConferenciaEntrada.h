#pragma once
#include "platform/core/Currency.h"
#include "receipt/entrada/VerificacoesEntrada.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace zv::estoque {

// What the conference reprint reads of one recorded receipt (launch number and supplier, of the
// launch types marked "D"), every value bound. `pedido` keeps only launches of kind "D".

// The invoice totals of the receipt's first cash row.
struct TotaisConferencia {
    zv::Currency baseIcms, valorIcms, baseIcmsSub, icmsSub, valorProdutos, totalNota, frete, freteConhecimento,
        despAcessorias, valorIpi;
    double percentualDesconto = 0; // the discount over the launch value (0 without a value)
    int nrFrete = -1;              // 0 to 3; -1 when not recorded
};
std::optional<TotaisConferencia> totaisConferencia(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa);

// The instalments as the footer prints them (" document value due-date - " each, after
// "Vencimentos:") and the NF-e access key of the first row.
struct ParcelasConferencia {
    QString vencimentos;
    QString chaveAcesso;
};
ParcelasConferencia parcelasConferencia(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa, bool pedido);

// The prices and markups before and after the receipt, as the receipt stored them.
QList<zv::recebimento::ProdutoAntesDepois> antesDepoisConferencia(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa,
                                                                  bool pedido);

} // namespace zv::estoque
