/*
 * Answers the item mapping form's questions about products, purchase orders, tax rates and
 * suppliers, one query per call and without shared state. Product, order and supplier codes typed
 * as text go through numeroOuNulo first, and those functions return their "not found" value
 * without a query when the text is no number. The other look-ups bind their arguments directly or
 * take none.
 */
#include "receipt/codfornecedor/ConsultasCodFornecedor.h"

#include "platform/db/Consulta.h"

namespace zv::recebimento::codfornecedor {

// " 0012 " gives 12, while "", "12A", "1,5" and a number too large for 64 bits give null. Callers
// test isNull() or bind the null, which matches no row in an equality.
QVariant numeroOuNulo(const QString& texto)
{
    bool ok = false;
    const qlonglong n = texto.trimmed().toLongLong(&ok);
    return ok ? QVariant(n) : QVariant();
}

namespace {

// A rate as the list shows it: no trailing zeros, decimal comma.
QString taxa(const QVariant& v)
{
    // Ten significant digits drop the trailing zeros: 18.00 gives "18", 7.5 gives "7,5", and a
    // null gives "0".
    return QString::number(v.isNull() ? 0.0 : v.toDouble(), 'g', 10).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

bool isProdutoCadastrado(const QSqlDatabase& db, const QString& cdProduto)
{
    const QVariant codigo = numeroOuNulo(cdProduto);
    if (codigo.isNull())
        return false;
    return zv::db::escalar(db, QStringLiteral("SELECT COUNT(*) FROM Produto WHERE cdProduto = :CDPRODUTO"), {{"CDPRODUTO", codigo}}).toInt() > 0;
}

QString descricaoProduto(const QSqlDatabase& db, const QString& cdProduto)
{
    const QVariant codigo = numeroOuNulo(cdProduto);
    if (codigo.isNull())
        return {};
    return zv::db::escalar(db, QStringLiteral("SELECT nmProduto FROM Produto WHERE cdProduto = :CDPRODUTO"), {{"CDPRODUTO", codigo}}).toString();
}

bool localicarPedidoDeCompra(const QSqlDatabase& db, const QString& nrPedido, const QString& cdFornecedor)
{
    const QVariant numero = numeroOuNulo(nrPedido);
    const QVariant fornecedor = numeroOuNulo(cdFornecedor);
    if (numero.isNull() || fornecedor.isNull())
        return false;
    // COALESCE makes an order with a null dsFlag count as open; a bare comparison with null would
    // drop that row.
    zv::db::Consulta q(db, QStringLiteral("SELECT nrLancto FROM PedidoCompra WHERE nrLancto = :Lancto AND cdPessoa_1 = :Fornecedor "
                                          "AND COALESCE(dsFlag, '') <> 'S'"));
    q.executa({{"Lancto", numero}, {"Fornecedor", fornecedor}});
    return q.proxima();
}

QStringList tributacoesSaida(const QSqlDatabase& db)
{
    QStringList lista;
    zv::db::Consulta q(db, QStringLiteral("SELECT dsCodTributacao, vlValor, nrReducao FROM Aliquotas WHERE dsFlag = 'C' ORDER BY dsCodTributacao"));
    q.executa();
    // A row with code "01", rate 18 and null reduction becomes "01|18%|0%".
    while (q.proxima())
        lista << q.valor(0).toString() + QLatin1Char('|') + taxa(q.valor(1)) + QStringLiteral("%|") + taxa(q.valor(2)) + QLatin1Char('%');
    return lista;
}

QString ProcuraNCM(const QSqlDatabase& db, const QString& ncm)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT cdCodigo FROM ClFiscal WHERE cdClassificacao = :NCM ORDER BY cdCodigo LIMIT 1"));
    q.executa({{"NCM", ncm}});
    return q.proxima() ? q.valor(0).toString() : QString();
}

// The name has to match exactly and the person must also have a row in Fornecedor; of several, the
// lowest code is taken.
int BuscarDiverso(const QSqlDatabase& db)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT P.cdPessoa FROM Pessoa P INNER JOIN Fornecedor F ON P.cdPessoa = F.cdPessoa "
                                          "WHERE P.nmPessoa = 'DIVERSO' ORDER BY P.cdPessoa LIMIT 1"));
    q.executa();
    return q.proxima() ? q.valor(0).toInt() : 0;
}

int ConfirmarFornecedor(const QSqlDatabase& db, int cdPessoa)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT cdPessoa FROM Fornecedor WHERE cdPessoa = :cdPessoa"));
    q.executa({{"cdPessoa", cdPessoa}});
    // The fallback 2 is returned without being looked up, so the caller cannot tell it from a
    // supplier whose own code is 2.
    return q.proxima() ? cdPessoa : 2;
}

std::optional<ProdutoComBarras> produtoComCodigoBarras(const QSqlDatabase& db, const QString& gtin)
{
    // Without this exit, an empty barcode would match active products whose cdFabricante is empty.
    if (gtin.trimmed().isEmpty())
        return std::nullopt;
    zv::db::Consulta q(db, QStringLiteral("SELECT cdProduto, nmProduto FROM Produto WHERE cdFabricante = :BARRAS AND dsAtivo = 'S' "
                                          "ORDER BY cdProduto LIMIT 1"));
    q.executa({{"BARRAS", gtin.trimmed()}});
    if (!q.proxima())
        return std::nullopt;
    return ProdutoComBarras{q.valor(0).toInt(), q.valor(1).toString()};
}

} // namespace zv::recebimento::codfornecedor
