/*
 * Runs one parameterised SELECT per question of the product screen and hands back plain values,
 * keeping no state between calls. The look-ups by typed code go through umaLinha, which accepts a
 * single row only, while the others take the first row they get. The look-ups by name let
 * TextoIdentifica supply both the condition and the ordering, and break ties with AtualPrimeiro. A
 * missing row comes back as an empty optional, or as an empty string where the function returns
 * text; errors are not caught here.
 */
#include "products/tela/ConsultasPaginas.h"

#include "platform/db/Identificacao.h"
#include "platform/db/Consulta.h"

namespace zv::cadprodutos {

namespace {

// The one row the statement answers; none for no row or more than one.
std::optional<QSqlRecord> umaLinha(zv::db::Consulta& q)
{
    // The parameters must be bound before the call, since the statement is executed here.
    q.executa();
    if (!q.proxima())
        return std::nullopt;
    QSqlRecord r = q.registro();
    // Each field is overwritten with what valor(i) gives, so a caller reading the record by column
    // name gets the same values the other look-ups read by index. This has to happen before the
    // next proxima(), which leaves the row.
    for (int i = 0; i < r.count(); ++i)
        r.setValue(i, q.valor(i));
    // A second row makes the code ambiguous, and the caller gets the same empty answer as for an
    // unknown code.
    if (q.proxima())
        return std::nullopt;
    return r;
}

} // namespace

// The inner joins want a Fornecedor and an Endereco row. A supplier with no address gives no row
// and one with two addresses gives two, so umaLinha answers none in both cases.
std::optional<QSqlRecord> fornecedorPorCodigo(const QSqlDatabase& db, qlonglong codigo)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT P.cdPessoa, P.nmPessoa, E.dsUF, F.dsFlag FROM Pessoa P INNER JOIN "
                                          "Fornecedor F ON P.cdPessoa = F.cdPessoa INNER JOIN Endereco E ON P.cdPessoa "
                                          "= E.cdPessoa WHERE P.Ser = 'F' AND P.cdPessoa = :cdPessoa"));
    q.param(QStringLiteral("cdPessoa"), codigo);
    return umaLinha(q);
}

// No address is joined here, unlike fornecedorPorCodigo, so the number of addresses does not
// affect the answer. A supplier whose dsFlag is not 'S' is treated as not found.
std::optional<QSqlRecord> fabricantePorCodigo(const QSqlDatabase& db, qlonglong codigo)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT P.nmPessoa FROM Pessoa P INNER JOIN Fornecedor F ON P.cdPessoa = "
                                          "F.cdPessoa WHERE P.Ser = 'F' AND F.dsFlag = 'S' AND P.cdPessoa = :cdPessoa"));
    q.param(QStringLiteral("cdPessoa"), codigo);
    return umaLinha(q);
}

std::optional<QSqlRecord> grupoPorCodigo(const QSqlDatabase& db, qlonglong codigo)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT G.nmGrupo AS Grupo, G.cdGrupo AS \"Código\" FROM Grupo G WHERE "
                                          "G.cdGrupo = :cdGrupo"));
    q.param(QStringLiteral("cdGrupo"), codigo);
    return umaLinha(q);
}

// Both codes must match: a subgroup that exists under another group is not found.
std::optional<QSqlRecord> subGrupoPorCodigo(const QSqlDatabase& db, qlonglong subGrupo, qlonglong grupo)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT nmSubGrupo AS SubGrupo, cdSubGrupo AS \"Código\" FROM SubGrupo WHERE "
                                          "cdSubGrupo = :cdSubGrupo AND cdGrupo = :cdGrupo"));
    q.param(QStringLiteral("cdSubGrupo"), subGrupo);
    q.param(QStringLiteral("cdGrupo"), grupo);
    return umaLinha(q);
}

// The values are read by position, so the SELECT list must keep the order of the fields in
// AliquotaIcms. A null number becomes 0 and cannot be told from a stored zero.
std::optional<AliquotaIcms> aliquotaIcms(const QSqlDatabase& db, const QString& codigo)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT vlValor, vlAliqFCP, nrReducao, vlAliquotaReduzida, dsFlag FROM "
                                          "Aliquotas WHERE dsCodTributacao = :codigo"));
    q.param(QStringLiteral("codigo"), codigo);
    q.executa();
    if (!q.proxima())
        return std::nullopt;
    return AliquotaIcms{q.valor(0).toDouble(), q.valor(1).toDouble(), q.valor(2).toDouble(), q.valor(3).toDouble(),
                        q.valor(4).toString()};
}

std::optional<double> aliquotaIpi(const QSqlDatabase& db, const QString& codigo)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT vlValor FROM AliquotasIPI WHERE dsCodTributacao = :cod"));
    q.param(QStringLiteral("cod"), codigo);
    q.executa();
    if (!q.proxima())
        return std::nullopt;
    return q.valor(0).toDouble();
}

QString descricaoSituacaoIpi(const QSqlDatabase& db, const QString& situacao)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT dsDescricao FROM CodigoStIPI WHERE dsStIPI = :ds"));
    q.param(QStringLiteral("ds"), situacao);
    q.executa();
    return q.proxima() ? q.valor(0).toString() : QString();
}

// The left joins keep the row when a person code is null or no longer registered; only that name
// is then null. With inner joins one missing person would hide all three changes.
std::optional<std::array<QVariant, 6>> historicoPrecos(const QSqlDatabase& db, int produto)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT A.dtAlteracaoVarejo, P.nmPessoa AS PessoaVarejo, A.dtAlteracaoAtacado, "
                                          "P2.nmPessoa AS PessoaAtacado, A.dtAlteracaoCompra, P3.nmPessoa AS PessoaCompra "
                                          "FROM AlteracaoPreco A LEFT JOIN Pessoa P ON A.cdPessoaVarejo = P.cdPessoa "
                                          "LEFT JOIN Pessoa P2 ON A.cdPessoaAtacado = P2.cdPessoa LEFT JOIN Pessoa P3 "
                                          "ON A.cdPessoaCompra = P3.cdPessoa WHERE (A.cdProduto = :codigo)"));
    q.param(QStringLiteral("codigo"), produto);
    q.executa();
    if (!q.proxima())
        return std::nullopt;
    std::array<QVariant, 6> linha;
    // The column order of the SELECT is the array's contract: even positions hold the moments, odd
    // ones the names.
    for (int i = 0; i < 6; ++i)
        linha[i] = q.valor(i);
    return linha;
}

// Of the persons a name names alike, the one the product has now, then the smaller code.
const QString AtualPrimeiro = QStringLiteral("CASE WHEN P.cdPessoa = :atual THEN 0 ELSE 1 END, P.cdPessoa");

// AtualPrimeiro is passed to id.ordem() as the tie-break. With persons 7 and 20 named alike and
// atual = 20, person 20 sorts as (0, 20) before (1, 7) and is chosen; with atual = 0 both rank 1
// and 7 wins. So looking up an unchanged name keeps the product's present supplier.
std::optional<std::pair<int, QString>> fornecedorPorNome(const QSqlDatabase& db, const QString& nome, int atual)
{
    const zv::db::TextoIdentifica id(QStringLiteral("P.nmPessoa"), QStringLiteral("nome"));
    zv::db::Consulta q(db, QStringLiteral("SELECT P.cdPessoa, E.dsUF FROM Pessoa P INNER JOIN Fornecedor F ON "
                                          "P.cdPessoa = F.cdPessoa INNER JOIN Endereco E ON P.cdPessoa = E.cdPessoa "
                                          "WHERE P.Ser = 'F' AND ")
                               + id.condicao() + QStringLiteral(" ORDER BY ") + id.ordem(AtualPrimeiro) + QStringLiteral(" LIMIT 1"));
    // liga() binds the name for the condition and ordering built by the same id; :atual comes from
    // AtualPrimeiro and is bound separately.
    id.liga(q, nome).param(QStringLiteral("atual"), atual);
    q.executa();
    if (!q.proxima())
        return std::nullopt;
    return std::pair{q.valor(0).toInt(), q.valor(1).toString()};
}

// Works as fornecedorPorNome does, narrowed to makers by dsFlag = 'S' and without the address
// join, so a maker needs no address to be found.
std::optional<int> fabricantePorNome(const QSqlDatabase& db, const QString& nome, int atual)
{
    const zv::db::TextoIdentifica id(QStringLiteral("P.nmPessoa"), QStringLiteral("nome"));
    zv::db::Consulta q(db, QStringLiteral("SELECT P.cdPessoa FROM Pessoa P INNER JOIN Fornecedor F ON P.cdPessoa = "
                                          "F.cdPessoa WHERE P.Ser = 'F' AND F.dsFlag = 'S' AND ")
                               + id.condicao() + QStringLiteral(" ORDER BY ") + id.ordem(AtualPrimeiro) + QStringLiteral(" LIMIT 1"));
    id.liga(q, nome).param(QStringLiteral("atual"), atual);
    q.executa();
    if (!q.proxima())
        return std::nullopt;
    return q.valor(0).toInt();
}

// A missing product, a null path and a path of blanks all give the empty string.
QString caminhoFotoProduto(const QSqlDatabase& db, int produto)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT dsCaminho FROM Produto WHERE cdProduto = :codigo"));
    q.param(QStringLiteral("codigo"), produto);
    q.executa();
    return q.proxima() ? q.valor(0).toString().trimmed() : QString();
}

// The product's factor stays a QVariant so that the caller can tell null from zero; the group's
// factor becomes a double, null turning into 0. A product without a matching group gives no row at
// all.
std::optional<std::pair<QVariant, double>> fatoresProduto(const QSqlDatabase& db, int produto)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT P.Fator_Compra, G.vlFator FROM Produto P INNER JOIN Grupo G ON P.cdGrupo "
                                          "= G.cdGrupo WHERE P.cdProduto = :codigo"));
    q.param(QStringLiteral("codigo"), produto);
    q.executa();
    if (!q.proxima())
        return std::nullopt;
    return std::pair{q.valor(0), q.valor(1).toDouble()};
}

// The order is purchase, retail, wholesale, and a null price reads as 0.
std::optional<std::array<double, 3>> precosGravados(const QSqlDatabase& db, int produto)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT vlCompra, vlPreco, vlAtacado FROM Produto WHERE cdProduto = :produto"));
    q.param(QStringLiteral("produto"), produto);
    q.executa();
    if (!q.proxima())
        return std::nullopt;
    return std::array<double, 3>{q.valor(0).toDouble(), q.valor(1).toDouble(), q.valor(2).toDouble()};
}

QString nomePessoa(const QSqlDatabase& db, int pessoa)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = :cdPessoa"));
    q.param(QStringLiteral("cdPessoa"), pessoa);
    q.executa();
    return q.proxima() ? q.valor(0).toString() : QString();
}

} // namespace zv::cadprodutos
