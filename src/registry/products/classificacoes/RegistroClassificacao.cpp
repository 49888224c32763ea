// The reads and writes of the fiscal classification registry: the situation lists, insert, change
// (with the products of the classification) and delete, each write in one transaction with its
// event-log row.
#include "products/classificacoes/RegistroClassificacao.h"

#include "domain/classificacao/DAOClFiscal.h"
#include "platform/core/Currency.h"
#include "frame/data/LogEventos.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"
#include "frame/session/EstadoLogin.h"

namespace zv::cadprodutos {

// Reads and writes fiscal classifications, turning the screen's record into the row TDAOClFiscal
// stores. Each write opens a transaction, calls the store, adds the event-log row on the same
// connection and only then confirms, so that leaving earlier, by a return or an exception, keeps
// neither the change nor its log. The total rate is computed from PIS and COFINS whenever a row is
// built, never taken from the caller. The situation lists, the proposed key and the check for
// products using an NCM are plain reads outside those transactions.
double DadosClassificacao::vltaxa() const { return zv::arredondaFormatado(nrPIS + nrCOFINS, 2); }

namespace classificacao {
namespace {

// Takes the caller's connection so that the log row belongs to the caller's open transaction and
// is kept or lost with it.
void evento(const QSqlDatabase& db, const QString& texto, qint64 cdCodigo)
{
    LogEventos::registra(texto, QString::number(cdCodigo), QString(), zv::Currency(), EstadoLogin().codigoUsuario(),
                         QStringLiteral("7"), QString(), db);
}

// The registry's record as the classification store takes it.
TLinhaClFiscal linhaClFiscal(const DadosClassificacao& d)
{
    TLinhaClFiscal l;
    l.cdCodigo = d.cdCodigo;
    l.cdClassificacao = d.cdClassificacao;
    l.dsClassificacao = d.dsClassificacao;
    // Computed here for inserts, changes and copies alike: PIS 1.65 and COFINS 7.60 give 9.25.
    l.vltaxa = d.vltaxa();
    l.nrPIS = d.nrPIS;
    l.nrCOFINS = d.nrCOFINS;
    l.dsPIS = d.dsPIS;
    l.dsCOFINS = d.dsCOFINS;
    l.EX_IPI = d.EX_IPI;
    l.MemoAdic = d.MemoAdic;
    l.IdCEST = d.IdCEST;
    l.dsCodigoNaturezaReceita = d.dsCodigoNaturezaReceita;
    return l;
}

// Keeps only the first column, in the order of the query; a null text becomes an empty entry.
QStringList primeiraColuna(const QSqlDatabase& db, const QString& sql)
{
    zv::db::Consulta q(db, sql);
    q.executa();
    QStringList itens;
    while (q.proxima())
        itens << q.valor(0).toString();
    return itens;
}

} // namespace

QStringList SituacoesPis(const QSqlDatabase& db)
{
    // Code 9 is listed, 49 is not and 33 is the one exception above the limit. Only the text
    // reaches the caller; the code serves the condition.
    return primeiraColuna(db, QStringLiteral("SELECT dsPis, cdPis FROM TB_PIS WHERE (cdPis < 10 OR cdPis = 33) ORDER BY dsPis NULLS FIRST"));
}

QStringList SituacoesCofins(const QSqlDatabase& db)
{
    return primeiraColuna(
        db, QStringLiteral("SELECT dsCofins, cdCofins FROM TB_COFINS WHERE (cdCofins < 10 OR cdCofins = 33) ORDER BY dsCofins NULLS FIRST"));
}

// With 41 as the largest key it answers 42. It reserves nothing, so Insere may answer another key,
// and the caller must use that one.
qint64 ProximoCodigo(const QSqlDatabase& db)
{
    return zv::db::escalar(db, QStringLiteral("SELECT COALESCE(MAX(cdCodigo), 0) + 1 FROM ClFiscal")).toLongLong();
}

qint64 Insere(const QSqlDatabase& db, const DadosClassificacao& dados)
{
    zv::db::Transacao t(db);
    // The key is taken inside the transaction, so two workstations never get the same one.
    const qint64 codigo = TDAOClFiscal::Insere(t, linhaClFiscal(dados));
    // Logged after the insert because the key is known only then.
    evento(db, QStringLiteral("Inclusão de Cl FIscal (NCM)"), codigo);
    t.confirma();
    return codigo;
}

zv::db::Colunas Copia(const DadosClassificacao& d) { return TDAOClFiscal::Copia(linhaClFiscal(d)); }

QString nomeClassificacao(qint64 cdCodigo, const QString& ncm)
{
    return QStringLiteral("a classificação fiscal %1 - %2").arg(cdCodigo).arg(ncm.trimmed());
}

std::optional<QString> CestDoCodigo(const QSqlDatabase& db, qint64 idCEST) { return TDAOClFiscal::CestDoId(db, idCEST); }

void Altera(const QSqlDatabase& db, const zv::db::CopiaCarregada& carregada, const DadosClassificacao& d)
{
    zv::db::Transacao t(db);
    // The refusal names the classification by the NCM that was loaded, not by the one just typed,
    // so the user recognises the record.
    TDAOClFiscal::AlteraCopia(t, carregada, linhaClFiscal(d),
                              nomeClassificacao(d.cdCodigo, carregada.lido.value(QStringLiteral("cdClassificacao")).toString()));
    evento(db, QStringLiteral("Alteração de Cl FIscal (NCM)"), d.cdCodigo);
    t.confirma();
}

// One matching product is enough, hence LIMIT 1; the value is not used, only whether a row came
// back.
bool NcmEmUso(const QSqlDatabase& db, const QString& ncm)
{
    return zv::db::escalar(db, QStringLiteral("SELECT dsMercosul FROM Produto WHERE dsMercosul = :CODIGO LIMIT 1"), {{"CODIGO", ncm}})
        .isValid();
}

bool Exclui(const QSqlDatabase& db, qint64 cdCodigo)
{
    zv::db::Transacao t(db);
    // No row deleted means it was already gone: leaving before the log and the confirmation
    // records no deletion that did not happen.
    if (TDAOClFiscal::Exclui(t, cdCodigo) == 0)
        return false;
    evento(db, QStringLiteral("Exclusão de classificação fiscal"), cdCodigo);
    t.confirma();
    return true;
}

} // namespace classificacao
} // namespace zv::cadprodutos
