/*
 * Supplies the ICMS summary's data and rules apart from any window: the query, its title, the
 * amounts derived from a row, the totals, the payment text and the workbook. The query's column
 * aliases are the link between them, since the totals, the export and the printed report look
 * values up by those names. A renamed alias must therefore be changed in all of them. Cancelled
 * launches can appear in the rows of the debit side, and each consumer handles them itself: the
 * totals skip their amounts and the export marks them.
 */
#include "receipt/relatorios/ResumoIcms.h"

#include "frame/data/Conexoes.h"
#include "platform/db/Consulta.h"
#include "platform/spreadsheet/EscritorXlsx.h"

#include <QStringList>

namespace zv::recebimento {

// Builds the text in pieces, the common SELECT first, then the conditions and order of one side,
// and binds the period last because both sides use the same two names. The end is bound as the
// following day and compared with <, so a period of 1 to 31 March takes everything before 1 April.
ConsultaPreparada consultaResumoIcms(int lado, int opcao, const QDate& inicio, const QDate& fim)
{
    // The items are summed per launch before the join, so a launch with FCP of 1.00, 2.00 and 0.50
    // on three items gives one row with 3.50. Joining the items directly would repeat the launch
    // and multiply its totals. As the join is an inner one, a launch without items is not listed.
    ConsultaPreparada c(QStringLiteral(
        "SELECT L.dsLancamento AS LANCAMENTO, L.dtEmissao AS Emissao, L.Dt_Efefiva_E_S AS Recebimento, P.nmPessoa,\n"
        "  P.cdPessoa, L.dsCFOP, L.vlValor, L.dsCancelado, L.nrFrete, L.vlFrete, L.vlvalorProd, L.nrIcmsSub, L.vlIpi_Nota,\n"
        "  L.vlDesPAcessorias, L.dsCancelado AS dsCancelado_1, L.dsEmitente,\n"
        "  ROUND(COALESCE(L.vlValor, 0) + COALESCE(L.vlAcrescimo, 0) - COALESCE(L.vlDesconto, 0), 2) AS Total_Nota,\n"
        "  L.dsStatus, L.nrBaseCalculoIcms AS nrBaseCalculoICMS, L.nrValorIcms AS nrValorICMS,\n"
        "  ROUND(COALESCE(I.FCP, 0), 2) AS FCP\n"
        "FROM Lancto L\n"
        "INNER JOIN Pessoa P ON P.cdPessoa = L.cdPessoa\n"
        "INNER JOIN TpLancto T ON T.cdTipo = L.cdTipo\n"
        "INNER JOIN (SELECT IT.cdPessoa, IT.dsStatus, IT.dsLancamento, SUM(IT.vlFCP_OP) AS FCP FROM IteLcto IT\n"
        "            GROUP BY IT.cdPessoa, IT.dsStatus, IT.dsLancamento) I\n"
        "  ON L.cdPessoa = I.cdPessoa AND L.dsStatus = I.dsStatus AND L.dsLancamento = I.dsLancamento"));
    // The credit side goes by Dt_Efefiva_E_S and leaves out launches with dsCancelado filled in.
    // The debit side below goes by dtEmissao and has no such condition, so its cancelled launches
    // stay in the list.
    if (lado == 0) {
        c << QStringLiteral(
            "WHERE L.dsModelo IN ('55','01','04') AND T.dsStatus = 'D' AND L.dsCancelado IS NULL\n"
            "  AND L.Dt_Efefiva_E_S >= :DT_INICIAL AND L.Dt_Efefiva_E_S < :DT_FINAL");
        switch (opcao) {
        case 0: c << QStringLiteral("  AND L.dsEmitente IN ('P') AND L.dsStatus = 'C'"); break;
        case 1: c << QStringLiteral("  AND L.dsEmitente IN ('T') AND L.dsStatus = 'C'"); break;
        case 2: c << QStringLiteral("  AND L.dsStatus = 'G'"); break;
        default: c << QStringLiteral("  AND L.dsEmitente IN ('T','P') AND L.dsStatus IN ('C','G')"); break;
        }
        c << QStringLiteral("ORDER BY L.Dt_Efefiva_E_S NULLS FIRST, L.dsLancamento, L.cdPessoa, L.dsStatus");
    } else {
        c << QStringLiteral(
            "WHERE L.dsCFOP IS NOT NULL AND L.dsEmitente = 'P' AND T.dsStatus = 'C'\n"
            "  AND L.dtEmissao >= :DT_INICIAL AND L.dtEmissao < :DT_FINAL");
        // Choice 3 has no case of its own: it takes the models of the default branch and is told
        // apart by the status condition that follows. Model and status have to be read together
        // for each choice.
        switch (opcao) {
        case 1: c << QStringLiteral("  AND L.dsModelo = '65'"); break;
        case 2: c << QStringLiteral("  AND L.dsModelo = '2D'"); break;
        case 4: c << QStringLiteral("  AND L.dsModelo IN ('01','55','2D','65')"); break;
        default: c << QStringLiteral("  AND L.dsModelo IN ('01','55')"); break;
        }
        c << (opcao == 3   ? QStringLiteral("  AND L.dsStatus = 'M'")
              : opcao == 4 ? QStringLiteral("  AND L.dsStatus IN ('E','X','M')")
                           : QStringLiteral("  AND L.dsStatus IN ('E','X')"));
        c << QStringLiteral("ORDER BY L.dsLancamento, L.dtEmissao NULLS FIRST, L.cdPessoa, L.dsStatus");
    }
    // Both bounds inclusive, whatever time of day a stored date carries.
    c.param(QStringLiteral("DT_INICIAL"), inicio).param(QStringLiteral("DT_FINAL"), fim.addDays(1));
    return c;
}

QString tituloResumoIcms(int lado, const QDate& inicio, const QDate& fim)
{
    return (lado == 0 ? QStringLiteral("Resumo de Notas Fiscais de entrada no período de ")
                      : QStringLiteral("Resumo de Notas Fiscais de saída no período de "))
           + inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") + fim.toString(QStringLiteral("dd/MM/yyyy"));
}

// With freight 50.00 and expenses 10.00, mode "1" gives 10.00 and any other mode 60.00. The
// printed column and its total both call this, so they follow the same rule.
zv::Currency freteDespesas(const zv::rel::Registro& r)
{
    const zv::Currency despesas = zv::Currency::deVariant(r.valor(QStringLiteral("vlDesPAcessorias")));
    if (r.valor(QStringLiteral("nrFrete")).toString() == QLatin1String("1"))
        return despesas;
    return zv::Currency::deVariant(r.valor(QStringLiteral("vlFrete"))) + despesas;
}

TotaisResumoIcms totaisResumoIcms(const zv::rel::Dados& linhas)
{
    TotaisResumoIcms t;
    for (int i = 0; i < linhas.quantidade(); ++i) {
        const zv::rel::Registro r(&linhas, i);
        const auto m = [&](const char* c) { return zv::Currency::deVariant(r.valor(QString::fromLatin1(c))); };
        // Counted before the cancelled test: three rows with one cancelled give linhas 3 and the
        // sums of two.
        ++t.linhas;
        // A cancelled invoice is listed, marked "Cancelada", and carries no debit: none of its
        // figures goes into the totals.
        if (r.valor(QStringLiteral("dsCancelado")).toString().trimmed() == QLatin1String("S"))
            continue;
        t.produtos += m("vlvalorProd");
        t.freteDespesas += freteDespesas(r);
        t.ipi += m("vlIpi_Nota");
        t.icmsSubst += m("nrIcmsSub");
        t.nota += m("Total_Nota");
        t.baseIcms += m("nrBaseCalculoICMS");
        t.icms += m("nrValorICMS");
        t.fcp += m("FCP");
    }
    return t;
}

// The join to Lancto adds no column; it is there to demand a launch with dsCFOP filled in. Cash
// rows come in cdCaixa order and equal texts are repeated, so two rows "A" and "A" give "A - A". A
// null dsExtenso fails the <> comparison and drops out.
QString pagamentosDoLancamento(const QString& lancamento, int cdPessoa, const QString& status)
{
    zv::db::Consulta q(ConexaoAtual(), QStringLiteral(
        "SELECT C.dsExtenso FROM Lancto L\n"
        "INNER JOIN Caixa C ON C.cdPessoa = L.cdPessoa AND C.dsStatus = L.dsStatus AND C.dsLancamento = L.dsLancamento\n"
        "WHERE C.dsLancamento = :LANCTO AND L.dsCFOP IS NOT NULL AND C.cdPessoa = :CODIGO AND C.dsStatus = :STATUS\n"
        "  AND C.dsCaixa NOT IN ('Recebimento de Contas', 'Pagamento de Contas') AND C.dsExtenso <> 'Não'\n"
        "ORDER BY C.cdCaixa"));
    q.param(QStringLiteral("LANCTO"), lancamento).param(QStringLiteral("CODIGO"), cdPessoa).param(QStringLiteral("STATUS"), status);
    q.executa();
    QStringList r;
    while (q.proxima())
        r << q.valor(0).toString();
    return r.join(QStringLiteral(" - "));
}

void exportaResumoIcms(const zv::rel::Dados& linhas, const QString& caminho)
{
    zv::planilha::EscritorXlsx x(caminho);
    x.novaPlanilha(QStringLiteral("Resumo de ICMS"));
    zv::planilha::EstiloCelula cabecalho;
    cabecalho.negrito = true;
    cabecalho.fundo = QColor(156, 207, 255);
    cabecalho.borda = true;
    cabecalho.alinhamento = zv::planilha::EstiloCelula::Centro;
    // The position in this list is the sheet column, counted from 1, so it must keep step with the
    // numbered writes in the loop below.
    const QStringList titulos = {QStringLiteral("Lancamento"), QStringLiteral("Emissão"), QStringLiteral("Emitente/Destinatario"),
                                 QStringLiteral("CFOP"), QStringLiteral("Valor"), QStringLiteral("Frete"),
                                 QStringLiteral("VL Produtos"), QStringLiteral("Recebimento"), QStringLiteral("FCP"),
                                 QStringLiteral("Cancelada")};
    for (int c = 0; c < titulos.size(); ++c)
        x.escreve(1, c + 1, titulos[c], cabecalho);
    zv::planilha::EstiloCelula texto, data, valor;
    texto.borda = data.borda = valor.borda = true;
    data.formato = QStringLiteral("dd/mm/yyyy");
    valor.formato = QStringLiteral("#,##0.00");
    valor.alinhamento = zv::planilha::EstiloCelula::Direita;
    // Takes a real date or a text in ISO form, of which the first ten characters are the day:
    // "2024-03-05 10:30" gives 5 March 2024. Anything else gives an empty value, which leaves the
    // cell blank instead of showing a wrong date.
    const auto dia = [](const QVariant& v) {
        const QDate d = v.toDate().isValid() ? v.toDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
        return d.isValid() ? QVariant(d) : QVariant();
    };
    const auto moeda = [](const QVariant& v) { return QVariant::fromValue(zv::Currency::deVariant(v)); };
    for (int i = 0; i < linhas.quantidade(); ++i) {
        // Record 0 goes to row 2, record 1 to row 4 and record 2 to row 6; the odd rows from 3 on
        // are the bordered spacing rows.
        const int l = 2 + 2 * i;
        const auto v = [&](const char* c) { return linhas.valor(i, QString::fromLatin1(c)); };
        x.escreve(l, 1, v("LANCAMENTO").toString(), texto);
        x.escreve(l, 2, dia(v("Emissao")), data);
        x.escreve(l, 3, v("nmPessoa").toString(), texto);
        x.escreve(l, 4, v("dsCFOP").toString(), texto);
        // The sheet carries the stored vlValor and vlFrete, whereas the print shows Total_Nota,
        // with surcharge and discount applied, and freight joined with expenses. The two can
        // differ for the same launch.
        x.escreve(l, 5, moeda(v("vlValor")), valor);
        x.escreve(l, 6, moeda(v("vlFrete")), valor);
        x.escreve(l, 7, moeda(v("vlvalorProd")), valor);
        x.escreve(l, 8, dia(v("Recebimento")), data);
        x.escreve(l, 9, moeda(v("FCP")), valor);
        // A cancelled invoice is marked as the print marks it, so a sum over the sheet can leave it out.
        x.escreve(l, 10, v("dsCancelado").toString().trimmed() == QLatin1String("S") ? QStringLiteral("Cancelada") : QString(), texto);
        // The spacing row between two records keeps the table's borders.
        for (int c = 1; c <= titulos.size(); ++c)
            x.escreve(l + 1, c, QVariant(), texto);
    }
    // Comes after the last write, when the contents of all columns are known, and before the file
    // is closed.
    x.ajustaColunas();
    x.fecha();
}

} // namespace zv::recebimento
