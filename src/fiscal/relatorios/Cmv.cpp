/*
 * Computes revenue, cost of sales, taxes and shares per product group or per slice of a period,
 * and writes the lines to a workbook. valoresPorProduto gathers the figures of the products sold
 * in a date range from several queries, and cmvProduto turns one product's figures into its cost.
 * cmvPorGrupo and cmvPorPeriodo add these up into lines and pass them to calculaParticipacoes,
 * which rounds to cents and needs the complete list to work out shares. totalCmv and exportaCmv
 * take the finished lines. Date ranges come in with both ends included and reach the SQL with an
 * exclusive end.
 */
#include "fiscal/relatorios/Cmv.h"

#include "domain/documentos/CondicoesLeitura.h"
#include "frame/data/Conexoes.h"
#include "frame/util/FuncoesNumero.h"
#include "platform/db/Consulta.h"
#include "platform/spreadsheet/EscritorXlsx.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <algorithm>

namespace zv::fiscal {

namespace {

// Quantities and values are kept apart because cmvProduto prices the opening and closing stock at
// custoUnitario but takes entries and returns at their own line values.
struct ValoresProduto {
    double receita = 0, tributos = 0, qtdVendas = 0;
    double qtdInicial = 0;
    double qtdEntradas = 0, valorEntradas = 0;
    double qtdDevClientes = 0, valorDevClientes = 0;       // kind G, back into stock
    double qtdDevFornecedores = 0, valorDevFornecedores = 0; // kind M, out of stock
    double custoUnitario = 0;
};

const QString Itens = QStringLiteral(
    "FROM Lancto L INNER JOIN IteLcto I ON I.dsLancamento = L.dsLancamento AND I.cdPessoa = L.cdPessoa "
    "AND I.dsStatus = L.dsStatus\n");

// Quantity and value per product of the item lines that `filtro` selects over [de, ate).
QHash<int, std::pair<double, double>> somaPorProduto(const QString& filtro, const QDate& de, const QDate& ate, int flag)
{
    QHash<int, std::pair<double, double>> r;
    // An empty interval gives an empty map, from which value() returns zeros. This happens for the
    // opening stock when the period starts on the 1st or 2nd.
    if (de >= ate)
        return r;
    zv::db::Consulta q(ConexaoAtual(), QStringLiteral("SELECT I.cdProduto, SUM(I.nrQtd), SUM(I.nrQtd * I.vlUnitario)\n") + Itens
                                           + QStringLiteral("WHERE ") + filtro + QStringLiteral("\nGROUP BY I.cdProduto"));
    q.param(QStringLiteral("DE"), de).param(QStringLiteral("ATE"), ate);
    // Only the sales filter has :FLAG, so the parameter is bound only when the text asks for it.
    if (filtro.contains(QLatin1String(":FLAG")))
        q.param(QStringLiteral("FLAG"), flag);
    q.executa();
    while (q.proxima())
        r.insert(q.valor(0).toInt(), {q.valor(1).toDouble(), q.valor(2).toDouble()});
    return r;
}

// nrParcelas has to exceed the flag, so 0 keeps launches with at least one instalment and -1 lets
// those with none in as well. A sale is dated by dtEmissao, whereas the entries below go by
// Dt_Efefiva_E_S.
const QString FiltroVendas = zv::dominio::sqlLinhaVenda() + QStringLiteral(
    " AND L.dsCancelado IS NULL AND I.dsCancelado IS NULL AND L.nrParcelas > :FLAG "
    "AND L.dtEmissao >= :DE AND L.dtEmissao < :ATE");
const QString FiltroEntradas = QStringLiteral(
    "L.dsStatus IN ('C','P') AND L.dsCancelado IS NULL AND I.dsCancelado IS NULL "
    "AND L.Dt_Efefiva_E_S >= :DE AND L.Dt_Efefiva_E_S < :ATE");

// Every figure of the products sold in [inicio, fim].
QHash<int, ValoresProduto> valoresPorProduto(const QDate& inicio, const QDate& fim, bool semFinanceiro, bool comSimples)
{
    const int flag = semFinanceiro ? -1 : 0;
    // The SQL compares with < :ATE, so the day after the end is passed: for 31 March it is 1
    // April, and a time of day on the 31st still counts.
    const QDate ate = fim.addDays(1);
    QHash<int, ValoresProduto> v;
    {
        // The sales query decides which products the map holds; the queries after it only fill in
        // those entries. COALESCE matters in the tax sum, since a single null part would make the
        // whole expression null for that item. An ICMS rate of 18 on a base of 200 adds 36.
        zv::db::Consulta q(ConexaoAtual(), QStringLiteral(
            "SELECT I.cdProduto, SUM(I.nrQtd), SUM(I.nrQtd * I.vlUnitario),\n"
            "  SUM(%1COALESCE(I.vlCofins, 0) + COALESCE(I.vlPis, 0) + COALESCE(I.VlICMS_ST, 0)\n"
            "      + COALESCE(I.nrAliquotaIcms, 0) / 100 * COALESCE(I.nrBaseCalculoIcms, 0) + COALESCE(I.nrValorIpi, 0))\n")
                                               .arg(comSimples ? QStringLiteral("COALESCE(I.vlSimplesNacional, 0) + ") : QString())
                                               + Itens + QStringLiteral("WHERE ") + FiltroVendas
                                               + QStringLiteral("\nGROUP BY I.cdProduto"));
        q.param(QStringLiteral("DE"), inicio).param(QStringLiteral("ATE"), ate).param(QStringLiteral("FLAG"), flag);
        q.executa();
        while (q.proxima()) {
            ValoresProduto& p = v[q.valor(0).toInt()];
            p.qtdVendas = q.valor(1).toDouble();
            p.receita = q.valor(2).toDouble();
            p.tributos = q.valor(3).toDouble();
        }
    }
    if (v.isEmpty())
        return v;

    // Opening quantity: the snapshot of the month before, plus the entries and less the sales from
    // the second day of the start month up to the day before the start.
    {
        zv::db::Consulta q(ConexaoAtual(), QStringLiteral("SELECT cdproduto, nrqtdreal FROM Ite_Inventario WHERE ano = :ANO"));
        q.param(QStringLiteral("ANO"), chaveInventario(inicio));
        q.executa();
        // Uses find rather than operator[], which would add products that were not sold.
        while (q.proxima())
            if (auto it = v.find(q.valor(0).toInt()); it != v.end())
                it->qtdInicial = q.valor(1).toDouble();
    }
    // With a start of 10 March, the snapshot is that of February and the movement added covers 2
    // to 9 March, as the end date is exclusive.
    const QDate segundoDia(inicio.year(), inicio.month(), 2);
    const auto entradasAntes = somaPorProduto(FiltroEntradas, segundoDia, inicio, flag);
    const auto vendasAntes = somaPorProduto(FiltroVendas, segundoDia, inicio, flag);
    for (auto it = v.begin(); it != v.end(); ++it)
        it->qtdInicial += entradasAntes.value(it.key()).first - vendasAntes.value(it.key()).first;

    // Runs one sum over the main range and stores it in the two members given by pointer. A
    // product absent from the result gets zeros from the default pair.
    const auto acumula = [&](const QString& filtro, double ValoresProduto::*qtd, double ValoresProduto::*valor) {
        const auto somas = somaPorProduto(filtro, inicio, ate, flag);
        for (auto it = v.begin(); it != v.end(); ++it) {
            const auto qv = somas.value(it.key());
            (*it).*qtd = qv.first;
            (*it).*valor = qv.second;
        }
    };
    acumula(FiltroEntradas, &ValoresProduto::qtdEntradas, &ValoresProduto::valorEntradas);
    acumula(QStringLiteral("L.dsStatus = 'G' AND L.dsCancelado IS NULL AND I.dsCancelado IS NULL "
                           "AND L.Dt_Efefiva_E_S >= :DE AND L.Dt_Efefiva_E_S < :ATE"),
            &ValoresProduto::qtdDevClientes, &ValoresProduto::valorDevClientes);
    acumula(QStringLiteral("L.dsStatus = 'M' AND L.dsCancelado IS NULL AND I.dsCancelado IS NULL "
                           "AND L.dtEmissao >= :DE AND L.dtEmissao < :ATE"),
            &ValoresProduto::qtdDevFornecedores, &ValoresProduto::valorDevFornecedores);

    // Unit cost: the latest purchase item received up to the start, else the product's price.
    {
        // ROW_NUMBER puts the latest receipt of each product at 1, with launch and item numbers
        // settling equal dates, and the join keeps only that row. The product's vlCompra is used
        // when there is no such purchase or its price is null, and 0 when that is null too.
        zv::db::Consulta q(ConexaoAtual(), QStringLiteral(
            "SELECT P.cdProduto, COALESCE(B.vlUnitario, P.vlCompra, 0)\n"
            "FROM Produto P\n"
            "LEFT JOIN (SELECT IC.cdProduto, IC.vlUnitario, ROW_NUMBER() OVER (PARTITION BY IC.cdProduto\n"
            "             ORDER BY LC.Dt_Efefiva_E_S DESC NULLS LAST, LC.dsLancamento DESC, IC.cdIteLcto DESC NULLS LAST) AS ordem\n"
            "           FROM Lancto LC INNER JOIN IteLcto IC ON IC.dsLancamento = LC.dsLancamento AND IC.cdPessoa = LC.cdPessoa\n"
            "             AND IC.dsStatus = LC.dsStatus\n"
            "           WHERE LC.dsStatus = 'C' AND LC.dsCancelado IS NULL AND LC.Dt_Efefiva_E_S < :ATE) B\n"
            "  ON B.cdProduto = P.cdProduto AND B.ordem = 1"));
        // The bound is exclusive, so the day after the start lets in purchases received on the
        // start day itself.
        q.param(QStringLiteral("ATE"), inicio.addDays(1));
        q.executa();
        while (q.proxima())
            if (auto it = v.find(q.valor(0).toInt()); it != v.end())
                it->custoUnitario = q.valor(1).toDouble();
    }
    return v;
}

zv::Currency moedaQuatroCasas(double v) { return zv::Currency::paraQuatroCasas(v); }

// The CMV of one product.
zv::Currency cmvProduto(const ValoresProduto& p)
{
    // Opening stock of 10 at a unit cost of 5, entries of 4 worth 24, 6 sold and no returns: 8
    // remain, and the result is 50 + 24 - 40 = 34. The closing quantity is derived from the
    // movement, not read from a count.
    const double qtdFinal = p.qtdInicial + p.qtdDevClientes + p.qtdEntradas - p.qtdVendas - p.qtdDevFornecedores;
    return moedaQuatroCasas(p.qtdInicial * p.custoUnitario) + moedaQuatroCasas(p.valorEntradas) + moedaQuatroCasas(p.valorDevClientes)
           - moedaQuatroCasas(p.valorDevFornecedores) - moedaQuatroCasas(qtdFinal * p.custoUnitario);
}

double percentual(zv::Currency parte, zv::Currency total)
{
    // A zero total yields 0 instead of a division by zero.
    return total.ehZero() ? 0 : parte.paraDouble() / total.paraDouble() * 100;
}

} // namespace

// Taxes are not deducted here: revenue of 200 with a cost of 150 gives 25. totalCmv uses a
// different numerator for the margin of its totals.
double margemOperacional(zv::Currency receita, zv::Currency cmv) { return percentual(receita - cmv, receita); }

LinhaCmv totalCmv(const QList<LinhaCmv>& linhas)
{
    LinhaCmv t;
    for (const LinhaCmv& l : linhas) {
        t.receita += l.receita;
        t.cmv += l.cmv;
        t.tributos += l.tributos;
        t.participacaoReceita += l.participacaoReceita;
        t.participacaoResultado += l.participacaoResultado;
    }
    // The totals' margin is the gross result (taxes deducted) over the revenue.
    t.margem = percentual(t.resultado(), t.receita);
    return t;
}

void calculaParticipacoes(QList<LinhaCmv>& linhas)
{
    // Each group's figures to the cent, as its line prints them: the totals, the workbook's rows
    // and its sums are then the sums of the printed lines.
    for (LinhaCmv& l : linhas) {
        l.receita = l.receita.arredondaFormatado(2);
        l.cmv = l.cmv.arredondaFormatado(2);
        l.tributos = l.tributos.arredondaFormatado(2);
    }
    // Summed after the rounding, so that shares refer to the rounded figures. The gross result can
    // include losses: results of 50 and -10 total 40, giving shares of 125 and -25.
    zv::Currency receita, bruto;
    for (const LinhaCmv& l : linhas) {
        receita += l.receita;
        bruto += l.receita - l.cmv;
    }
    for (LinhaCmv& l : linhas) {
        l.margem = margemOperacional(l.receita, l.cmv);
        l.participacaoReceita = percentual(l.receita, receita);
        l.participacaoResultado = percentual(l.receita - l.cmv, bruto);
    }
}

// Joins month and year without padding: a start in March 2024 gives 22024, one in January 2024
// gives 122023. valoresPorProduto looks this number up in the ano column of Ite_Inventario.
int chaveInventario(const QDate& inicio)
{
    const QDate anterior = inicio.addMonths(-1);
    return QString(QString::number(anterior.month()) + QString::number(anterior.year())).toInt();
}

QList<LinhaCmv> cmvPorGrupo(bool subgrupos, const QList<int>& codigos, const QDate& inicio, const QDate& fim, bool semFinanceiro)
{
    // The last argument adds vlSimplesNacional to the taxes; cmvPorPeriodo leaves it out.
    const QHash<int, ValoresProduto> valores = valoresPorProduto(inicio, fim, semFinanceiro, true);
    const QSet<int> aceitos(codigos.begin(), codigos.end());
    // The inner join drops products that have no matching group, so their sales appear in no line.
    zv::db::Consulta q(ConexaoAtual(), subgrupos
        ? QStringLiteral("SELECT P.cdProduto, G.cdSubGrupo, G.nmSubGrupo FROM Produto P INNER JOIN SubGrupo G ON G.cdSubGrupo = P.cdSubGrupo")
        : QStringLiteral("SELECT P.cdProduto, G.cdGrupo, G.nmGrupo FROM Produto P INNER JOIN Grupo G ON G.cdGrupo = P.cdGrupo"));
    q.executa();
    QMap<int, LinhaCmv> grupos;
    while (q.proxima()) {
        const auto it = valores.find(q.valor(0).toInt());
        const int codigo = q.valor(1).toInt();
        // Products without sales in the range are skipped, and an empty codigos means that all
        // groups are wanted.
        if (it == valores.end() || (!aceitos.isEmpty() && !aceitos.contains(codigo)))
            continue;
        LinhaCmv& l = grupos[codigo];
        l.codigo = codigo;
        l.nome = q.valor(2).toString();
        l.receita += moedaQuatroCasas(it->receita);
        l.cmv += cmvProduto(*it);
        l.tributos += moedaQuatroCasas(it->tributos);
    }
    QList<LinhaCmv> r = grupos.values();
    calculaParticipacoes(r);
    // grupos yields its lines by ascending code and the sort is stable, so groups with equal
    // shares stay in code order.
    std::stable_sort(r.begin(), r.end(), [](const LinhaCmv& a, const LinhaCmv& b) {
        return a.participacaoReceita > b.participacaoReceita;
    });
    return r;
}

std::pair<QDate, QDate> janelaPeriodo(int tipo, const QDate& base)
{
    const QDate primeiro(base.year(), base.month(), 1);
    switch (tipo) {
    case 0: return {primeiro, primeiro.addMonths(12).addDays(-1)};
    case 1: return {primeiro, primeiro.addMonths(6)};
    case 2: return {primeiro, primeiro.addMonths(3)};
    default: return {primeiro, primeiro.addMonths(1).addDays(-1)};
    }
}

// Cuts the window into calendar months, or for tipo 3 into weeks ending on Saturday, with each
// slice starting the day after the one before it ended. The min keeps the last slice inside the
// window.
QList<std::pair<QDate, QDate>> fatiasPeriodo(int tipo, const QDate& base)
{
    const auto [ini, fim] = janelaPeriodo(tipo, base);
    QList<std::pair<QDate, QDate>> r;
    QDate d = ini;
    while (d <= fim) {
        QDate ultimo;
        // A Wednesday counts 3 and adds 3 days; a Sunday counts 7, wraps to 0 and adds 6. A month
        // that starts on a Saturday opens with a one-day week.
        if (tipo == 3)
            ultimo = d.addDays(6 - d.dayOfWeek() % 7); // to Saturday (Qt: Monday 1 … Sunday 7)
        else
            ultimo = QDate(d.year(), d.month(), 1).addMonths(1).addDays(-1);
        ultimo = std::min(ultimo, fim);
        r.append({d, ultimo});
        d = ultimo.addDays(1);
    }
    return r;
}

QList<LinhaCmv> cmvPorPeriodo(int tipo, const QDate& base, bool semFinanceiro)
{
    QList<LinhaCmv> r;
    const auto fatias = fatiasPeriodo(tipo, base);
    for (int i = 0; i < fatias.size(); ++i) {
        const auto [ini, fim] = fatias[i];
        // Each slice gets its own opening stock and unit cost as of its first day, so the slices
        // need not add up to one calculation over the whole window.
        const QHash<int, ValoresProduto> valores = valoresPorProduto(ini, fim, semFinanceiro, false);
        if (valores.isEmpty())
            continue;
        LinhaCmv l;
        // Numbered by position in the window: if the second week of three has no sales, the lines
        // read 1 and 3.
        l.periodo = i + 1;
        l.inicioPeriodo = ini;
        l.nome = tipo == 3 ? QStringLiteral("SEMANA %1").arg(i + 1)
                           : NomeMes(ini.month()).toUpper() + QLatin1Char('/') + QString::number(ini.year());
        for (const ValoresProduto& p : valores) {
            l.receita += moedaQuatroCasas(p.receita);
            l.cmv += cmvProduto(p);
            l.tributos += moedaQuatroCasas(p.tributos);
        }
        r.append(l);
    }
    calculaParticipacoes(r);
    return r;
}

void exportaCmv(const QList<LinhaCmv>& linhas, bool porPeriodo, bool subgrupos, const QString& caminho)
{
    zv::planilha::EscritorXlsx x(caminho);
    x.novaPlanilha(QStringLiteral("Relatório Financeiro"));
    zv::planilha::EstiloCelula cab, texto, numero, inteiro;
    cab.negrito = true;
    cab.fundo = QColor(156, 207, 255);
    cab.borda = texto.borda = numero.borda = inteiro.borda = true;
    numero.formato = QStringLiteral("0.00");
    inteiro.formato = QStringLiteral("0");
    const QStringList figuras = {QStringLiteral("RECEITA_OPERACIONAL"), QStringLiteral("CMV"), QStringLiteral("TRIBUTOS"),
                                 QStringLiteral("RESULTADO_BRUTO"), QStringLiteral("MARGEM_OPERACIONAL"),
                                 QStringLiteral("PARTICIPACAO_RECEITA"), QStringLiteral("PARTICIPACAO_RESULTADO")};
    QStringList titulos = porPeriodo ? QStringList{QStringLiteral("Periodo")}
                                     : QStringList{subgrupos ? QStringLiteral("COD_SUBGRUPO") : QStringLiteral("COD_GRUPO"),
                                                   subgrupos ? QStringLiteral("SUBGRUPO") : QStringLiteral("GRUPO")};
    titulos += figuras;
    for (int c = 0; c < titulos.size(); ++c)
        x.escreve(1, c + 1, titulos[c], cab);
    const int p = porPeriodo ? 2 : 3; // column of the revenue
    for (int i = 0; i < linhas.size(); ++i) {
        const LinhaCmv& l = linhas[i];
        const int y = i + 2;
        if (porPeriodo) {
            x.escreve(y, 1, l.nome, texto);
        } else {
            x.escreve(y, 1, l.codigo, inteiro);
            x.escreve(y, 2, l.nome, texto);
        }
        const double v[] = {l.receita.paraDouble(), l.cmv.paraDouble(), l.tributos.paraDouble(), l.resultado().paraDouble(),
                            l.margem, l.participacaoReceita, l.participacaoResultado};
        for (int k = 0; k < 7; ++k)
            x.escreve(y, p + k, v[k], numero);
    }
    // Row 1 holds the titles, so three lines fill rows 2 to 4 and the totals go in row 5.
    const int n = int(linhas.size()) + 1; // last record row
    const int t = n + 1;                  // totals row
    const LinhaCmv total = totalCmv(linhas);
    // Gives single letters, enough for columns 1 to 26; the wider of the two layouts ends at 9,
    // the letter I.
    const auto letra = [](int coluna) { return QString(QChar(char16_t(u'A' + coluna - 1))); };
    const auto soma = [&](int coluna, double valor) {
        x.escreveFormula(t, coluna, QStringLiteral("=SUM(") + letra(coluna) + QStringLiteral("2:") + letra(coluna)
                                         + QString::number(n) + QLatin1Char(')'), valor, numero);
    };
    soma(p, total.receita.paraDouble());
    soma(p + 1, total.cmv.paraDouble());
    soma(p + 2, total.tributos.paraDouble());
    soma(p + 3, total.resultado().paraDouble());
    const QString r = letra(p) + QString::number(t), b = letra(p + 3) + QString::number(t);
    // The margin of the totals is a ratio and cannot be summed. In the group layout with totals in
    // row 5 it reads =(F5/C5)*100; for zero revenue, mid(1) drops the equals sign so that the
    // expression fits inside the IF.
    const QString margem = QStringLiteral("=(%2/%1)*100").arg(r, b);
    x.escreveFormula(t, p + 4, total.receita.ehZero() ? QStringLiteral("=IF(%1=0,0,%2)").arg(r, margem.mid(1)) : margem,
                     total.margem, numero);
    soma(p + 5, total.participacaoReceita);
    soma(p + 6, total.participacaoResultado);
    x.ajustaColunas();
    x.fecha();
}

} // namespace zv::fiscal
