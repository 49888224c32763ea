// Pre-sale data access: the products bought together with a product and the last sales of a
// product to a customer.
#include "domain/prevenda/DAOPrevenda.h"

#include "domain/comum/Dominio.h"
#include "domain/documentos/CondicoesLeitura.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "frame/util/FuncoesTexto.h"

#include <algorithm>

using zv::db::Consulta;
using zv::dominio::conexao;
using zv::dominio::realOuZero;

namespace {

// The sales both reads look at: launches of kinds "E", "X" and "F" not taken over by another
// launch, not cancelled (a cancellation marked "G", or "D" with at most one installment, still
// counts as a sale), and only their items that are not cancelled.
const QString VendaValida = zv::dominio::sqlLinhaVenda() + QStringLiteral(
    " AND (L.dsCancelado IS NULL OR L.dsCancelado = 'G' OR (L.dsCancelado = 'D' AND L.nrParcelas IN (0, 1))) "
    "AND L.dsLancamento_1 IS NULL ");
const QString ItemValido = QStringLiteral("(I.dsCancelado IS NULL OR I.dsCancelado <> 'S') ");

// What the store's "sold together over the last twelve months" counts, with the eleven columns
// the read takes:
// - the sales are those of VendaValida issued from the server's date less twelve months up to the
//   server's date, both days included, and a sale holds a product when one of its live items does;
// - nrVezes_primario: how many of those sales hold the given product;
// - nrVezes_comprados_juntos: how many of them hold both the given product and the other one;
// - frequencia: nrVezes_comprados_juntos ÷ nrVezes_primario, the share (0 to 1) of the given
//   product's sales that also hold the other one;
// - the retail and wholesale list prices with the promotion slot's prices and flags (ItePromocao).
// One row per other product, the pairs sold together most often first, then by name and code.
const QString VendidoJuntoUltimosDozeMeses = QStringLiteral(
    "WITH Linhas AS ("
    "  SELECT DISTINCT L.dsLancamento, L.dsStatus, L.cdPessoa, I.cdProduto FROM Lancto L "
    "  INNER JOIN IteLcto I ON I.dsLancamento = L.dsLancamento AND I.dsStatus = L.dsStatus AND I.cdPessoa = L.cdPessoa "
    "  WHERE ") + VendaValida + QStringLiteral("AND ") + ItemValido + QStringLiteral(
    "  AND L.dtEmissao >= :inicio AND L.dtEmissao < :amanha), "
    "Primario AS (SELECT dsLancamento, dsStatus, cdPessoa FROM Linhas WHERE cdProduto = :cdProduto), "
    "Juntos AS ("
    "  SELECT X.cdProduto, COUNT(*) AS nrVezes FROM Linhas X "
    "  INNER JOIN Primario V ON V.dsLancamento = X.dsLancamento AND V.dsStatus = X.dsStatus AND V.cdPessoa = X.cdPessoa "
    "  WHERE X.cdProduto <> :outro GROUP BY X.cdProduto) "
    "SELECT T.cdProduto, T.nmProduto, J.nrVezes AS nrVezes_comprados_juntos, "
    "  (SELECT COUNT(*) FROM Primario) AS nrVezes_primario, "
    "  CAST(J.nrVezes AS DOUBLE PRECISION) / (SELECT COUNT(*) FROM Primario) AS frequencia, "
    "  T.vlPreco AS PRECO_VAREJO, PR.vlPreco AS PRECO_PROMO_VAREJO, PR.dsPromocao AS PROMOCAO_VAREJO, "
    "  T.vlAtacado AS PRECO_ATACADO, PR.vlAtacado AS PRECO_PROMO_ATACADO, PR.dsPromocaoAtacado AS PROMOCAO_ATACADO "
    "FROM Juntos J INNER JOIN Produto T ON T.cdProduto = J.cdProduto "
    "LEFT JOIN ItePromocao PR ON PR.cdProduto = T.cdProduto "
    "ORDER BY J.nrVezes DESC, zv_ordem(T.nmProduto), T.cdProduto");


} // namespace

QList<TProdutoVendidoJunto> TDAOPrevenda::getProdutosVendidosJunto(int codigoProduto)
{
    const QSqlDatabase db = conexao();
    const QDate hoje = zv::db::Relogio::agoraServidor(db).date();
    Consulta q(db, VendidoJuntoUltimosDozeMeses);
    q.executa({{"inicio", hoje.addMonths(-12)}, {"amanha", hoje.addDays(1)}, {"cdProduto", codigoProduto},
               {"outro", codigoProduto}});
    QList<TProdutoVendidoJunto> lista;
    while (q.proxima()) {
        TProdutoVendidoJunto p;
        p.setcdProduto(q.valor(QStringLiteral("cdProduto")).toInt());
        p.setdescricao(texto(q.valor(QStringLiteral("nmProduto"))));
        p.setnrVezes_comprados_juntos(q.valor(QStringLiteral("nrVezes_comprados_juntos")).toInt());
        p.setnrVezes_primario(q.valor(QStringLiteral("nrVezes_primario")).toInt());
        p.setfrequencia(realOuZero(q.valor(QStringLiteral("frequencia"))));
        p.setvlPreco(realOuZero(q.valor(texto(q.valor(QStringLiteral("PROMOCAO_VAREJO"))) == QLatin1String("S")
                                      ? QStringLiteral("PRECO_PROMO_VAREJO") : QStringLiteral("PRECO_VAREJO"))));
        p.setvlAtacado(realOuZero(q.valor(texto(q.valor(QStringLiteral("PROMOCAO_ATACADO"))) == QLatin1String("S")
                                        ? QStringLiteral("PRECO_PROMO_ATACADO") : QStringLiteral("PRECO_ATACADO"))));
        lista.append(p);
    }
    return lista;
}

QList<TVendaDeProduto> TDAOPrevenda::getUltimasVendasDoProdutoAoCliente(int codigoProduto, int codigoCliente,
                                                                         int qtdVendasResultado)
{
    Consulta q(conexao(), QStringLiteral(
        "SELECT L.dtEmissao AS DATA_EMISSAO, I.dsLancamento AS LANCAMENTO, I.nrQtd AS QUANTIDADE, "
        "I.vlUnitario AS PRECO_UNITARIO FROM IteLcto I "
        "INNER JOIN Lancto L ON I.dsLancamento = L.dsLancamento AND I.dsStatus = L.dsStatus AND I.cdPessoa = L.cdPessoa "
        "WHERE ") + VendaValida + QStringLiteral("AND ") + ItemValido
        + QStringLiteral("AND I.cdProduto = :cdProduto AND L.cdPessoa = :cdPessoa "
                         "ORDER BY L.dtEmissao DESC NULLS LAST, L.dsLancamento DESC LIMIT :quantas"));
    q.executa({{"cdProduto", codigoProduto}, {"cdPessoa", codigoCliente}, {"quantas", std::max(0, qtdVendasResultado)}});
    QList<TVendaDeProduto> lista;
    while (q.proxima()) {
        TVendaDeProduto v;
        v.setdataLancamento(zv::db::momentoDe(q.valor(QStringLiteral("DATA_EMISSAO"))));
        v.setlancamento(texto(q.valor(QStringLiteral("LANCAMENTO"))));
        v.setquantidadeVendida(realOuZero(q.valor(QStringLiteral("QUANTIDADE"))));
        v.setprecoVenda(zv::Currency::paraQuatroCasas(realOuZero(q.valor(QStringLiteral("PRECO_UNITARIO")))));
        lista.append(v);
    }
    return lista;
}
