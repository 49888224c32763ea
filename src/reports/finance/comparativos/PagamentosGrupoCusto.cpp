/*
 * Sums cash-register rows by cost-centre group or by cost centre, and turns those sums into the
 * texts of a grid. The public queries put their SQL together from the shared fragments at the top
 * and run it through somas, which returns a list, or soma, which returns one amount. montaGrade
 * touches no database: it takes one of the lists with the sales and receipts totals and works out
 * the shares, so the three must come from the same period to be comparable.
 */
#include "reports/finance/comparativos/PagamentosGrupoCusto.h"

#include "domain/documentos/CondicoesLeitura.h"
#include "platform/db/Consulta.h"

namespace zv::relfinanceiro {

namespace {

// The cash row's moment holds the time of day: it counts by its date, so the last day is whole.
const QString Periodo = QStringLiteral("zv_data(C.dtEfetiva) BETWEEN :DATA1 AND :DATA2");
// These texts are compared with the stored ones letter by letter, so changing a spelling here
// changes which rows are counted.
const QString TodosMeios = QStringLiteral(
    "C.dsExtenso IN ('Dinheiro', 'Ch a Vista', 'Ch a Prazo', 'Depóst Bancário', 'Credito', 'Depóst Cartão', 'Cheque')");
// The narrower list serves gradePorCentro alone, so its total can be lower than that of the group
// grid for the same period.
const QString QuatroMeios = QStringLiteral("C.dsExtenso IN ('Dinheiro', 'Ch a Vista', 'Ch a Prazo', 'Depóst Bancário')");
const QString SemMovimentoDoCaixa = QStringLiteral("C.dsCaixa NOT IN ('Abertura', 'Suprimento', 'Sangria')");
// Inner joins: a cash row without a matching launch and launch type drops out of the sums. The
// launch is matched by number, person and status together.
const QString DoLancamento = QStringLiteral(
    " FROM Caixa C INNER JOIN Lancto L ON L.dsLancamento = C.dsLancamento AND L.cdPessoa = C.cdPessoa AND L.dsStatus = C.dsStatus"
    " INNER JOIN TpLancto T ON L.cdTipo = T.cdTipo");

// Expects the columns in the order name, code, sum. The struct takes the code first, hence the
// swapped indexes.
QList<SomaCentroCusto> somas(const QSqlDatabase& db, const QString& sql, const PeriodoPagamentos& p)
{
    zv::db::Consulta q(db, sql);
    q.executa({{"DATA1", p.de}, {"DATA2", p.ate}});
    QList<SomaCentroCusto> r;
    while (q.proxima())
        r.append({q.valor(1).toString(), q.valor(0).toString().trimmed(), zv::Currency::deVariant(q.valor(2))});
    return r;
}

zv::Currency soma(const QSqlDatabase& db, const QString& sql, const PeriodoPagamentos& p)
{
    const QVariant v = zv::db::escalar(db, sql, {{"DATA1", p.de}, {"DATA2", p.ate}});
    // SUM over no rows yields NULL, which counts as zero here.
    return v.isNull() ? zv::Currency() : zv::Currency::deVariant(v);
}

// The caller's filter is the one difference between the pie and the grid by group: the first goes
// by the cash row's debit mark, the second by the launch type's status. Their sums need not agree.
QList<SomaCentroCusto> porGrupo(const QSqlDatabase& db, const PeriodoPagamentos& p, const QString& filtro)
{
    return somas(db,
                 QStringLiteral("SELECT G.dsCusto AS Grupo, G.cdCusto AS Codigo, SUM(C.vlValor) AS valor") + DoLancamento
                     + QStringLiteral(" INNER JOIN GpCusto G ON T.cdCusto = G.cdCusto WHERE %1 AND %2 AND %3 AND %4"
                                      " GROUP BY G.dsCusto, G.cdCusto ORDER BY zv_ordem(G.dsCusto), G.cdCusto")
                           .arg(Periodo, TodosMeios, SemMovimentoDoCaixa, filtro),
                 p);
}

QString percentual(double v) { return zv::formataNumero(v, 2, false) + QStringLiteral(" %"); }

} // namespace

QList<SomaCentroCusto> pagamentosPorGrupo(const QSqlDatabase& db, const PeriodoPagamentos& p)
{
    return porGrupo(db, p, QStringLiteral("C.dsDeb_Cred = 'D'"));
}

QList<SomaCentroCusto> gradePorGrupo(const QSqlDatabase& db, const PeriodoPagamentos& p)
{
    return porGrupo(db, p, QStringLiteral("T.dsStatus = 'D'"));
}

QList<SomaCentroCusto> gradePorCentro(const QSqlDatabase& db, const PeriodoPagamentos& p)
{
    return somas(db,
                 QStringLiteral("SELECT T.dsCusto AS Grupo, T.cdTipo AS Codigo, SUM(C.vlValor) AS valor") + DoLancamento
                     + QStringLiteral(" WHERE %1 AND C.dsStatus NOT IN ('Y', 'Q') AND C.dsDeb_Cred = 'D' AND %2 AND %3"
                                      " AND T.dsStatus = 'D' GROUP BY T.dsCusto, T.cdTipo ORDER BY zv_ordem(T.dsCusto), T.cdTipo")
                           .arg(Periodo, QuatroMeios, SemMovimentoDoCaixa),
                 p);
}

zv::Currency vendasDoPeriodo(const QSqlDatabase& db, const PeriodoPagamentos& p)
{
    return soma(db,
                QStringLiteral("SELECT SUM(L.vlValor) AS valor FROM Lancto L WHERE L.dsCancelado IS NULL AND ") + zv::dominio::sqlLinhaVenda()
                    + QStringLiteral(" AND L.dtEmissao BETWEEN :DATA1 AND :DATA2"),
                p);
}

// Reads the cash table without the launch joins, so receipts that have no launch count too.
zv::Currency recebimentosDoPeriodo(const QSqlDatabase& db, const PeriodoPagamentos& p)
{
    return soma(db,
                QStringLiteral("SELECT SUM(C.vlValor) AS valor FROM Caixa C WHERE %1 AND %2 AND %3 AND C.dsDeb_Cred = 'C'")
                    .arg(Periodo, TodosMeios, SemMovimentoDoCaixa),
                p);
}

GradePagamentos montaGrade(const QList<SomaCentroCusto>& linhas, zv::Currency vendas, zv::Currency recebimentos)
{
    GradePagamentos g;
    // A base that is zero, negative or absent shows "0,00" and gives no share.
    const zv::Currency baseVendas = vendas > zv::Currency() ? vendas.arredondaFormatado(2) : zv::Currency();
    const zv::Currency baseReceb = recebimentos > zv::Currency() ? recebimentos.arredondaFormatado(2) : zv::Currency();
    zv::Currency total;
    for (const SomaCentroCusto& l : linhas)
        total += l.valor;
    double somaPercentuais = 0;
    // The zero test comes after the base was rounded, so a positive base that rounds to zero is
    // not divided by either. A payment of 300 against sales of 2000 gives 15 %.
    auto parte = [](zv::Currency valor, zv::Currency base) {
        return base.ehZero() ? QStringLiteral("0,00") : zv::formataNumero(valor.paraDouble() / base.paraDouble() * 100, 2, true) + QStringLiteral(" %");
    };
    for (const SomaCentroCusto& l : linhas) {
        const zv::Currency valor = l.valor.arredondaFormatado(2);
        // Payments that sum to zero have no shares of their own.
        const double pct = total.ehZero() ? 0 : l.valor.paraDouble() * 100 / total.paraDouble();
        // Adds the unrounded shares and rounds once at the end: three equal payments show 33.33
        // each, yet the total comes to 100 and not 99.99.
        somaPercentuais += pct;
        // The column order is a contract with TFrmGrafGrid, whose headings run code, name, amount,
        // then the shares of payments, sales and receipts.
        g.linhas.append({l.codigo, l.nome, valor.formata(2), percentual(pct), parte(valor, baseVendas), parte(valor, baseReceb)});
    }
    g.vendas = QStringLiteral("R$ ") + baseVendas.formata(2);
    g.recebimentos = QStringLiteral("R$ ") + baseReceb.formata(2);
    g.totalDespesas = QStringLiteral("R$ ") + total.formata(2);
    g.totalPercentual = percentual(somaPercentuais);
    return g;
}

} // namespace zv::relfinanceiro
