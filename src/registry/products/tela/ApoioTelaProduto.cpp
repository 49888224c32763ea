/*
 * Answers small questions of the product screen with one SELECT each, on the connection the caller
 * passes. Nothing is cached or written, so each call sees the current rows and the functions can
 * run in any order. Missing rows come back as 0, an empty list or false, whereas a database error
 * is not caught here.
 */
#include "products/tela/ApoioTelaProduto.h"

#include "platform/db/Consulta.h"

namespace zv::cadprodutos {

namespace {

// For fixed statements without bound values; a NULL in the column becomes an empty string in the
// list.
QStringList primeiraColuna(const QSqlDatabase& db, const QString& sql)
{
    zv::db::Consulta q(db, sql);
    q.executa();
    QStringList r;
    while (q.proxima())
        r << q.valor(0).toString();
    return r;
}

} // namespace

double aliquotaIcmsEstado(const QSqlDatabase& db, const QString& uf)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT nrIcms FROM Estado WHERE dsUf = :estado"));
    q.param(QStringLiteral("estado"), uf);
    q.executa();
    // A registered state whose rate is NULL also gives 0, so the caller cannot tell it from a
    // missing one.
    return q.proxima() ? q.valor(0).toDouble() : 0;
}

QList<QPair<QString, QString>> situacoesTributarias(const QSqlDatabase& db, bool simples)
{
    // CSOSN codes have 4 characters, CST codes 3.
    zv::db::Consulta q(db, QStringLiteral("SELECT dsSituacaoTributaria, dsDescricao FROM CodigoST WHERE "
                                          "LENGTH(dsSituacaoTributaria) = :tamanho ORDER BY dsSituacaoTributaria"));
    q.param(QStringLiteral("tamanho"), simples ? 4 : 3);
    q.executa();
    QList<QPair<QString, QString>> r;
    while (q.proxima())
        r.append({q.valor(0).toString(), q.valor(1).toString()});
    return r;
}

QStringList codigosTributacao(const QSqlDatabase& db)
{
    // In SQL a NULL flag fails this comparison too, so such codes are left out with those marked
    // "I".
    return primeiraColuna(db, QStringLiteral("SELECT dsCodTributacao FROM Aliquotas WHERE dsFlag <> 'I' ORDER BY "
                                             "dsCodTributacao"));
}

QStringList codigosTributacaoIpi(const QSqlDatabase& db)
{
    return primeiraColuna(db, QStringLiteral("SELECT dsCodTributacao FROM AliquotasIPI ORDER BY dsCodTributacao"));
}

QStringList situacoesIpiVenda(const QSqlDatabase& db)
{
    // Codes that are not numbers stay out, as the integer comparison leaves them.
    QStringList r;
    for (const QString& cd : primeiraColuna(db, QStringLiteral("SELECT dsStIPI FROM CodigoStIPI ORDER BY dsStIPI"))) {
        bool ok = false;
        // "49" stays out and "50" goes in; " 99 " passes because it is trimmed for the test, but
        // it is listed as stored.
        if (cd.trimmed().toInt(&ok) > 49 && ok)
            r << cd;
    }
    return r;
}

QStringList unidadesProduto(const QSqlDatabase& db)
{
    return primeiraColuna(db, QStringLiteral("SELECT dsUnidade FROM Unidade ORDER BY zv_ordem(dsUnidade), dsUnidade"));
}

bool existeCadastroPrevio(const QSqlDatabase& db, CadastroPrevio cadastro)
{
    QString sql;
    // There is no default branch: a new enumerator needs its own statement here, or an empty one
    // would be executed.
    switch (cadastro) {
    case CadastroPrevio::Fornecedor:
        sql = QStringLiteral("SELECT cdPessoa FROM Pessoa WHERE Ser = 'F' LIMIT 1");
        break;
    case CadastroPrevio::Fabricante:
        sql = QStringLiteral("SELECT P.cdPessoa FROM Pessoa P INNER JOIN Fornecedor F ON P.cdPessoa = F.cdPessoa WHERE "
                             "P.Ser = 'F' AND F.dsFlag = 'S' LIMIT 1");
        break;
    case CadastroPrevio::Grupo:
        sql = QStringLiteral("SELECT cdGrupo FROM Grupo LIMIT 1");
        break;
    case CadastroPrevio::SubGrupo:
        sql = QStringLiteral("SELECT cdSubGrupo FROM SubGrupo LIMIT 1");
        break;
    }
    zv::db::Consulta q(db, sql);
    q.executa();
    return q.proxima();
}

int codigoProdutoProposto(const QSqlDatabase& db)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT MAX(cdProduto) FROM Produto"));
    q.executa();
    // MAX over an empty table still returns one row, holding NULL, which reads as 0 and proposes
    // 1; with 41 as the largest code the proposal is 42.
    return (q.proxima() ? q.valor(0).toInt() : 0) + 1;
}

} // namespace zv::cadprodutos
