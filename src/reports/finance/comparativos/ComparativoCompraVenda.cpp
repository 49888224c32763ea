#include "reports/finance/comparativos/ComparativoCompraVenda.h"

#include "domain/documentos/CondicoesLeitura.h"
#include "domain/loja/SqlLoja.h"
#include "platform/db/Consulta.h"
#include "reports/finance/analises/MesesAnalise.h"

#include <QLocale>

namespace zv::relfinanceiro {

namespace {

const QString ValorItem = QStringLiteral("GET_TOTAL_VENDAS_LUCRATIVIDADE(I.dsLancamento, I.dsStatus, I.nrQtd, I.vlUnitario)");
const QString ItensDoLancamento = QStringLiteral(" FROM Lancto L ") + SqlLoja::ItensDoLancamento;
// The list carries its own parentheses, because it is placed directly after IN in the statements
// below.
const QString Entradas = QStringLiteral("('C','P','O','1','2','D','W','Q')");
const QString Vendas = zv::dominio::sqlLinhaVenda();

QString colunaEntradas(bool recebimento)
{
    return recebimento ? QStringLiteral("L.Dt_Efefiva_E_S") : QStringLiteral("L.dtEmissao");
}

// The date column and the row conditions of a measure.
struct DefMedida {
    QString coluna, condicoes;
};

// Sales go by the issue date whatever recebimento says; the other three measures let it choose
// between the two date columns. Sales also have their own test for live documents, while the
// others require that neither the launch nor the item is cancelled.
DefMedida definicaoMedida(MedidaComparativo m, bool recebimento)
{
    const QString soVivos = QStringLiteral(" AND L.dsCancelado IS NULL AND I.dsCancelado IS NULL");
    switch (m) {
    case MedidaComparativo::Vendas:
        return {QStringLiteral("L.dtEmissao"),
                Vendas + QStringLiteral(" AND ") + zv::dominio::sqlDocumentoVivo(zv::dominio::DocumentoVivo::VivoOuNotaFiscal)
                    + QStringLiteral(" AND I.dsCancelado IS NULL")};
    case MedidaComparativo::Compras:
        return {colunaEntradas(recebimento), QStringLiteral("I.dsStatus IN %1").arg(Entradas) + soVivos};
    case MedidaComparativo::DevVendas:
        return {colunaEntradas(recebimento), QStringLiteral("I.dsStatus IN ('G')") + soVivos};
    case MedidaComparativo::DevCompras:
        // Leaves the switch for the return below it, so purchase returns are also the result for a
        // value that matches no case.
        break;
    }
    return {colunaEntradas(recebimento), QStringLiteral("I.dsStatus IN ('M') AND L.dsLancamento_1 IS NULL") + soVivos};
}

QDate primeiroDia(const QDate& d) { return QDate(d.year(), d.month(), 1); }

// A SUM over no rows is null, and so is the side of the full join that lacks a name; both count as
// zero.
zv::Currency moedaOuZero(const QVariant& v) { return v.isNull() ? zv::Currency() : zv::Currency::deVariant(v); }

// Sales and purchases of one kind of row per name, the first ten by sales (names with purchases
// only last), over the window's months.
QList<LinhaComparativo> topDez(const QSqlDatabase& db, const FiltroComparativo& f, const QString& venda, const QString& compra)
{
    // The full join keeps names found on one side only. With sales of 500 and 300 and a third name
    // that has purchases of 900 but no sales, the third still comes last. Equal values fall back
    // to the name, which is column 1, so the cut at ten is repeatable.
    const QString sql = QStringLiteral(
                            "SELECT COALESCE(Venda.nome, Compra.nome) AS nome, Venda.valor AS Vendas, Compra.valor AS Compras"
                            " FROM (%1) Venda FULL OUTER JOIN (%2) Compra ON Compra.nome = Venda.nome"
                            " ORDER BY CASE WHEN Venda.valor IS NULL THEN 1 ELSE 0 END, Venda.valor DESC NULLS LAST, Compra.valor DESC NULLS LAST, 1"
                            " LIMIT 10")
                            .arg(venda, compra);
    const QDate fim = primeiroDia(f.base);
    zv::db::Consulta q(db, sql);
    // Each subquery has its own pair of parameter names, and both pairs receive the same window:
    // the base month and the eleven before it.
    q.executa({{"DATA1", chaveMes(fim)}, {"DATA2", chaveMes(fim.addMonths(-11))}, {"DATA11", chaveMes(fim)},
               {"DATA22", chaveMes(fim.addMonths(-11))}});
    QList<LinhaComparativo> r;
    while (q.proxima())
        r.append({q.valor(0).toString(), moedaOuZero(q.valor(1)).arredondaFormatado(2), moedaOuZero(q.valor(2)).arredondaFormatado(2)});
    return r;
}

} // namespace

// Runs the same conditions over two windows: month by month for the current one, as a single sum
// for the previous one.
ValoresMedida valoresMedida(const QSqlDatabase& db, MedidaComparativo medida, const FiltroComparativo& f)
{
    const DefMedida d = definicaoMedida(medida, f.recebimento);
    const QString mes = sqlChaveMes(d.coluna);
    const QString onde = QStringLiteral(" WHERE %1 AND %2 <= :DATA1 AND %2 >= :DATA2").arg(d.condicoes, mes);
    const QDate fim = primeiroDia(f.base);
    // For a base date in March 2024, fim is the first of March 2024 and inicio the first of April
    // 2023: twelve months, counting both ends.
    const QDate inicio = fim.addMonths(-11);

    ValoresMedida r;
    {
        zv::db::Consulta q(db, QStringLiteral("SELECT %1 AS Mes, SUM(%2) AS valor").arg(mes, ValorItem) + ItensDoLancamento + onde
                                   + QStringLiteral(" GROUP BY %1 ORDER BY %1").arg(mes));
        q.executa({{"DATA1", chaveMes(fim)}, {"DATA2", chaveMes(inicio)}});
        while (q.proxima()) {
            r.temLinhas = true;
            const int chave = q.valor(0).toInt();
            // Converts a year-and-month key into a position from the start of the window. With
            // inicio in April 2023, key 202401 gives (2024 - 2023) * 12 + (1 - 4) = 9, and the
            // last month, 202403, gives 11.
            const int k = (chave / 100 - inicio.year()) * 12 + (chave % 100 - inicio.month());
            const zv::Currency v = moedaOuZero(q.valor(1));
            // The test keeps the write inside the twelve positions. Months without rows are not
            // returned by the query and keep their initial value.
            if (k >= 0 && k < 12)
                r.meses[k] = v.arredondaFormatado(2);
            // Adds the value before rounding, so the total can differ slightly from the sum of the
            // rounded months.
            r.total += v;
        }
    }
    zv::db::Consulta q(db, QStringLiteral("SELECT SUM(%1) AS valor").arg(ValorItem) + ItensDoLancamento + onde);
    // The twelve months just before the window: for a base in March 2024 they run from April 2022
    // to March 2023 and do not overlap the current ones.
    q.executa({{"DATA1", chaveMes(fim.addMonths(-12))}, {"DATA2", chaveMes(fim.addMonths(-23))}});
    if (q.proxima())
        r.anterior = moedaOuZero(q.valor(0));
    return r;
}

QString rotuloTotal(zv::Currency total, zv::Currency anterior)
{
    QString s = total.formata(2, true);
    // With a previous total of zero there is no base for a percentage, so the label is the amount
    // alone and the division is skipped.
    if (!anterior.ehZero()) {
        const double variacao = (total - anterior).paraDouble() / anterior.paraDouble() * 100;
        s += QStringLiteral("(+") + zv::formataNumero(variacao, 2, false) + QStringLiteral("%)");
    }
    // The plus sign is always written first, and this turns '+-' into '-'. A total of 120 against
    // 80 gives a rise of 50 shown with '+'; 60 against 80 gives -25, shown with a single minus.
    return s.replace(QStringLiteral("+-"), QStringLiteral("-"));
}

QList<LinhaComparativo> gruposComparativo(const QSqlDatabase& db, const FiltroComparativo& f)
{
    // One template serves both sides: %3 takes the row conditions, %4 the month key and %5 the
    // pair of limits, which BETWEEN needs with the earlier month first. The inner joins leave out
    // items whose product or group is not found.
    const QString porGrupo = QStringLiteral(
        "SELECT G.nmGrupo AS nome, SUM(%1) AS valor%2 INNER JOIN Produto P ON P.cdProduto = I.cdProduto"
        " INNER JOIN Grupo G ON G.cdGrupo = P.cdGrupo WHERE %3 AND %4 BETWEEN %5"
        " AND (L.dsCancelado IS NULL OR L.dsCancelado = 'G') AND I.dsCancelado IS NULL GROUP BY G.nmGrupo");
    const QString venda = porGrupo.arg(ValorItem, ItensDoLancamento, Vendas,
                                       sqlChaveMes(QStringLiteral("L.dtEmissao")), QStringLiteral(":DATA2 AND :DATA1"));
    const QString compra = porGrupo.arg(ValorItem, ItensDoLancamento, QStringLiteral("I.dsStatus IN ") + Entradas,
                                        sqlChaveMes(colunaEntradas(f.recebimento)), QStringLiteral(":DATA22 AND :DATA11"));
    return topDez(db, f, venda, compra);
}

QList<LinhaComparativo> formasComparativo(const QSqlDatabase& db, const FiltroComparativo& f)
{
    // Credit sales and credit purchases have different texts in the cash table. Mapping both to
    // 'Prazo' lets topDez join them on one line.
    const QString nome = QStringLiteral("CASE WHEN C.dsExtenso IN ('Vend Prazo', 'Compra Prazo') THEN 'Prazo' ELSE C.dsExtenso END");
    // Adds up amounts from the cash table, not item values, so these figures need not match those
    // by group. A cash row must agree with its launch in number, person and status to be counted.
    const QString porForma = QStringLiteral(
        "SELECT %1 AS nome, SUM(C.vlValor) AS valor FROM Caixa C INNER JOIN Lancto L ON L.dsLancamento = C.dsLancamento"
        " AND L.cdPessoa = C.cdPessoa AND L.dsStatus = C.dsStatus WHERE %2 AND %3 BETWEEN %4"
        " AND (L.dsCancelado IS NULL OR L.dsCancelado = 'G') GROUP BY %1");
    // Each side excludes the other side's credit text, because after the mapping above both would
    // be summed under 'Prazo'.
    const QString venda = porForma.arg(nome,
                                       QStringLiteral("C.dsExtenso <> 'Compra Prazo' AND C.dsCaixa = 'Venda de Produtos' AND ") + Vendas,
                                       sqlChaveMes(QStringLiteral("L.dtEmissao")), QStringLiteral(":DATA2 AND :DATA1"));
    const QString compra = porForma.arg(nome,
                                        QStringLiteral("C.dsExtenso <> 'Vend Prazo' AND C.dsCaixa = 'Entrada' AND L.dsStatus IN ") + Entradas,
                                        sqlChaveMes(colunaEntradas(f.recebimento)), QStringLiteral(":DATA22 AND :DATA11"));
    return topDez(db, f, venda, compra);
}

} // namespace zv::relfinanceiro
