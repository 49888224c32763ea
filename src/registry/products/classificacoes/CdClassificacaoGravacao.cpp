// The writes of the fiscal classification registry: insert, change (with the products of the
// classification) and delete, each in one transaction with its event-log row.
#include "products/classificacoes/CdClassificacao.h"

#include "platform/core/Currency.h"
#include "frame/data/LogEventos.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"
#include "frame/session/EstadoLogin.h"

namespace zv::cadprodutos {

double DadosClassificacao::vltaxa() const { return zv::arredondaFormatado(nrPIS + nrCOFINS, 2); }

namespace classificacao {
namespace {

void evento(const QSqlDatabase& db, const QString& texto, qint64 cdCodigo)
{
    LogEventos::registra(texto, QString::number(cdCodigo), QString(), zv::Currency(), EstadoLogin().codigoUsuario(),
                         QStringLiteral("7"), QString(), db);
}

void liga(zv::db::Consulta& q, const DadosClassificacao& d)
{
    q.param(QStringLiteral("CODIGO"), d.cdCodigo)
        .param(QStringLiteral("CLASS"), d.cdClassificacao)
        .param(QStringLiteral("DESCRICAO"), d.dsClassificacao)
        .param(QStringLiteral("VLTAXA"), d.vltaxa())
        .param(QStringLiteral("NRPIS"), d.nrPIS)
        .param(QStringLiteral("NRCOFINS"), d.nrCOFINS)
        .param(QStringLiteral("DSPIS"), d.dsPIS)
        .param(QStringLiteral("DSCOFINS"), d.dsCOFINS)
        .param(QStringLiteral("EX_IPI"), d.EX_IPI)
        .param(QStringLiteral("MemoAdic"), d.MemoAdic)
        .param(QStringLiteral("IdCEST"), d.IdCEST.isNull() ? QVariant(QMetaType::fromType<int>()) : d.IdCEST)
        .param(QStringLiteral("dsCodigoNaturezaReceita"), d.dsCodigoNaturezaReceita);
}

} // namespace

qint64 ProximoCodigo(const QSqlDatabase& db)
{
    return zv::db::escalar(db, QStringLiteral("SELECT COALESCE(MAX(cdCodigo), 0) + 1 FROM ClFiscal")).toLongLong();
}

qint64 Insere(const QSqlDatabase& db, const DadosClassificacao& dados)
{
    zv::db::Transacao t(db);
    // The key is taken inside the transaction, so two workstations never get the same one.
    DadosClassificacao d = dados;
    d.cdCodigo = zv::db::proximaChave(db, QStringLiteral("ClFiscal"), QStringLiteral("cdCodigo"));
    zv::db::Consulta q(db, QStringLiteral(
        "INSERT INTO ClFiscal (cdCodigo, cdClassificacao, dsClassificacao, vltaxa, nrPIS, nrCOFINS, dsPIS, dsCOFINS, "
        "EX_IPI, MemoAdic, IdCEST, dsCodigoNaturezaReceita) VALUES (:CODIGO, :CLASS, :DESCRICAO, :VLTAXA, :NRPIS, "
        ":NRCOFINS, :DSPIS, :DSCOFINS, :EX_IPI, :MemoAdic, :IdCEST, :dsCodigoNaturezaReceita)"));
    liga(q, d);
    q.executa();
    evento(db, QStringLiteral("Inclusão de Cl FIscal (NCM)"), d.cdCodigo);
    t.confirma();
    return d.cdCodigo;
}

void Altera(const QSqlDatabase& db, const DadosClassificacao& d)
{
    zv::db::Transacao t(db);
    // The NCM as stored: the products of this classification that carry it follow the change.
    const QVariant anterior = zv::db::escalar(db, QStringLiteral("SELECT cdClassificacao FROM ClFiscal WHERE cdCodigo = :CODIGO"),
                                              {{"CODIGO", d.cdCodigo}});
    zv::db::Consulta q(db, QStringLiteral(
        "UPDATE ClFiscal SET cdClassificacao = :CLASS, dsClassificacao = :DESCRICAO, vltaxa = :VLTAXA, nrPIS = :NRPIS, "
        "nrCOFINS = :NRCOFINS, dsPIS = :DSPIS, dsCOFINS = :DSCOFINS, EX_IPI = :EX_IPI, MemoAdic = :MemoAdic, "
        "IdCEST = :IdCEST, dsCodigoNaturezaReceita = :dsCodigoNaturezaReceita WHERE cdCodigo = :CODIGO"));
    liga(q, d);
    q.executa();
    // Only this classification's products: a product of another classification with the same NCM,
    // or a service product (whose cdClassificacaoFiscal holds a service code), keeps its text.
    if (!anterior.isNull())
        zv::db::executa(db, QStringLiteral("UPDATE Produto SET dsMercosul = :NOVO WHERE cdClassificacaoFiscal = :CODIGO "
                                           "AND dsMercosul = :ANTERIOR"),
                        {{"NOVO", d.cdClassificacao}, {"CODIGO", d.cdCodigo}, {"ANTERIOR", anterior.toString()}});
    evento(db, QStringLiteral("Alteração de Cl FIscal (NCM)"), d.cdCodigo);
    t.confirma();
}

bool NcmEmUso(const QSqlDatabase& db, const QString& ncm)
{
    return zv::db::escalar(db, QStringLiteral("SELECT dsMercosul FROM Produto WHERE dsMercosul = :CODIGO LIMIT 1"), {{"CODIGO", ncm}})
        .isValid();
}

void Exclui(const QSqlDatabase& db, qint64 cdCodigo)
{
    zv::db::Transacao t(db);
    zv::db::executa(db, QStringLiteral("DELETE FROM ClFiscal WHERE cdCodigo = :CODIGO"), {{"CODIGO", cdCodigo}});
    evento(db, QStringLiteral("Exclusão de classificação fiscal"), cdCodigo);
    t.confirma();
}

} // namespace classificacao
} // namespace zv::cadprodutos
