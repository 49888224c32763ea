/*
 * Inserts, renames and deletes the rows of TP_COBRANCA inside a transaction that the caller opens
 * and finishes. Altera and Exclui first ask Protegido and throw for a protected row before
 * anything is written. Deleting also requires that no other record refers to the row.
 */
#include "domain/financeiro/DAOTipoCobranca.h"

#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Referencias.h"
#include "platform/db/Transacao.h"

qint64 TDAOTipoCobranca::Insere(zv::db::Transacao& t, const QString& descricao)
{
    const qint64 codigo = zv::db::proximaChave(t.db(), QStringLiteral("TP_COBRANCA"), QStringLiteral("cdCobranca"));
    // The new row gets 'S' in dsAlteraExcluir, so Protegido lets it be changed and deleted later.
    zv::db::executa(t.db(),
                    QStringLiteral("INSERT INTO TP_COBRANCA (cdCobranca, dsDescricao, cdTipoSped, dsAlteraExcluir) "
                                   "VALUES (:codigo, :descricao, '99', 'S')"),
                    {{"codigo", codigo}, {"descricao", descricao}});
    return codigo;
}

void TDAOTipoCobranca::Altera(zv::db::Transacao& t, qint64 codigo, const QString& carregada, const QString& descricao)
{
    if (Protegido(t.db(), codigo))
        throw zv::Erro(QStringLiteral("Proibido alterar este Tipo de cobrança!"));
    const QString coluna = QStringLiteral("dsDescricao");
    // Both the description as loaded and the new one are passed, along with the text from Registro
    // that names the record.
    zv::db::gravaAlteracoes(t.db(), QStringLiteral("TP_COBRANCA"), {{QStringLiteral("cdCobranca"), codigo}}, {{coluna, carregada}},
                            {{coluna, descricao}}, Registro(codigo, carregada));
}

int TDAOTipoCobranca::Exclui(zv::db::Transacao& t, qint64 codigo)
{
    if (Protegido(t.db(), codigo))
        throw zv::Erro(QStringLiteral("Proibido excluir este Tipo de cobrança!"));
    // Documents collected that way keep it.
    zv::db::exigeSemReferencias(t.db(), QStringLiteral("TP_COBRANCA"), {{QStringLiteral("cdCobranca"), codigo}});
    return zv::db::executa(t.db(), QStringLiteral("DELETE FROM TP_COBRANCA WHERE cdCobranca = :codigo"), {{"codigo", codigo}});
}

QString TDAOTipoCobranca::Registro(qint64 codigo, const QString& descricao)
{
    // The description is filled in last, so a % sequence inside it is not taken for a placeholder.
    return QStringLiteral("o tipo de cobrança %1 - %2").arg(codigo).arg(descricao);
}

bool TDAOTipoCobranca::Protegido(const QSqlDatabase& db, qint64 codigo)
{
    // Only the exact text N protects a row.
    return zv::db::escalar(db, QStringLiteral("SELECT dsAlteraExcluir FROM TP_COBRANCA WHERE cdCobranca = :codigo"),
                           {{"codigo", codigo}})
               .toString()
           == QLatin1String("N");
}

// An empty table gives 1, and a highest code of 41 gives 42. It only reads, so the number is not
// reserved; Insere obtains its own key.
qint64 TDAOTipoCobranca::ProximoCodigo(const QSqlDatabase& db)
{
    return zv::db::escalar(db, QStringLiteral("SELECT COALESCE(MAX(cdCobranca), 0) + 1 FROM TP_COBRANCA")).toLongLong();
}
