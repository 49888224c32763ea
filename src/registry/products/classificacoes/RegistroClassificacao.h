#pragma once
#include <optional>
#include "platform/db/CopiaRegistro.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace zv::cadprodutos {

// One fiscal classification (a row of ClFiscal): an NCM with the PIS and COFINS treatment of its
// products. dsPIS/dsCOFINS hold the situation text ("01 - …"), whose first two characters are the CST.
struct DadosClassificacao {
    qint64 cdCodigo = 0;
    QString cdClassificacao; // the NCM
    QString dsClassificacao;
    double nrPIS = 0;
    double nrCOFINS = 0;
    QString dsPIS;
    QString dsCOFINS;
    QString EX_IPI;
    QString MemoAdic;
    QVariant IdCEST; // null: no CEST
    QString dsCodigoNaturezaReceita;

    // PIS plus COFINS, two decimals.
    double vltaxa() const;
};

// The reads and writes of the classification registry. Each write runs in one transaction
// (joining one already open) with its event-log row (option "7"); database errors reach the caller.
namespace classificacao {

// The PIS (or COFINS) situation texts the registry offers: codes below 10 and 33, by text.
QStringList SituacoesPis(const QSqlDatabase& db);
QStringList SituacoesCofins(const QSqlDatabase& db);

// The key a new classification would get: the largest plus one, 1 on an empty table.
qint64 ProximoCodigo(const QSqlDatabase& db);
// Inserts under the key taken inside the transaction and answers it.
qint64 Insere(const QSqlDatabase& db, const DadosClassificacao& d);
// The copy of a classification a change compares (the store's Copia).
zv::db::Colunas Copia(const DadosClassificacao& d);
// Updates the row of d.cdCodigo from the copy the screen loaded: only the fields the user changed
// are written; refused (zv::db::CopiaVencida naming the classification, nothing written) when it
// was deleted or another station changed one of those fields since the load. When the NCM changed,
// its products (cdClassificacaoFiscal = the key) that carried the stored NCM get the new one;
// products of other classifications keep theirs.
void Altera(const QSqlDatabase& db, const zv::db::CopiaCarregada& carregada, const DadosClassificacao& d);
// Whether a product carries this NCM (such a classification is never deleted).
bool NcmEmUso(const QSqlDatabase& db, const QString& ncm);
// Deletes the row of that key only (other classifications with the same NCM stay); false, nothing
// written, when it was already gone.
bool Exclui(const QSqlDatabase& db, qint64 cdCodigo);
// How a refusal names a classification: "a classificação fiscal 7 - 73181500".
QString nomeClassificacao(qint64 cdCodigo, const QString& ncm);
// The CEST code of the CEST row `idCEST`; none when there is no such row.
std::optional<QString> CestDoCodigo(const QSqlDatabase& db, qint64 idCEST);

} // namespace classificacao

} // namespace zv::cadprodutos
