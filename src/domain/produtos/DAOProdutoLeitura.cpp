#include "produtos/DAOProduto.h"

#include "comum/Dominio.h"
#include "db/Consulta.h"

using zv::db::Consulta;
using zv::dominio::conexao;

double TDAOProduto::getValorIPIVenda(int cdProduto)
{
    // The sale IPI rate; 0 without a rate row.
    Consulta q(conexao(), QStringLiteral("SELECT COALESCE(A.vlValor, 0) VLIPIVENDA FROM Produto P "
                                         "LEFT JOIN AliquotasIPI A ON A.dsCodTributacao = P.cdIPI "
                                         "WHERE P.cdProduto = :CDPRODUTO"));
    q.param(QStringLiteral("CDPRODUTO"), cdProduto);
    q.executa();
    return q.proxima() ? q.valor(QStringLiteral("VLIPIVENDA")).toDouble() : 0.0;
}
