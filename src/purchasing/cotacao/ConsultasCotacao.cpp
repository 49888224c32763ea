// The look-up lists of the quotation screen.
#include "purchasing/cotacao/ConsultasCotacao.h"

#include "platform/db/Consulta.h"

namespace zv::compras {

QList<TFornecedorLista> fornecedoresCotacao(const QSqlDatabase& db)
{
    // The left joins keep a supplier without an address, or whose state is not in Estado, in the
    // list: its rate comes back as NULL and reads as 0. A person with two addresses gives two
    // rows. Ordering by code after the name gives suppliers of one name a fixed order.
    zv::db::Consulta q(db, QStringLiteral("SELECT P.nmPessoa, P.cdPessoa, E.nrIcms FROM Pessoa P "
                                          "INNER JOIN Fornecedor F ON F.cdPessoa = P.cdPessoa "
                                          "LEFT JOIN Endereco D ON D.cdPessoa = P.cdPessoa LEFT JOIN Estado E ON E.dsUf = D.dsUf "
                                          "WHERE P.dsAtivo = 'S' ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"));
    q.executa();
    QList<TFornecedorLista> r;
    while (q.proxima())
        r << TFornecedorLista{q.valor(0).toString(), q.valor(1).toInt(), q.valor(2).toDouble()};
    return r;
}

QList<TProdutoLista> produtosCotacao(const QSqlDatabase& db)
{
    // The columns are read by position, so their order here must match the fields of
    // TProdutoLista.
    zv::db::Consulta q(db, QStringLiteral("SELECT nmProduto, cdProduto, dsReferencia, nrQtdReal FROM Produto "
                                          "WHERE dsAtivo = 'S' ORDER BY zv_ordem(nmProduto), cdProduto"));
    q.executa();
    QList<TProdutoLista> r;
    while (q.proxima())
        r << TProdutoLista{q.valor(0).toString(), q.valor(1).toInt(), q.valor(2).toString(), q.valor(3).toDouble()};
    return r;
}

} // namespace zv::compras
