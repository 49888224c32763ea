/*
 * Reads the details the product screen shows beside its main record, and stores one of them, the
 * links to customer types. The look-ups are independent single SELECTs that read columns by
 * position, so a change to a column list must be carried to the indexes below it. Those answering
 * an optional keep a missing row apart from an empty value; the plain strings do not. The save
 * instead compares the list as loaded with the list as left by the user, under locks in a single
 * transaction.
 */
#include "products/tela/CargaProduto.h"

#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Transacao.h"

namespace zv::cadprodutos {

std::optional<std::pair<QString, QString>> fornecedorComUf(const QSqlDatabase& db, int fornecedor)
{
    // Inner joins: a person without a supplier row or without an address counts as missing too.
    zv::db::Consulta q(db, QStringLiteral("SELECT P.nmPessoa, E.dsUF FROM Pessoa P INNER JOIN Fornecedor F ON "
                                          "P.cdPessoa = F.cdPessoa INNER JOIN Endereco E ON P.cdPessoa = E.cdPessoa "
                                          "WHERE P.cdPessoa = :codigo"));
    q.param(QStringLiteral("codigo"), fornecedor);
    q.executa();
    if (!q.proxima())
        return std::nullopt;
    return std::pair{q.valor(0).toString(), q.valor(1).toString()};
}

QString nomeSubGrupo(const QSqlDatabase& db, int subGrupo)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT nmSubGrupo FROM SubGrupo WHERE cdSubGrupo = :codigo"));
    q.param(QStringLiteral("codigo"), subGrupo);
    q.executa();
    return q.proxima() ? q.valor(0).toString() : QString();
}

std::optional<NcmMercadoria> ncmMercadoria(const QSqlDatabase& db, int ncm)
{
    // The PIS text holds its situation code in the first two characters and the description from
    // the sixth: "01 - Abc" gives "01" and "Abc". The LEFT JOIN keeps an NCM that has no CEST,
    // whose `cest` is then empty.
    zv::db::Consulta q(db, QStringLiteral("SELECT N.cdCodigo, N.vlTaxa, N.cdClassificacao, N.dsClassificacao, N.nrPis, "
                                          "N.nrCofins, SUBSTR(N.dsPis, 1, 2) AS cstPis, SUBSTR(N.dsCofins, 1, 2) AS "
                                          "cstCofins, SUBSTR(N.dsPis, 6, 95) AS descPis, SUBSTR(N.dsCofins, 6, 95) AS "
                                          "descCofins, C.CEST FROM ClFiscal N LEFT JOIN TB_CEST C ON N.IdCEST = C.IdCEST "
                                          "WHERE N.cdCodigo = :cd"));
    q.param(QStringLiteral("cd"), ncm);
    q.executa();
    if (!q.proxima())
        return std::nullopt;
    NcmMercadoria n;
    n.mercosul = q.valor(2).toString();
    n.taxa = q.valor(1).toDouble();
    n.pis = q.valor(4).toDouble();
    n.cofins = q.valor(5).toDouble();
    n.cstPis = q.valor(6).toString();
    n.descricaoPis = q.valor(8).toString();
    n.cest = q.valor(10).toString();
    return n;
}

std::optional<std::pair<QString, double>> ncmComPisCofins(const QSqlDatabase& db, int ncm)
{
    // If either rate is NULL the SQL sum is NULL as well, and the rate answered is 0.
    zv::db::Consulta q(db, QStringLiteral("SELECT cdClassificacao, (nrPIS + nrCOFINS) AS vlTaxa FROM ClFiscal WHERE "
                                          "cdCodigo = :cd"));
    q.param(QStringLiteral("cd"), ncm);
    q.executa();
    if (!q.proxima())
        return std::nullopt;
    return std::pair{q.valor(0).toString(), q.valor(1).toDouble()};
}

std::optional<QString> classificacaoServico(const QSqlDatabase& db, int atividade)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT cdClassificacao FROM clServico WHERE cdAtividade = :cd"));
    q.param(QStringLiteral("cd"), atividade);
    q.executa();
    if (!q.proxima())
        return std::nullopt;
    return q.valor(0).toString();
}

std::optional<int> codigoDoNcm(const QSqlDatabase& db, const QString& ncm, bool servico)
{
    zv::db::Consulta q(db, servico ? QStringLiteral("SELECT MIN(cdAtividade) FROM clServico WHERE cdClassificacao = :ncm")
                                   : QStringLiteral("SELECT MIN(cdCodigo) FROM ClFiscal WHERE cdClassificacao = :ncm"));
    q.param(QStringLiteral("ncm"), ncm.trimmed());
    q.executa();
    // MIN without grouping returns a row even when nothing matches, so the NULL test is what
    // detects an unknown code. If rows 12 and 30 hold the same number, 12 is answered.
    if (!q.proxima() || q.valor(0).isNull())
        return std::nullopt;
    return q.valor(0).toInt();
}

QString codigoFci(const QSqlDatabase& db, int produto)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT cdControleFCI FROM FCI WHERE cdproduto = :cdproduto"));
    q.param(QStringLiteral("cdproduto"), produto);
    q.executa();
    return q.proxima() ? q.valor(0).toString() : QString();
}

QDateTime ultimaMovimentacao(const QSqlDatabase& db, int produto)
{
    // The join needs all three columns: an entry with the same `dsLancamento` but another status
    // or person must not lend its date to this item.
    zv::db::Consulta q(db, QStringLiteral("SELECT MAX(l.dtDataHora) AS DT FROM IteLcto i INNER JOIN Lancto l ON "
                                          "l.dsLancamento = i.dsLancamento AND l.dsStatus = i.dsStatus AND l.cdPessoa = "
                                          "i.cdPessoa WHERE l.dsStatus IN ('C', 'P') AND i.cdProduto = :cdProduto"));
    q.param(QStringLiteral("cdProduto"), produto);
    q.executa();
    return q.proxima() ? zv::db::momentoDe(q.valor(0)) : QDateTime();
}

std::optional<std::pair<QVariant, QVariant>> producaoFormula(const QSqlDatabase& db, int produto)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT qtdFabricada, nrRendimento FROM Produto WHERE cdProduto = :codigo"));
    q.param(QStringLiteral("codigo"), produto);
    q.executa();
    if (!q.proxima())
        return std::nullopt;
    // Handed over as QVariant so that a NULL quantity or yield stays distinct from a stored 0.
    return std::pair{q.valor(0), q.valor(1)};
}

QList<int> tiposClienteDoProduto(const QSqlDatabase& db, int produto)
{
    QList<int> codigos;
    zv::db::Consulta q(db, QStringLiteral("SELECT cdTipoCli FROM Produto_TipoCli WHERE cdProduto = :CDPRODUTO "
                                          "ORDER BY cdTipoCli"));
    q.executa({{"CDPRODUTO", produto}});
    while (q.proxima())
        codigos << q.valor(0).toInt();
    return codigos;
}

void gravaTiposClienteDoProduto(const QSqlDatabase& db, int produto, const QList<int>& carregados,
                                const std::optional<QList<int>>& tipos, const QString& registro)
{
    // Tested before the transaction opens, so a product without a code takes no lock.
    if (produto <= 0)
        throw zv::Erro(QStringLiteral("O produto não tem código."));
    // Turns codes into the one-column rows the list save compares: 3 and 7 become two rows, each
    // with its own `cdTipoCli`.
    const auto linhas = [](const QList<int>& codigos) {
        QList<zv::db::Colunas> l;
        for (int c : codigos)
            l.append({{QStringLiteral("cdTipoCli"), c}});
        return l;
    };
    // Opened ahead of the locking reads so that their locks last until the links are written; any
    // throw below leaves without `confirma`.
    zv::db::Transacao t(db);
    const zv::db::Colunas chave{{QStringLiteral("cdProduto"), produto}};
    // The product's own lock first: its links are saved only while it is there.
    if (!zv::db::leLinhaTravada(db, QStringLiteral("Produto"), chave, {}))
        throw zv::db::CopiaVencida(zv::db::CopiaVencida::Motivo::Excluido, registro);
    // A type linked anew is still registered (another station may have deleted it while it was
    // being chosen): never a link to a type that is not there.
    for (int c : tipos.value_or(QList<int>()))
        if (!carregados.contains(c)
            && !zv::db::leLinhaTravada(db, QStringLiteral("TpCliente"), {{QStringLiteral("cdCodigo"), c}}, {}))
            throw zv::db::CopiaVencida(zv::db::CopiaVencida::Motivo::Excluido, QStringLiteral("o tipo de cliente %1").arg(c));
    // Loaded 1 and 2, left as 2 and 5: 5 is inserted after its type was checked above, 1 is
    // deleted and 2 is untouched; a link 9 added meanwhile by another station is in neither list
    // and stays. Without `tipos` the new list is empty, so every loaded link is removed.
    zv::db::gravaListaAlterada(db, QStringLiteral("Produto_TipoCli"), chave, {QStringLiteral("cdTipoCli")}, linhas(carregados),
                               linhas(tipos.value_or(QList<int>())), registro);
    t.confirma();
}

} // namespace zv::cadprodutos
