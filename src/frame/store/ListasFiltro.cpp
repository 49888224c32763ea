/*
 * Each function here hands one SELECT to zv::db::nomesCodigos and returns the resulting list as it
 * comes; nothing is kept between calls. Every SELECT names the text column first and the code
 * second, to match the pair in Itens. Sorting is by zv_ordem of the name and then by code, so
 * entries sharing a name still come in a fixed order. The person lists differ in the tests they
 * combine: the kind in Pessoa.Ser, the active mark in dsAtivo, and an inner join that demands a
 * row in Fornecedor, Cliente or Funcionario.
 */
#include "frame/store/ListasFiltro.h"

#include "platform/db/NomesCodigos.h"

namespace ListasFiltro {

Itens grupos(const QSqlDatabase& db)
{
    return zv::db::nomesCodigos(db, QStringLiteral("SELECT nmGrupo, cdGrupo FROM Grupo ORDER BY zv_ordem(nmGrupo), cdGrupo"));
}

// Subgroups of all groups together: two groups that each have a subgroup of the same name give two
// entries, told apart only by their code.
Itens subgrupos(const QSqlDatabase& db)
{
    return zv::db::nomesCodigos(db, QStringLiteral("SELECT nmSubGrupo, cdSubGrupo FROM SubGrupo ORDER BY zv_ordem(nmSubGrupo), cdSubGrupo"));
}

Itens subgruposDoGrupo(const QSqlDatabase& db, int grupo)
{
    // The group travels as the bound value :grupo, so the key in the list must match the
    // placeholder's name.
    return zv::db::nomesCodigos(db, QStringLiteral("SELECT nmSubGrupo, cdSubGrupo FROM SubGrupo WHERE cdGrupo = :grupo ORDER BY zv_ordem(nmSubGrupo), cdSubGrupo"),
                                {{"grupo", grupo}});
}

Itens fabricantesAtivos(const QSqlDatabase& db)
{
    // Three tests must hold besides the supplier row: active, kind 'F' and dsFlag 'S'. A NULL in
    // any of them drops the person, since a comparison with NULL is not true.
    return zv::db::nomesCodigos(db, QStringLiteral("SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P INNER JOIN Fornecedor F ON P.cdPessoa = F.cdPessoa"
                                                   " WHERE P.dsAtivo = 'S' AND P.Ser = 'F' AND F.dsFlag = 'S' ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"));
}

// The test on dsFlag is the one difference from fabricantesAtivos, so whoever is listed there is
// listed here too.
Itens fornecedoresAtivos(const QSqlDatabase& db)
{
    return zv::db::nomesCodigos(db, QStringLiteral("SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P INNER JOIN Fornecedor F ON P.cdPessoa = F.cdPessoa"
                                                   " WHERE P.dsAtivo = 'S' AND P.Ser = 'F' ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"));
}

// Neither dsAtivo nor Ser is tested: the Fornecedor row alone qualifies, so inactive persons and
// persons of another kind appear as well.
Itens fornecedores(const QSqlDatabase& db)
{
    return zv::db::nomesCodigos(db, QStringLiteral("SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P INNER JOIN Fornecedor F ON P.cdPessoa = F.cdPessoa"
                                                   " ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"));
}

Itens clientesAtivos(const QSqlDatabase& db)
{
    // What makes a customer here is the Cliente row (aliased F), not Ser; clientesECartoes goes by
    // Ser instead.
    return zv::db::nomesCodigos(db, QStringLiteral("SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P INNER JOIN Cliente F ON P.cdPessoa = F.cdPessoa"
                                                   " WHERE P.dsAtivo = 'S' ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"));
}

Itens clientesAtacadoAtivos(const QSqlDatabase& db)
{
    return zv::db::nomesCodigos(db, QStringLiteral("SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P INNER JOIN Cliente F ON P.cdPessoa = F.cdPessoa"
                                                   " WHERE P.dsAtivo = 'S' AND F.dsAtacado = 'S' ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"));
}

Itens clientesVarejoAtivos(const QSqlDatabase& db)
{
    // The IS NULL branch is needed because NULL = 'N' is not true. The parentheses matter too: AND
    // binds tighter than OR, so without them inactive customers with a NULL dsAtacado would be
    // listed.
    return zv::db::nomesCodigos(db, QStringLiteral("SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P INNER JOIN Cliente F ON P.cdPessoa = F.cdPessoa"
                                                   " WHERE P.dsAtivo = 'S' AND (F.dsAtacado = 'N' OR F.dsAtacado IS NULL) ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"));
}

// Takes any active person with a Funcionario row, whatever the kind or post;
// funcionariosUsuariosAtivos narrows this by kind and vendedoresRota by post as well.
Itens vendedoresAtivos(const QSqlDatabase& db)
{
    return zv::db::nomesCodigos(db, QStringLiteral("SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P INNER JOIN Funcionario F ON P.cdPessoa = F.cdPessoa"
                                                   " WHERE P.dsAtivo = 'S' ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"));
}

Itens funcionariosUsuariosAtivos(const QSqlDatabase& db)
{
    return zv::db::nomesCodigos(db, QStringLiteral("SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P INNER JOIN Funcionario U ON P.cdPessoa = U.cdPessoa "
                                                   "WHERE P.Ser = 'U' AND P.dsAtivo = 'S' ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"));
}

Itens vendedoresRota(const QSqlDatabase& db)
{
    // The inner join with Cargo leaves out employees whose cdCargo matches no post. The post name
    // is compared after zv_fold, so the literal has to stay in lower case.
    return zv::db::nomesCodigos(db, QStringLiteral("SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P JOIN Funcionario F ON F.cdPessoa = P.cdPessoa "
                                                   "JOIN Cargo C ON C.cdCargo = F.cdCargo "
                                                   "WHERE P.Ser = 'U' AND P.dsAtivo = 'S' AND zv_fold(C.nmCargo) = 'vendedor' ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"));
}

// Unlike fabricantesPessoaF, this does not test Ser, so a flagged supplier of any kind is listed.
Itens fabricantes(const QSqlDatabase& db)
{
    return zv::db::nomesCodigos(db, QStringLiteral("SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P INNER JOIN Fornecedor F ON F.cdPessoa = P.cdPessoa"
                                                   " WHERE F.dsFlag = 'S' ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"));
}

// Reads Pessoa alone: a person of kind 'U' without a Funcionario row is listed here but not in
// funcionariosUsuariosAtivos.
Itens usuarios(const QSqlDatabase& db)
{
    return zv::db::nomesCodigos(db, QStringLiteral("SELECT nmPessoa, cdPessoa FROM Pessoa WHERE Ser = 'U' ORDER BY zv_ordem(nmPessoa), cdPessoa"));
}

Itens fabricantesPessoaF(const QSqlDatabase& db)
{
    return zv::db::nomesCodigos(db, QStringLiteral("SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P INNER JOIN Fornecedor F ON F.cdPessoa = P.cdPessoa "
                                                   "WHERE P.Ser = 'F' AND F.dsFlag = 'S' ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"));
}

Itens fornecedoresPessoaF(const QSqlDatabase& db)
{
    return zv::db::nomesCodigos(db, QStringLiteral("SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P INNER JOIN Fornecedor F ON F.cdPessoa = P.cdPessoa "
                                                   "WHERE P.Ser = 'F' ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"));
}

// Goes by Ser without joining Fornecedor, so it also lists persons of kind 'F' that
// fornecedoresPessoaF leaves out for having no supplier row.
Itens pessoasFornecedor(const QSqlDatabase& db)
{
    return zv::db::nomesCodigos(db, QStringLiteral("SELECT nmPessoa, cdPessoa FROM Pessoa WHERE Ser = 'F' ORDER BY zv_ordem(nmPessoa), cdPessoa"));
}

Itens regioes(const QSqlDatabase& db)
{
    return zv::db::nomesCodigos(db, QStringLiteral("SELECT dsRegiao, cdRegiao FROM Regiao ORDER BY zv_ordem(dsRegiao), cdRegiao"));
}

// Runs the same SELECT as regioes, so both give the same entries in the same order.
Itens rotas(const QSqlDatabase& db)
{
    return zv::db::nomesCodigos(db, QStringLiteral("SELECT dsRegiao, cdRegiao FROM Regiao ORDER BY zv_ordem(dsRegiao), cdRegiao"));
}

Itens cartoes(const QSqlDatabase& db)
{
    return zv::db::nomesCodigos(db, QStringLiteral("SELECT nmPessoa, cdPessoa FROM Pessoa WHERE Ser = 'T' ORDER BY zv_ordem(nmPessoa), cdPessoa"));
}

Itens vendedoresDoCargo(const QSqlDatabase& db)
{
    // Selects the same people as vendedoresRota but shows and sorts by F.nmFuncionario. The code
    // is still P.cdPessoa, so a choice made in either list means the same person.
    return zv::db::nomesCodigos(db, QStringLiteral("SELECT F.nmFuncionario, P.cdPessoa FROM Funcionario F INNER JOIN Cargo C ON C.cdCargo = F.cdCargo"
                                                   " INNER JOIN Pessoa P ON P.cdPessoa = F.cdPessoa"
                                                   " WHERE P.Ser = 'U' AND zv_fold(C.nmCargo) = 'vendedor' AND P.dsAtivo = 'S'"
                                                   " ORDER BY zv_ordem(F.nmFuncionario), P.cdPessoa"));
}

Itens produtosIndustrializaveis(const QSqlDatabase& db)
{
    // dsTIPO_ITEM is matched as two-character text: a value stored as '1' would not match '01'.
    return zv::db::nomesCodigos(db, QStringLiteral("SELECT nmProduto, cdProduto FROM Produto WHERE dsTIPO_ITEM IN ('01', '02', '04', '10')"
                                                   " AND dsAtivo = 'S' ORDER BY zv_ordem(nmProduto), cdProduto"));
}

Itens produtosComFormula(const QSqlDatabase& db)
{
    // The join yields one row per Formula row; GROUP BY folds them, so a product with three
    // Formula rows is listed once. Inactive products are included.
    return zv::db::nomesCodigos(db, QStringLiteral("SELECT P.nmProduto, P.cdProduto FROM Produto P INNER JOIN Formula F"
                                                   " ON F.cdProduto = P.cdProduto WHERE P.tipoComposicao = 1"
                                                   " GROUP BY P.nmProduto, P.cdProduto ORDER BY zv_ordem(P.nmProduto), P.cdProduto"));
}

Itens pessoasDoTipo(const QSqlDatabase& db, const QString& ser)
{
    // The kind is matched exactly as passed and bound as :SER; "T" gives the same entries as
    // cartoes.
    return zv::db::nomesCodigos(db, QStringLiteral("SELECT nmPessoa, cdPessoa FROM Pessoa WHERE Ser = :SER ORDER BY zv_ordem(nmPessoa), cdPessoa"),
                                {{"SER", ser}});
}

Itens pessoasPagamento(const QSqlDatabase& db)
{
    // The kinds are tested without dsAtivo, so inactive persons stay selectable.
    return zv::db::nomesCodigos(db, QStringLiteral("SELECT nmPessoa, cdPessoa FROM Pessoa WHERE ser IN ('F','U','P','D') "
                                                   "ORDER BY zv_ordem(nmPessoa), cdPessoa"));
}

Itens clientesECartoes(const QSqlDatabase& db)
{
    return zv::db::nomesCodigos(db, QStringLiteral("SELECT nmPessoa, cdPessoa FROM Pessoa WHERE Ser IN ('C', 'T') ORDER BY zv_ordem(nmPessoa), cdPessoa"));
}

Itens cobradores(const QSqlDatabase& db)
{
    // GROUP BY keeps one entry per employee name and code. Pessoa is joined only for its active
    // mark; no kind or post is required.
    return zv::db::nomesCodigos(db, QStringLiteral("SELECT F.nmFuncionario, F.cdPessoa FROM Funcionario F INNER JOIN Pessoa P "
                                                   "ON P.cdPessoa = F.cdPessoa WHERE P.dsAtivo = 'S' "
                                                   "GROUP BY F.nmFuncionario, F.cdPessoa ORDER BY zv_ordem(F.nmFuncionario), F.cdPessoa"));
}

} // namespace ListasFiltro
