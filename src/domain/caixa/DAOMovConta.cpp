#include "domain/caixa/DAOMovConta.h"

#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

qint64 TDAOMovConta::insere(const QSqlDatabase& db, const Movimento& m)
{
    const qint64 chave = zv::db::proximaChave(db, QStringLiteral("MovConta"), QStringLiteral("cdlancto"));
    zv::db::executa(db, QStringLiteral("INSERT INTO MovConta (cdlancto, nrConta, dtdata, dstipo, vlValor, dsCheque, dsHistorico, "
                                       "nrRecibo, cdCodigo) VALUES (:LANCTO, :NRCONTA, :DTDATA, :TIPO, :VALOR, :CHEQUE, :HIST, "
                                       ":RECIBO, :CODIGO)"),
                    {{"LANCTO", chave},
                     {"NRCONTA", m.nrConta},
                     {"DTDATA", m.dtdata},
                     {"TIPO", m.dstipo},
                     {"VALOR", m.vlValor.paraVariant()},
                     {"CHEQUE", m.dsCheque.isEmpty() ? QVariant() : QVariant(m.dsCheque.left(10))},
                     {"HIST", m.dsHistorico},
                     {"RECIBO", m.nrRecibo.isEmpty() ? QVariant() : QVariant(m.nrRecibo)},
                     {"CODIGO", m.cdCodigo > 0 ? QVariant(m.cdCodigo) : QVariant()}});
    return chave;
}

void TDAOMovConta::renumeraConta(const QSqlDatabase& db, const QString& nrContaAntiga, const QString& nrContaNova)
{
    zv::db::executa(db, QStringLiteral("UPDATE MovConta SET nrConta = :NOVA WHERE nrConta = :ANTIGA"),
                    {{"NOVA", nrContaNova.trimmed()}, {"ANTIGA", nrContaAntiga.trimmed()}});
}

bool TDAOMovConta::contaTemMovimento(const QSqlDatabase& db, const QString& nrConta)
{
    return !zv::db::escalar(db, QStringLiteral("SELECT 1 FROM MovConta WHERE nrConta = :CONTA LIMIT 1"), {{"CONTA", nrConta.trimmed()}})
                .isNull();
}
