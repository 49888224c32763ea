#include "domain/classificacao/DAORegistrosFiscais.h"

#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

using zv::db::Transacao;

namespace TDAORegistrosFiscais {

void incluiAliquota(Transacao& t, const LinhaAliquota& a)
{
    zv::db::executa(t.db(),
                    QStringLiteral("INSERT INTO Aliquotas (dsCodTributacao, dsFlag, vlValor, nrReducao, vlAliquotaReduzida, "
                                   "vlAliqFCP) VALUES (:CODIGO, :FLAG, :VALOR, :REDUCAO, :ALIQREDUZIDA, :FCP)"),
                    {{"CODIGO", a.codigo}, {"FLAG", a.flag}, {"VALOR", a.valor}, {"REDUCAO", a.reducao},
                     {"ALIQREDUZIDA", a.reduzida}, {"FCP", a.fcp}});
}

bool alteraAliquota(Transacao& t, const LinhaAliquota& a)
{
    return zv::db::executa(t.db(),
                           QStringLiteral("UPDATE Aliquotas SET vlValor = :VALOR, nrReducao = :REDUCAO, vlAliqFCP = :FCP, "
                                          "vlAliquotaReduzida = :ALIQREDUZIDA WHERE dsCodTributacao = :CODIGO"),
                           {{"VALOR", a.valor}, {"REDUCAO", a.reducao}, {"FCP", a.fcp}, {"ALIQREDUZIDA", a.reduzida},
                            {"CODIGO", a.codigo}})
        == 1;
}

bool excluiAliquota(Transacao& t, const QString& codigo)
{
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

bool alteraAliquotaIPI(Transacao& t, const LinhaAliquota& a)
{
    return zv::db::executa(t.db(),
                           QStringLiteral("UPDATE AliquotasIPI SET vlValor = :VALOR, nrReducao = :REDUCAO, "
                                          "vlAliquotaReduzida = :ALIQREDUZIDA WHERE dsCodTributacao = :CODIGO"),
                           {{"VALOR", a.valor}, {"REDUCAO", a.reducao}, {"ALIQREDUZIDA", a.reduzida}, {"CODIGO", a.codigo}})
        == 1;
}

bool excluiAliquotaIPI(Transacao& t, const QString& codigo)
{
    return zv::db::executa(t.db(), QStringLiteral("DELETE FROM AliquotasIPI WHERE dsCodTributacao = :CODIGO"),
                           {{"CODIGO", codigo}})
        == 1;
}

bool alteraCodigoST(Transacao& t, const QString& codigo, const QString& descricao, const QString& lei, double aliquotaCredito,
                    const QString& memo)
{
    return zv::db::executa(t.db(),
                           QStringLiteral("UPDATE CodigoST SET dsDescricao = :DESCRICAO, dsLei = :LEI, AliqCredSN = :ALIQCREDSN, "
                                          "MemoAdic = :MEMOADIC WHERE dsSituacaoTributaria = :CODIGO"),
                           {{"DESCRICAO", descricao}, {"LEI", lei}, {"ALIQCREDSN", aliquotaCredito}, {"MEMOADIC", memo},
                            {"CODIGO", codigo}})
        == 1;
}

qint64 incluiCest(Transacao& t, const QString& cest, const QString& descricao)
{
    return zv::db::escalar(t.db(),
                           QStringLiteral("INSERT INTO TB_CEST (CEST, Descricao) VALUES (:CEST, :Descricao) RETURNING idCEST"),
                           {{"CEST", cest}, {"Descricao", descricao}})
        .toLongLong();
}

bool alteraCest(Transacao& t, qint64 idCEST, const QString& cest, const QString& descricao)
{
    return zv::db::executa(t.db(), QStringLiteral("UPDATE TB_CEST SET CEST = :CEST, Descricao = :Descricao WHERE idCEST = :idCEST"),
                           {{"CEST", cest}, {"Descricao", descricao}, {"idCEST", idCEST}})
        == 1;
}

bool excluiCest(Transacao& t, qint64 idCEST)
{
    return zv::db::executa(t.db(), QStringLiteral("DELETE FROM TB_CEST WHERE idCEST = :idCEST"), {{"idCEST", idCEST}}) == 1;
}

void incluiCfop(Transacao& t, const QString& cdCFOP, const QString& cdSubCFOP, const QString& descricao,
                const QString& natureza, bool alteraEstoque)
{
    zv::db::executa(t.db(),
                    QStringLiteral("INSERT INTO CFOP (cdCFOP, cdSubCFOP, dsCFOP, dsCFOP_Sai_na_Nota, FL_AlterarEstoque) "
                                   "VALUES (:CDCFOP, :CDSUBCFOP, :DSCFOP, :NATUREZA, :BaixarEstoque)"),
                    {{"CDCFOP", cdCFOP}, {"CDSUBCFOP", cdSubCFOP}, {"DSCFOP", descricao}, {"NATUREZA", natureza},
                     {"BaixarEstoque", alteraEstoque ? 1 : 0}});
}

bool alteraCfop(Transacao& t, const QString& cdCFOP, const QString& cdSubCFOP, const QString& descricao,
                const QString& natureza, bool alteraEstoque)
{
    return zv::db::executa(t.db(),
                           QStringLiteral("UPDATE CFOP SET dsCFOP_Sai_na_Nota = :NATUREZA, dsCFOP = :DSCFOP, "
                                          "FL_AlterarEstoque = :BaixarEstoque WHERE cdCFOP = :CDCFOP AND cdSubCFOP = :CDSUBCFOP"),
                           {{"NATUREZA", natureza}, {"DSCFOP", descricao}, {"BaixarEstoque", alteraEstoque ? 1 : 0},
                            {"CDCFOP", cdCFOP}, {"CDSUBCFOP", cdSubCFOP}})
        == 1;
}

bool excluiCfop(Transacao& t, const QString& cdCFOP, const QString& cdSubCFOP)
{
    return zv::db::executa(t.db(), QStringLiteral("DELETE FROM CFOP WHERE cdCFOP = :CDCFOP AND cdSubCFOP = :CDSUBCFOP"),
                           {{"CDCFOP", cdCFOP}, {"CDSUBCFOP", cdSubCFOP}})
        == 1;
}

qint64 incluiServico(Transacao& t, const QString& ctm, const QString& descricao)
{
    return zv::db::escalar(t.db(),
                           QStringLiteral("INSERT INTO ClServico (cdClassificacao, dsClassificacao) VALUES (:CODIGO, :NOME) "
                                          "RETURNING cdAtividade"),
                           {{"CODIGO", ctm}, {"NOME", descricao}})
        .toLongLong();
}

bool alteraServico(Transacao& t, qint64 cdAtividade, const QString& ctm, const QString& descricao)
{
    return zv::db::executa(t.db(),
                           QStringLiteral("UPDATE ClServico SET cdClassificacao = :CLASS, dsClassificacao = :DS "
                                          "WHERE cdAtividade = :CODIGO"),
                           {{"CLASS", ctm}, {"DS", descricao}, {"CODIGO", cdAtividade}})
        == 1;
}

bool excluiServico(Transacao& t, qint64 cdAtividade)
{
    return zv::db::executa(t.db(), QStringLiteral("DELETE FROM ClServico WHERE cdAtividade = :CODIGO"), {{"CODIGO", cdAtividade}})
        == 1;
}

void incluiCnae(Transacao& t, const QString& codigo, const QString& descricao, bool usaNaNfse)
{
    zv::db::executa(t.db(), QStringLiteral("INSERT INTO CNAE (cdCNAE, dsCNAE, dsFlag) VALUES (:CD, :DS, :DSFLAG)"),
                    {{"CD", codigo}, {"DS", descricao}, {"DSFLAG", usaNaNfse ? 1 : 0}});
}

bool alteraCnae(Transacao& t, const QString& codigo, const QString& descricao, bool usaNaNfse)
{
    return zv::db::executa(t.db(), QStringLiteral("UPDATE CNAE SET dsCNAE = :DS, dsFlag = :DSFLAG WHERE cdCNAE = :CODIGO"),
                           {{"DS", descricao}, {"DSFLAG", usaNaNfse ? 1 : 0}, {"CODIGO", codigo}})
        == 1;
}

bool excluiCnae(Transacao& t, const QString& codigo)
{
    return zv::db::executa(t.db(), QStringLiteral("DELETE FROM CNAE WHERE cdCNAE = :CODIGO"), {{"CODIGO", codigo}}) == 1;
}

} // namespace TDAORegistrosFiscais
