/*
 * Reads from the database the texts, photo path and additional codes of one product, for the
 * details viewer to show. Two queries run one after the other on the connection given and fill one
 * plain struct, so the caller needs no SQL.
 */
#include "products/consulta/DadosEspecificacao.h"

#include "platform/db/Consulta.h"

namespace zv::cadprodutos {

EspecificacaoProduto LeEspecificacao(const QSqlDatabase& db, int cdProduto)
{
    EspecificacaoProduto d;
    zv::db::Consulta adicionais(db, QStringLiteral("SELECT cdAdicional FROM CodAdicional WHERE cdProduto = :CDPRODUTO ORDER BY cdAdicional"));
    adicionais.executa({{"CDPRODUTO", cdProduto}});
    while (adicionais.proxima())
        d.adicionais << adicionais.valor(0).toString();

    // The LEFT JOIN keeps the product's row when it has no manufacturer; the name then comes back
    // null and turns into an empty string.
    zv::db::Consulta produto(db, QStringLiteral("SELECT P.dsEspecificacao, P.dsCaminho, P.nmProduto, P.dsReferencia, "
                                                "P.cdFabricante, F.nmPessoa FROM Produto P "
                                                "LEFT JOIN Pessoa F ON F.cdPessoa = P.cdPessoa_1 WHERE P.cdProduto = :CDPRODUTO"));
    produto.executa({{"CDPRODUTO", cdProduto}});
    if (produto.proxima()) {
        d.encontrado = true;
        d.especificacao = produto.valor(0).toString();
        d.caminho = produto.valor(1).toString();
        d.nome = produto.valor(2).toString();
        d.referencia = produto.valor(3).toString();
        d.codigoBarras = produto.valor(4).toString();
        d.fabricante = produto.valor(5).toString();
    }
    return d;
}

} // namespace zv::cadprodutos
