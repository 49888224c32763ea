/*
 * Builds SQL fragments as text and, in one place, runs one of them for a single launch. The text
 * arguments of the builders are column names, aliases or expressions inserted as they stand, so
 * they must be SQL and not data; the launch's key values are bound as parameters instead.
 */
#include "payables/comissao/SqlComissao.h"
#include "frame/session/Configuracao.h"

#include "platform/db/Consulta.h"

namespace zv::pagar {

namespace {

// Two digits of a date part, with the leading zero.
QString doisDigitos(const QString& parte)
{
    // 7 becomes '07' and 12 stays '12'.
    return QStringLiteral("(CASE WHEN %1 < 10 THEN '0' ELSE '' END || CAST(%1 AS VARCHAR(4)))").arg(parte);
}

} // namespace

QString sqlDataCurta(const QString& coluna)
{
    // Relies on integer division: 2005 / 100 is 20, so 2005 - 2000 leaves 5, which doisDigitos
    // pads to '05'.
    const QString ano = QStringLiteral("(zv_ano(%1) - 100 * (zv_ano(%1) / 100))").arg(coluna);
    return QStringLiteral("(CASE WHEN %1 IS NULL THEN NULL ELSE %2 || '-' || %3 || '-' || %4 END)")
        .arg(coluna, doisDigitos(QStringLiteral("zv_dia(%1)").arg(coluna)),
             doisDigitos(QStringLiteral("zv_mes(%1)").arg(coluna)), doisDigitos(ano));
}

QString sqlSemVendaOficina(const QString& aliasLancto)
{
    // The IS NOT NULL matters: one null in a NOT IN list makes the test unknown and would drop
    // every launch.
    return QStringLiteral(" AND %1.dsLancamento NOT IN (SELECT OFI.dsLancamento_1 FROM Orcamento OFI "
                          "WHERE OFI.nrObjeto > 0 AND OFI.dsLancamento_1 IS NOT NULL) ")
        .arg(aliasLancto);
}

QString sqlValorServico(bool filtraServico, const QString& aliasLancto)
{
    if (!filtraServico)
        return QStringLiteral("0");
    // COALESCE turns the null sum of a launch without such items into 0.
    return QStringLiteral("(SELECT COALESCE(SUM(ISV.nrQtd * ISV.vlUnitario), 0) FROM IteLcto ISV "
                          "INNER JOIN Produto PSV ON PSV.cdProduto = ISV.cdProduto "
                          "INNER JOIN Aliquotas ASV ON ASV.dsCodTributacao = PSV.dsCodTributacao "
                          "WHERE ISV.dsLancamento = %1.dsLancamento AND ISV.cdPessoa = %1.cdPessoa "
                          "AND ISV.dsStatus = %1.dsStatus AND ISV.dsCancelado IS NULL AND ASV.dsFlag = 'S')")
        .arg(aliasLancto);
}

QString sqlCidade(const QString& aliasPessoa)
{
    // MIN leaves one row however many addresses exist, where a join would repeat the customer.
    return QStringLiteral("(SELECT MIN(ECI.dsCidade) FROM Endereco ECI WHERE ECI.cdPessoa = %1.cdPessoa)").arg(aliasPessoa);
}

QString sqlDivisor(const QString& expressao)
{
    return QStringLiteral("(CASE WHEN COALESCE(%1, 0) = 0 THEN NULL ELSE CAST((%1) AS DOUBLE PRECISION) END)").arg(expressao);
}

zv::Currency getValorServico(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa,
                             const QString& dsStatus)
{
    // The fragment's default alias is L, so the outer table must keep that alias.
    zv::db::Consulta q(db, QStringLiteral("SELECT %1 AS valor FROM Lancto L WHERE L.dsLancamento = :lanc "
                                          "AND L.cdPessoa = :pessoa AND L.dsStatus = :status")
                               .arg(sqlValorServico(ConfiguracaoLoja().atual(db)->filtraComissaoServico())));
    q.executa({{"lanc", dsLancamento}, {"pessoa", cdPessoa}, {"status", dsStatus}});
    // A key that matches no launch gives zero.
    return q.proxima() ? zv::Currency::deVariant(q.valor(0)) : zv::Currency{};
}

} // namespace zv::pagar
