#include "reports/finance/extratos/Extrato.h"

#include "frame/store/ListasFiltro.h"
#include "platform/db/Consulta.h"

using zv::Currency;
using zv::db::Consulta;

namespace zv::relfinanceiro {

QList<std::pair<QString, int>> pessoasExtrato(const QSqlDatabase& db, bool fornecedor)
{
    return fornecedor ? ListasFiltro::pessoasDoTipo(db, QStringLiteral("F")) : ListasFiltro::clientesECartoes(db);
}

QList<LinhaConsultaExtrato> linhasExtrato(const QSqlDatabase& db, bool fornecedor, int cdPessoa, const QDate& de, const QDate& ate)
{
    // Cash rows of the person, of the kinds of the statement.
    const QString caixa = QStringLiteral(
        "SELECT C.dsDeb_Cred AS Tipo, C.nrRecibo AS Recibo, C.dsLancamento AS Lancamento, C.dsLancamento AS Documento, "
        "C.vlValor AS Valor, C.dtData AS Data, C.dsExtenso AS Extenso, C.dsCaixa AS Caixa "
        "FROM Caixa C JOIN Pessoa P ON P.cdPessoa = C.cdPessoa "
        "WHERE C.dtData BETWEEN :de AND :ate AND C.cdPessoa = :pessoa AND ");
    const QString filtroCaixa = fornecedor
        ? QStringLiteral("C.dsDeb_Cred = 'D' AND C.dsCaixa IN ('Entrada com Nota', 'Entrada com Pedido', 'Entrada para Consumo', 'Entrada')")
        : QStringLiteral("C.dsDeb_Cred = 'C' AND C.dsCaixa IN ('Venda de Produtos', 'Recebimento de Contas')");
    // Items of the receipts that have a cash row of the person, by the receipt's date.
    const QString extenso = fornecedor ? QStringLiteral("C.dsExtenso") : QStringLiteral("CAST(C.cdPessoa AS VARCHAR(40))");
    const QString itens = QStringLiteral(
        "SELECT DISTINCT CAST(R.cdPessoa AS VARCHAR(40)), I.nrRecibo, I.dsLancamento, I.dsDocumento, I.vlPagamento, R.dtEmissao, %1, C.dsCaixa "
        "FROM IteRecibo I JOIN Caixa C ON C.nrRecibo = I.nrRecibo JOIN Recibo R ON R.nrRecibo = I.nrRecibo "
        "WHERE C.cdPessoa = :pessoa AND R.dtEmissao BETWEEN :de AND :ate").arg(extenso);
    // Every cash row, two of equal value too (a plain UNION folded them into one); a receipt's
    // item once per kind and means of its cash rows. By receipt and means (or customer code)
    // descending; rows that share both by kind, launch, document, date and amount, so a receipt's
    // documents print in one order on both engines.
    Consulta q(db, caixa + filtroCaixa + QStringLiteral(" UNION ALL ") + itens + QStringLiteral(" ORDER BY 2 NULLS FIRST, 7 DESC NULLS LAST, 1, 3 NULLS FIRST, 4 NULLS FIRST, 6 NULLS FIRST, 5 NULLS FIRST"));
    q.executa({{"pessoa", cdPessoa}, {"de", de}, {"ate", ate}});
    QList<LinhaConsultaExtrato> linhas;
    while (q.proxima()) {
        LinhaConsultaExtrato l;
        l.tipo = q.valor(0).toString();
        l.recibo = q.valor(1).toInt();
        l.lancamento = q.valor(2).toString();
        l.documento = q.valor(3).toString();
        l.valor = Currency::deVariant(q.valor(4));
        l.data = q.valor(5).toDate();
        l.extenso = q.valor(6).toString();
        l.caixa = q.valor(7).toString();
        linhas.append(l);
    }
    return linhas;
}

std::pair<MetadeExtrato, MetadeExtrato> linhaImpressaExtrato(const LinhaConsultaExtrato& l, bool fornecedor)
{
    MetadeExtrato compra, pagamento;
    if (fornecedor) {
        if (l.doCaixa())
            compra = {l.data, l.lancamento, l.caixa, l.valor};
        else
            pagamento = {l.data, l.lancamento, l.extenso, l.valor};
        return {compra, pagamento};
    }
    const bool venda = l.caixa == QLatin1String("Venda de Produtos");
    const bool recebimento = l.caixa == QLatin1String("Recebimento de Contas");
    if (l.doCaixa()) {
        if (venda)
            compra = {l.data, l.lancamento, l.extenso, l.valor};
        // A sale paid in cash or by cheque is paid at once; a settlement is its own payment.
        const bool aVista = l.extenso == QLatin1String("Dinheiro") || l.extenso == QLatin1String("Ch a Vista")
            || l.extenso == QLatin1String("Ch a Prazo");
        if (recebimento || (venda && aVista))
            // A sale without a receipt prints none (not "0").
            pagamento = {l.data, l.recibo > 0 ? QString::number(l.recibo) : QString(), l.extenso, l.valor};
    } else if (venda || recebimento) {
        // The settled documents of a receipt: document and amount only.
        pagamento = {QDate(), l.documento, QString(), l.valor};
    }
    return {compra, pagamento};
}

} // namespace zv::relfinanceiro
