/*
 * Keeps the fiscal classifications and the product NCMs that depend on them. Each write takes the
 * caller's transaction and never confirms it, so a classification and its products are saved or
 * dropped together. A change goes through Copia, whose columns are compared with those loaded
 * earlier, while an insert binds the whole row at once. The bulk updates of rates and legal texts
 * skip that comparison and write straight over the stored values.
 */
#include "domain/classificacao/DAOClFiscal.h"

#include "domain/produtos/DAOProduto.h"
#include "platform/db/Consulta.h"
#include "platform/db/Referencias.h"
#include "platform/db/Transacao.h"

namespace {

// The names are the placeholders of the INSERT in Insere, several of which differ from their
// columns (CLASS is cdClassificacao), so the two must be changed together. A null IdCEST is bound
// as a null of type int, whatever type the QVariant carried.
void ligaClFiscal(zv::db::Consulta& q, const TLinhaClFiscal& d)
{
    q.param(QStringLiteral("CODIGO"), d.cdCodigo)
        .param(QStringLiteral("CLASS"), d.cdClassificacao)
        .param(QStringLiteral("DESCRICAO"), d.dsClassificacao)
        .param(QStringLiteral("VLTAXA"), d.vltaxa)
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

// None means that no row has the id; a row whose CEST is NULL answers an empty string instead.
std::optional<QString> TDAOClFiscal::CestDoId(const QSqlDatabase& db, qint64 idCEST)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT CEST FROM TB_CEST WHERE idCEST = :id"));
    q.executa({{"id", idCEST}});
    if (!q.proxima())
        return std::nullopt;
    return q.valor(0).toString();
}

qint64 TDAOClFiscal::Insere(zv::db::Transacao& t, const TLinhaClFiscal& dados)
{
    const QSqlDatabase& db = t.db();
    // Works on a copy because the code is replaced: whatever cdCodigo the caller filled in is
    // ignored.
    TLinhaClFiscal d = dados;
    d.cdCodigo = zv::db::proximaChave(db, QStringLiteral("ClFiscal"), QStringLiteral("cdCodigo"));
    zv::db::Consulta q(db, QStringLiteral(
        "INSERT INTO ClFiscal (cdCodigo, cdClassificacao, dsClassificacao, vltaxa, nrPIS, nrCOFINS, dsPIS, dsCOFINS, "
        "EX_IPI, MemoAdic, IdCEST, dsCodigoNaturezaReceita) VALUES (:CODIGO, :CLASS, :DESCRICAO, :VLTAXA, :NRPIS, "
        ":NRCOFINS, :DSPIS, :DSCOFINS, :EX_IPI, :MemoAdic, :IdCEST, :dsCodigoNaturezaReceita)"));
    ligaClFiscal(q, d);
    q.executa();
    return d.cdCodigo;
}

// Leaves out cdCodigo, which is the row's key and not a value to change. IdCEST gets the same
// typed null as in the insert, so an absent CEST has one form in every copy compared.
zv::db::Colunas TDAOClFiscal::Copia(const TLinhaClFiscal& d)
{
    return {{QStringLiteral("cdClassificacao"), d.cdClassificacao},
            {QStringLiteral("dsClassificacao"), d.dsClassificacao},
            {QStringLiteral("vltaxa"), d.vltaxa},
            {QStringLiteral("nrPIS"), d.nrPIS},
            {QStringLiteral("nrCOFINS"), d.nrCOFINS},
            {QStringLiteral("dsPIS"), d.dsPIS},
            {QStringLiteral("dsCOFINS"), d.dsCOFINS},
            {QStringLiteral("EX_IPI"), d.EX_IPI},
            {QStringLiteral("MemoAdic"), d.MemoAdic},
            {QStringLiteral("IdCEST"), d.IdCEST.isNull() ? QVariant(QMetaType::fromType<int>()) : d.IdCEST},
            {QStringLiteral("dsCodigoNaturezaReceita"), d.dsCodigoNaturezaReceita}};
}

void TDAOClFiscal::AlteraCopia(zv::db::Transacao& t, const zv::db::CopiaCarregada& carregada, const TLinhaClFiscal& d,
                               const QString& registro)
{
    const zv::db::Colunas chave{{QStringLiteral("cdCodigo"), d.cdCodigo}};
    const QString ncm = QStringLiteral("cdClassificacao");
    // The stored NCM, under the row's lock, before the change: its products follow a new one.
    const auto guardada = zv::db::leLinhaTravada(t.db(), QStringLiteral("ClFiscal"), chave, {ncm});
    // Answers the columns really written. A refusal leaves by exception, so the products below are
    // not touched.
    const QStringList alteradas = zv::db::gravaAlteracoes(t.db(), QStringLiteral("ClFiscal"), chave, carregada, Copia(d), registro);
    const QVariant anterior = guardada ? guardada->value(ncm) : QVariant();
    // Products are renamed only if the NCM was among the columns written and the row had one
    // before. If the row held 22030000 and the user typed 22021000, products of this
    // classification carrying 22030000 move to 22021000. The old value comes from the locked row,
    // since after the write it could no longer be read there.
    if (alteradas.contains(ncm) && !anterior.isNull())
        TDAOProduto::RenomeiaNcm(t, d.cdCodigo, anterior.toString(), d.cdClassificacao);
}

int TDAOClFiscal::Exclui(zv::db::Transacao& t, qint64 cdCodigo)
{
    // Products carrying its NCM (unless another classification of the same NCM stays) or its code.
    zv::db::exigeSemReferencias(t.db(), QStringLiteral("ClFiscal"), {{QStringLiteral("cdCodigo"), cdCodigo}}, {QStringLiteral("Produto")});
    return zv::db::executa(t.db(), QStringLiteral("DELETE FROM ClFiscal WHERE cdCodigo = :CODIGO"), {{"CODIGO", cdCodigo}});
}

// One text goes into both columns of every row, replacing what each classification had.
void TDAOClFiscal::DescreveLeis(zv::db::Transacao& t, const QString& descricao)
{
    zv::db::executa(t.db(), QStringLiteral("UPDATE ClFiscal SET dsPIS = :LEIPIS, dsCOFINS = :LEICOFINS"),
                    {{"LEIPIS", descricao}, {"LEICOFINS", descricao}});
}

// The sum is stored as the caller passes it, not computed here: 1.65 and 7.60 need a `soma` of
// 9.25. With soTributadas the condition looks at the rate stored before the update, so a row at 0
// stays at 0. Once a sum of 0 has been applied, a later call restricted to taxed rows passes over
// those rows.
void TDAOClFiscal::AplicaTaxas(zv::db::Transacao& t, double pis, double cofins, double soma, bool soTributadas)
{
    QString sql = QStringLiteral("UPDATE ClFiscal SET vlTaxa = :vlTaxa, nrPIS = :nrPIS, nrCOFINS = :nrCOFINS");
    if (soTributadas)
        sql += QStringLiteral(" WHERE vlTaxa > :semTaxa");
    zv::db::Consulta q(t.db(), sql);
    // Bound under the same condition that added the placeholder; the two tests must stay alike.
    if (soTributadas)
        q.param(QStringLiteral("semTaxa"), 0.0);
    q.executa({{"vlTaxa", soma}, {"nrPIS", pis}, {"nrCOFINS", cofins}});
}

// A single CFOP already marked 'S' makes the whole update touch no row and answer 0. A second run
// therefore changes nothing after a first that marked some, and service CFOPs added later are not
// picked up.
int zv::dominio::marcaCfopsServico(zv::db::Transacao& t)
{
    // One statement: the guard and the marking see the same table.
    return zv::db::executa(t.db(), QStringLiteral(
        "UPDATE CFOP SET dsStatus = 'S' "
        "WHERE (zv_fold(dsCFOP) LIKE zv_fold('%PRESTACAO%') OR zv_fold(dsCFOP) LIKE zv_fold('%SERVICO%')) "
        "AND NOT EXISTS (SELECT 1 FROM CFOP M WHERE M.dsStatus = 'S')"));
}
