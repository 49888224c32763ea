/*
 * Builds, runs and labels the count of sales per day, month or year, up to 31 or 12 periods back
 * from a limit date. The mode text steers each step: dataLimiteTop12 gives the last day counted,
 * which belongs in the filter's `limite`, consultaTop12 turns the filter into a grouped statement,
 * and QLX_TOP12 turns its rows into periods with a text key. cabecalhoTop12 takes that key apart
 * again by position, so it needs the same mode that built it. The averages work on grid texts, not
 * on the periods.
 */
#include "reports/sales/abc/PosicionamentoVendas.h"
#include "platform/core/NumeroDigitado.h"

#include "frame/util/FuncoesNumero.h"
#include "platform/db/Consulta.h"
#include "reports/sales/abc/VendasAbc.h"

namespace zv::relvendas {

QDate dataLimiteTop12(const QString& opcao, const QDate& referencia)
{
    // daysInMonth follows leap years: a reference of 10/02/2024 gives 29/02/2024.
    if (opcao == QLatin1String("2"))
        return QDate(referencia.year(), referencia.month(), referencia.daysInMonth());
    if (opcao == QLatin1String("3"))
        return QDate(referencia.year(), 12, 31);
    return referencia;
}

ConsultaPreparada consultaTop12(const FiltroTop12& f)
{
    ConsultaPreparada c;
    QString chave, limite;
    if (f.opcao == QLatin1String("3")) {
        chave = QStringLiteral("zv_ano(L.dtEmissao), 0, 0");
        limite = QStringLiteral("12");
    } else if (f.opcao == QLatin1String("2")) {
        chave = QStringLiteral("zv_ano(L.dtEmissao), zv_mes(L.dtEmissao), 0");
        limite = QStringLiteral("12");
    } else {
        chave = QStringLiteral("zv_ano(L.dtEmissao), zv_mes(L.dtEmissao), zv_dia(L.dtEmissao)");
        limite = QStringLiteral("31");
    }
    // The split yields exactly three expressions, for ANO, MES and DIA, because none of them
    // contains a comma followed by a space.
    const QStringList partes = chave.split(QStringLiteral(", "));
    // The join repeats a sale once per item, hence the DISTINCT for QTD and the plain count for
    // ITENS. The slashes keep the joined parts apart: 1 and 23 must not equal 12 and 3.
    QString sql = QStringLiteral("SELECT SUM(GET_TOTAL_VENDAS_LUCRATIVIDADE(I.dsLancamento, I.dsStatus, I.nrQtd, I.vlUnitario)) AS Venda,"
                                 " COUNT(DISTINCT L.dsLancamento || '/' || CAST(L.cdPessoa AS VARCHAR(12)) || '/' || L.dsStatus) AS QTD,"
                                 " COUNT(*) AS ITENS, %1 AS ANO, %2 AS MES, %3 AS DIA")
                      .arg(partes[0], partes[1], partes[2])
                  + juncaoItens() + QStringLiteral(" INNER JOIN Produto P ON P.cdProduto = I.cdProduto WHERE 1 = 1")
                  + condicaoVendaViva(f.semFinanceiro) + QStringLiteral(" AND L.dtEmissao < :DTINI");
    // Up to the day after the limit: a date stored with its time still counts on its day.
    c.param(QStringLiteral("DTINI"), f.limite.addDays(1));
    const auto cond = [&](const char* coluna, const char* nome, int valor) {
        // Only negatives mean "all"; 0 is compared like any other value.
        if (valor < 0)
            return;
        condicaoIgual(c, sql, QString::fromLatin1(coluna), QString::fromLatin1(nome), valor);
    };
    cond("P.cdPessoa_1", "FABRICANTE", f.fabricante);
    cond("P.cdGrupo", "GRUPO", f.grupo);
    cond("P.cdSubGrupo", "SUBGRUPO", f.subgrupo);
    cond("L.cdComissao", "VENDEDOR", f.vendedor);
    if (f.somenteFiscais == 1)
        sql += QStringLiteral(" AND L.dsModelo = '55'");
    else if (f.somenteFiscais == 2)
        sql += QStringLiteral(" AND L.dsModelo = '65'");
    QString grupo = chave;
    // The constant zeros must not be grouped: "zv_ano(L.dtEmissao), 0, 0" becomes
    // "zv_ano(L.dtEmissao)".
    grupo.remove(QStringLiteral(", 0"));
    // Descending order makes the LIMIT keep the newest periods. Periods without sales yield no
    // row, so 31 rows may span more than 31 calendar days.
    sql += QStringLiteral(" GROUP BY ") + grupo + QStringLiteral(" ORDER BY ANO DESC, MES DESC, DIA DESC LIMIT ") + limite;
    c << sql;
    return c;
}

QList<PeriodoTop12> QLX_TOP12(const FiltroTop12& f)
{
    QList<PeriodoTop12> l;
    auto q = consultaTop12(f).abre();
    while (q->proxima()) {
        PeriodoTop12 p;
        const int ano = q->valor(QStringLiteral("ANO")).toInt();
        const int mes = q->valor(QStringLiteral("MES")).toInt();
        const int dia = q->valor(QStringLiteral("DIA")).toInt();
        // The month is padded to two digits because cabecalhoTop12 cuts at fixed positions: May
        // 2023 is "202305", read back as month 05 and year "23".
        if (f.opcao == QLatin1String("3"))
            p.chave = QString::number(ano);
        else if (f.opcao == QLatin1String("2"))
            p.chave = QStringLiteral("%1%2").arg(ano, 4, 10, QLatin1Char('0')).arg(mes, 2, 10, QLatin1Char('0'));
        else
            p.chave = QDate(ano, mes, dia).toString(QStringLiteral("yyyy-MM-dd"));
        p.venda = zv::Currency::deVariant(q->valor(QStringLiteral("Venda")));
        p.qtd = q->valor(QStringLiteral("QTD")).toInt();
        p.itens = q->valor(QStringLiteral("ITENS")).toInt();
        l << p;
    }
    return l;
}

QString cabecalhoTop12(const QString& opcao, const QList<PeriodoTop12>& periodos, int n)
{
    // `n` counts from 1, and a column without a period gets an empty header.
    if (n < 1 || n > periodos.size())
        return {};
    const QString chave = periodos[n - 1].chave;
    if (opcao == QLatin1String("3"))
        return chave;
    if (opcao == QLatin1String("2"))
        return NomeMes(chave.right(2).toInt()).toUpper() + QLatin1Char('/') + chave.mid(2, 2);
    const QStringList p = chave.split(QLatin1Char('-'));
    return p.size() == 3 ? p[2] + QLatin1Char('/') + p[1] + QLatin1Char('/') + p[0] : chave;
}

double numeroDaGrade(const QString& texto)
{
    // The grid shows "1.234,56"; blank is 0 and a text that is no number is refused, never 0.
    return zv::numeroDigitado(texto, {});
}

namespace {
QString media(const QString& parte, const QString& vendas)
{
    const double n = numeroDaGrade(vendas);
    // Without sales the division is skipped and the average is 0; 7 items in 2 sales give 3.5.
    const double v = n > 0 ? numeroDaGrade(parte) / n : 0;
    return zv::formataNumero(v, 2);
}
} // namespace

QString mediaItensTop12(const QString& itens, const QString& vendas)
{
    return media(itens, vendas);
}

QString mediaValorTop12(const QString& valor, const QString& vendas)
{
    return media(valor, vendas);
}

} // namespace zv::relvendas
