/*
 * Writes the rows of the tax registries, a small group of functions per table, all on the
 * connection of the transaction they are given; none of them commits. An insert binds its values
 * into one statement, and where the database generates the key it is returned. A change turns
 * three versions of the row (read, shown, new) into column lists with one mapping and hands them
 * to gravaAlteracoes, keyed by the row as read. A delete first calls exigeSemReferencias, which
 * throws while the row is named elsewhere, and then reports whether exactly one row went.
 */
#include "domain/classificacao/DAORegistrosFiscais.h"

#include "platform/db/Consulta.h"
#include "platform/db/Referencias.h"
#include "platform/db/Transacao.h"

using zv::db::Transacao;

namespace TDAORegistrosFiscais {

namespace {

// The columns a change of an ICMS/ISS rate may write. Code and flag are left out, so a different
// codigo or flag in the new row has no effect in alteraAliquota.
zv::db::Colunas colunasAliquota(const LinhaAliquota& a)
{
    return {{"vlValor", a.valor}, {"nrReducao", a.reducao}, {"vlAliqFCP", a.fcp}, {"vlAliquotaReduzida", a.reduzida}};
}

// The same list without vlAliqFCP, a column the IPI insert does not name either; a fcp set in the
// row is dropped.
zv::db::Colunas colunasAliquotaIPI(const LinhaAliquota& a)
{
    return {{"vlValor", a.valor}, {"nrReducao", a.reducao}, {"vlAliquotaReduzida", a.reduzida}};
}

// Maps both halves of a loaded row with the function the caller also applies to the new row, so
// the three lists name the same columns. The order counts: read first, shown second. Both are
// needed because of rounding: a rate read as 7.128 and shown as 7.13 comes back from an untouched
// box as 7.13, equal to the shown copy but not to the read one.
template <class Linha, class ColunasDe>
zv::db::CopiaCarregada copiaFiscal(const Carregada<Linha>& c, ColunasDe colunas)
{
    return {colunas(c.lida), colunas(c.mostrada)};
}

} // namespace

// The code is the caller's, not generated, so there is nothing to answer.
void incluiAliquota(Transacao& t, const LinhaAliquota& a)
{
    zv::db::executa(t.db(),
                    QStringLiteral("INSERT INTO Aliquotas (dsCodTributacao, dsFlag, vlValor, nrReducao, vlAliquotaReduzida, "
                                   "vlAliqFCP) VALUES (:CODIGO, :FLAG, :VALOR, :REDUCAO, :ALIQREDUZIDA, :FCP)"),
                    {{"CODIGO", a.codigo}, {"FLAG", a.flag}, {"VALOR", a.valor}, {"REDUCAO", a.reducao},
                     {"ALIQREDUZIDA", a.reduzida}, {"FCP", a.fcp}});
}

void alteraAliquota(Transacao& t, const Carregada<LinhaAliquota>& carregada, const LinhaAliquota& nova)
{
    // The row is found by the code as read; nova.codigo is not looked at, so a rate cannot be
    // renamed here.
    zv::db::gravaAlteracoes(t.db(), QStringLiteral("Aliquotas"), {{"dsCodTributacao", carregada.lida.codigo}},
                            copiaFiscal(carregada, colunasAliquota), colunasAliquota(nova),
                            QStringLiteral("a alíquota %1").arg(carregada.lida.codigo));
}

bool excluiAliquota(Transacao& t, const QString& codigo)
{
    // Has to come before the DELETE: its exception leaves the function while the row is still
    // untouched.
    zv::db::exigeSemReferencias(t.db(), QStringLiteral("Aliquotas"), {{QStringLiteral("dsCodTributacao"), codigo}});
    // One deleted row gives true; zero rows, when the code was already gone, gives false and no
    // error.
    return zv::db::executa(t.db(), QStringLiteral("DELETE FROM Aliquotas WHERE dsCodTributacao = :CODIGO"),
                           {{"CODIGO", codigo}})
        == 1;
}

void incluiAliquotaIPI(Transacao& t, const LinhaAliquota& a)
{
    zv::db::executa(t.db(),
                    QStringLiteral("INSERT INTO AliquotasIPI (dsCodTributacao, vlValor, nrReducao, vlAliquotaReduzida) "
                                   "VALUES (:CODIGO, :VALOR, :REDUCAO, :ALIQREDUZIDA)"),
                    {{"CODIGO", a.codigo}, {"VALOR", a.valor}, {"REDUCAO", a.reducao}, {"ALIQREDUZIDA", a.reduzida}});
}

void alteraAliquotaIPI(Transacao& t, const Carregada<LinhaAliquota>& carregada, const LinhaAliquota& nova)
{
    // Table and mapping belong together: colunasAliquota in this place would bring vlAliqFCP into
    // the update.
    zv::db::gravaAlteracoes(t.db(), QStringLiteral("AliquotasIPI"), {{"dsCodTributacao", carregada.lida.codigo}},
                            copiaFiscal(carregada, colunasAliquotaIPI), colunasAliquotaIPI(nova),
                            QStringLiteral("a alíquota de IPI %1").arg(carregada.lida.codigo));
}

bool excluiAliquotaIPI(Transacao& t, const QString& codigo)
{
    zv::db::exigeSemReferencias(t.db(), QStringLiteral("AliquotasIPI"), {{QStringLiteral("dsCodTributacao"), codigo}});
    return zv::db::executa(t.db(), QStringLiteral("DELETE FROM AliquotasIPI WHERE dsCodTributacao = :CODIGO"),
                           {{"CODIGO", codigo}})
        == 1;
}

// Changes the texts and the credit rate only; the situation code serves as key and in the message
// and is not among the columns.
void alteraCodigoST(Transacao& t, const Carregada<LinhaCodigoST>& carregada, const LinhaCodigoST& nova)
{
    // The return type has to be spelled out, since a lambda cannot deduce one from a braced list.
    const auto colunas = [](const LinhaCodigoST& l) -> zv::db::Colunas {
        return {{"dsDescricao", l.descricao}, {"dsLei", l.lei}, {"AliqCredSN", l.aliquotaCredito}, {"MemoAdic", l.memo}};
    };
    zv::db::gravaAlteracoes(t.db(), QStringLiteral("CodigoST"), {{"dsSituacaoTributaria", carregada.lida.codigo}},
                            copiaFiscal(carregada, colunas), colunas(nova),
                            QStringLiteral("a situação tributária %1").arg(carregada.lida.codigo));
}

qint64 incluiCest(Transacao& t, const QString& cest, const QString& descricao)
{
    // RETURNING makes the insert itself yield the generated idCEST, which escalar fetches, so no
    // second query is needed.
    return zv::db::escalar(t.db(),
                           QStringLiteral("INSERT INTO TB_CEST (CEST, Descricao) VALUES (:CEST, :Descricao) RETURNING idCEST"),
                           {{"CEST", cest}, {"Descricao", descricao}})
        .toLongLong();
}

// The CEST code is an ordinary editable column here, because the row is found by idCEST. The
// message names the code as read, which the user knows from the list, even when nova carries
// another.
void alteraCest(Transacao& t, const Carregada<LinhaCest>& carregada, const LinhaCest& nova)
{
    const auto colunas = [](const LinhaCest& l) -> zv::db::Colunas { return {{"CEST", l.cest}, {"Descricao", l.descricao}}; };
    zv::db::gravaAlteracoes(t.db(), QStringLiteral("TB_CEST"), {{"idCEST", carregada.lida.idCEST}}, copiaFiscal(carregada, colunas),
                            colunas(nova), QStringLiteral("o CEST %1").arg(carregada.lida.cest));
}

bool excluiCest(Transacao& t, qint64 idCEST)
{
    zv::db::exigeSemReferencias(t.db(), QStringLiteral("TB_CEST"), {{QStringLiteral("idCEST"), idCEST}});
    return zv::db::executa(t.db(), QStringLiteral("DELETE FROM TB_CEST WHERE idCEST = :idCEST"), {{"idCEST", idCEST}}) == 1;
}

// The flag is bound as 1 or 0, so a row inserted here never holds the null that LinhaCfop allows
// for.
void incluiCfop(Transacao& t, const QString& cdCFOP, const QString& cdSubCFOP, const QString& descricao,
                const QString& natureza, bool alteraEstoque)
{
    zv::db::executa(t.db(),
                    QStringLiteral("INSERT INTO CFOP (cdCFOP, cdSubCFOP, dsCFOP, dsCFOP_Sai_na_Nota, FL_AlterarEstoque) "
                                   "VALUES (:CDCFOP, :CDSUBCFOP, :DSCFOP, :NATUREZA, :BaixarEstoque)"),
                    {{"CDCFOP", cdCFOP}, {"CDSUBCFOP", cdSubCFOP}, {"DSCFOP", descricao}, {"NATUREZA", natureza},
                     {"BaixarEstoque", alteraEstoque ? 1 : 0}});
}

void alteraCfop(Transacao& t, const Carregada<LinhaCfop>& carregada, const LinhaCfop& nova)
{
    const auto colunas = [](const LinhaCfop& l) -> zv::db::Colunas {
        // The stock flag passes through as the variant it was loaded with, so a stored null stays
        // distinct from 1 and 0 in the read copy.
        return {{"dsCFOP", l.descricao}, {"dsCFOP_Sai_na_Nota", l.natureza}, {"FL_AlterarEstoque", l.alteraEstoque}};
    };
    // The key is the pair of codes, both as read; neither can be changed here. The message names
    // cdCFOP alone.
    zv::db::gravaAlteracoes(t.db(), QStringLiteral("CFOP"),
                            {{"cdCFOP", carregada.lida.cdCFOP}, {"cdSubCFOP", carregada.lida.cdSubCFOP}},
                            copiaFiscal(carregada, colunas), colunas(nova), QStringLiteral("o CFOP %1").arg(carregada.lida.cdCFOP));
}

bool excluiCfop(Transacao& t, const QString& cdCFOP, const QString& cdSubCFOP)
{
    // The launches first: their refusal has words of its own.
    zv::db::exigeSemReferencias(t.db(), QStringLiteral("CFOP"),
                                {{QStringLiteral("cdCFOP"), cdCFOP}, {QStringLiteral("cdSubCFOP"), cdSubCFOP}},
                                {QStringLiteral("Lancto")});
    // Both codes are in the condition, so rows with the same cdCFOP and another cdSubCFOP stay.
    return zv::db::executa(t.db(), QStringLiteral("DELETE FROM CFOP WHERE cdCFOP = :CDCFOP AND cdSubCFOP = :CDSUBCFOP"),
                           {{"CDCFOP", cdCFOP}, {"CDSUBCFOP", cdSubCFOP}})
        == 1;
}

qint64 incluiServico(Transacao& t, const QString& ctm, const QString& descricao)
{
    // Two codes are in play: ctm is stored as cdClassificacao, while the answer is cdAtividade,
    // the generated key that changes and deletes go by.
    return zv::db::escalar(t.db(),
                           QStringLiteral("INSERT INTO ClServico (cdClassificacao, dsClassificacao) VALUES (:CODIGO, :NOME) "
                                          "RETURNING cdAtividade"),
                           {{"CODIGO", ctm}, {"NOME", descricao}})
        .toLongLong();
}

bool alteraServico(Transacao& t, const Carregada<LinhaServico>& carregada, const LinhaServico& nova)
{
    const auto colunas = [](const LinhaServico& l) -> zv::db::Colunas {
        return {{"cdClassificacao", l.ctm}, {"dsClassificacao", l.descricao}};
    };
    const QStringList alteradas = zv::db::gravaAlteracoes(
        t.db(), QStringLiteral("ClServico"), {{"cdAtividade", carregada.lida.cdAtividade}}, copiaFiscal(carregada, colunas),
        colunas(nova), QStringLiteral("a classificação de serviço %1").arg(carregada.lida.cdAtividade));
    // gravaAlteracoes answers the names of the columns changed, so a new description alone gives
    // false and a new CTM gives true.
    return alteradas.contains(QStringLiteral("cdClassificacao"));
}

bool excluiServico(Transacao& t, qint64 cdAtividade)
{
    zv::db::exigeSemReferencias(t.db(), QStringLiteral("ClServico"), {{QStringLiteral("cdAtividade"), cdAtividade}});
    return zv::db::executa(t.db(), QStringLiteral("DELETE FROM ClServico WHERE cdAtividade = :CODIGO"), {{"CODIGO", cdAtividade}})
        == 1;
}

void incluiCnae(Transacao& t, const QString& codigo, const QString& descricao, bool usaNaNfse)
{
    zv::db::executa(t.db(), QStringLiteral("INSERT INTO CNAE (cdCNAE, dsCNAE, dsFlag) VALUES (:CD, :DS, :DSFLAG)"),
                    {{"CD", codigo}, {"DS", descricao}, {"DSFLAG", usaNaNfse ? 1 : 0}});
}

void alteraCnae(Transacao& t, const Carregada<LinhaCnae>& carregada, const LinhaCnae& nova)
{
    const auto colunas = [](const LinhaCnae& l) -> zv::db::Colunas {
        // The bool takes the same 1 or 0 form the insert binds, in all three copies, so they are
        // compared like with like.
        return {{"dsCNAE", l.descricao}, {"dsFlag", l.usaNaNfse ? 1 : 0}};
    };
    zv::db::gravaAlteracoes(t.db(), QStringLiteral("CNAE"), {{"cdCNAE", carregada.lida.codigo}}, copiaFiscal(carregada, colunas),
                            colunas(nova), QStringLiteral("o CNAE %1").arg(carregada.lida.codigo));
}

bool excluiCnae(Transacao& t, const QString& codigo)
{
    // The check goes first here too, so a CNAE still in use ends in the exception and not in a
    // false answer.
    zv::db::exigeSemReferencias(t.db(), QStringLiteral("CNAE"), {{QStringLiteral("cdCNAE"), codigo}});
    return zv::db::executa(t.db(), QStringLiteral("DELETE FROM CNAE WHERE cdCNAE = :CODIGO"), {{"CODIGO", codigo}}) == 1;
}

} // namespace TDAORegistrosFiscais
