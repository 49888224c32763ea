/*
 * Read-only lookups on the domain connection, each keyed by an integer code bound as a named
 * parameter. Two return a single column as a QVariant; the third combines two queries into one
 * product specification.
 */
#include "dialogs/busca/ConsultasBusca.h"

#include "domain/comum/Dominio.h"
#include "platform/db/Consulta.h"

namespace ConsultasBusca {

QVariant serDaPessoa(int cdPessoa)
{
    return zv::db::escalar(zv::dominio::conexao(), QStringLiteral("SELECT Ser FROM Pessoa WHERE cdPessoa = :codigo"),
                           {{"codigo", cdPessoa}});
}

Especificacao especificacaoProduto(int cdProduto)
{
    const QSqlDatabase db = zv::dominio::conexao();
    Especificacao e;
    zv::db::Consulta adicionais(db, QStringLiteral("SELECT cdAdicional FROM CodAdicional WHERE cdProduto = :CDPRODUTO ORDER BY cdAdicional"));
    adicionais.executa({{"CDPRODUTO", cdProduto}});
    while (adicionais.proxima())
        e.adicionais << adicionais.valor(0).toString();
    zv::db::Consulta produto(db, QStringLiteral("SELECT dsEspecificacao, dsCaminho FROM Produto WHERE cdProduto = :CDPRODUTO"));
    produto.executa({{"CDPRODUTO", cdProduto}});
    // Only the first row is read. Without one, both texts keep their defaults, yet the additional
    // codes gathered above are still returned; a NULL column becomes an empty string.
    if (produto.proxima()) {
        e.especificacao = produto.valor(0).toString();
        e.caminho = produto.valor(1).toString();
    }
    return e;
}

QVariant valorRecibo(int nrRecibo)
{
    return zv::db::escalar(zv::dominio::conexao(), QStringLiteral("SELECT vlValor FROM Recibo WHERE nrRecibo = :recibo"),
                           {{"recibo", nrRecibo}});
}

} // namespace ConsultasBusca
