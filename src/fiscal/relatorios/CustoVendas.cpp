/*
 * Turns a cost-of-sales filter into a title and an SQL query, reads the result into a table with
 * difference and percentage added, and writes that table to a workbook. The database sums
 * quantity, cost and sales per group and product and orders the rows so that a group's lines
 * adjoin; grupoCustoVendas gives the key that tells the groups apart. Grouping and cost choice are
 * indexes into the arrays here, clamped before use in the title and the query.
 */
#include "fiscal/relatorios/CustoVendas.h"

#include "domain/documentos/CondicoesLeitura.h"
#include "frame/session/CasasDecimais.h"
#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"
#include "platform/report/Mascara.h"
#include "platform/spreadsheet/EscritorXlsx.h"

#include <cmath>

namespace zv::fiscal {

namespace {

// Indexed by the grouping number. The trailing space joins a name to the dates, as in CUSTO DAS
// VENDAS POR GRUPO DE 01/03/2024 A 31/03/2024.
const char* const Nomes[] = {"POR FABRICANTE ", "POR GRUPO ", "POR CLIENTE ", "POR VENDEDOR ", "", "POR FORNECEDOR ",
                             "POR TIPO DE CLIENTE "};

double duasCasas(double v) { return zv::Currency::arredondaCasas(v, 2).paraDouble(); }

} // namespace

QString tituloCustoVendas(const FiltroCustoVendas& f)
{
    const int a = qBound(0, f.agrupamento, 6);
    const QString base = QStringLiteral("CUSTO DAS VENDAS ") + QString::fromLatin1(Nomes[a]);
    if (f.somenteFiscais)
        return base.trimmed() + QStringLiteral(" (somente documentos fiscais emitidos)");
    return base + QStringLiteral("DE ") + f.inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" A ")
           + f.fim.toString(QStringLiteral("dd/MM/yyyy"));
}

ConsultaPreparada consultaCustoVendas(const FiltroCustoVendas& f)
{
    const int a = qBound(0, f.agrupamento, 6);
    // Group code and name of each grouping.
    // A sale whose product or document lacks the grouping's person or kind is still counted, in a
    // group of its own (code 0, no name): no grouping drops a sale from the totals.
    const char* const codigo[] = {"COALESCE(PE.cdPessoa, 0)", "COALESCE(G.cdGrupo, 0)", "L.cdPessoa", "COALESCE(PE.cdPessoa, 0)",
                                  "COALESCE(PE.cdPessoa, 0)", "COALESCE(PE.cdPessoa, 0)", "L.cdPessoa"};
    const char* const nome[] = {"COALESCE(PE.nmPessoa, '')", "COALESCE(G.nmGrupo, '')", "W.nmPessoa", "COALESCE(PE.nmPessoa, '')",
                                "COALESCE(PE.nmPessoa, '')", "COALESCE(PE.nmPessoa, '')", "COALESCE(TC.nmTipo, '')"};
    // Each expression prefers the value stored on the sold item and falls back to the product's.
    // At price 10.00, IPI 5 and quantity 3 the first gives (10.00 + 0.50) × 3 = 31.50. In the
    // third the item's nrCustoVenda is added as stored; only the product's cost is multiplied by
    // the quantity.
    const char* const custo[] = {
        "SUM((COALESCE(I.vlCompra, P.vlCompra) + (COALESCE(I.vlCompra, P.vlCompra) * COALESCE(P.nrIpi, 0) / 100)) * I.nrQtd)",
        "SUM(COALESCE(I.nrCustoAquisicao, P.nrCustoAquisicao) * I.nrQtd)",
        "SUM(COALESCE(I.nrCustoVenda, P.nrCustofinal_v * I.nrQtd))"};
    ConsultaPreparada c(QStringLiteral(
        "SELECT P.cdProduto, P.dsReferencia AS Referencia, P.nmProduto AS Produto, SUM(I.nrQtd) AS Qtd, %1 AS custo,\n"
        "  SUM(I.vlUnitario * I.nrQtd) AS Vendas, CAST(%2 AS INTEGER) AS Codigo, %3 AS Agrupamento\n"
        "FROM Lancto L\n"
        "INNER JOIN IteLcto I ON I.dsStatus = L.dsStatus AND I.cdPessoa = L.cdPessoa AND I.dsLancamento = L.dsLancamento\n"
        "INNER JOIN Produto P ON P.cdProduto = I.cdProduto\n"
        "LEFT JOIN Grupo G ON G.cdGrupo = P.cdGrupo\n"
        "INNER JOIN Pessoa W ON W.cdPessoa = L.cdPessoa")
                            .arg(QLatin1String(custo[qBound(0, f.custo, 2)]), QLatin1String(codigo[a]), QLatin1String(nome[a])));
    // PE is joined on a different column depending on the grouping, so the join has to fit the
    // expressions chosen above. Grouping 4 shows no group but still selects from PE, hence its
    // join; 1 and 2 read G, L and W, which are already there.
    switch (a) {
    case 0:
    case 4: c << QStringLiteral("LEFT JOIN Pessoa PE ON PE.cdPessoa = P.cdPessoa_1"); break;
    case 3: c << QStringLiteral("LEFT JOIN Pessoa PE ON PE.cdPessoa = L.cdComissao"); break;
    case 5: c << QStringLiteral("LEFT JOIN Pessoa PE ON PE.cdPessoa = P.cdPessoa"); break;
    case 6:
        c << QStringLiteral("LEFT JOIN Cliente C ON C.cdPessoa = W.cdPessoa\nLEFT JOIN TpCliente TC ON TC.cdCodigo = C.cdCodigo");
        break;
    default: break;
    }
    // The whole end day counts, whatever time of day a stored issue date carries.
    using namespace zv::dominio;
    c << QStringLiteral("WHERE ") + sqlLinhaVenda() + QStringLiteral(" AND L.dtEmissao >= :DATA1 AND L.dtEmissao < :DATA2\n  AND ")
             + sqlItemVivo(ItemVivo::SoVivo) + QStringLiteral(" AND ") + sqlDocumentoVivo(DocumentoVivo::VivoOuNotaFiscal);
    if (f.somenteFiscais)
        c << QStringLiteral("  AND L.dsCFOP IS NOT NULL AND I.dsCFOP IS NOT NULL");
    // Documents with nrParcelas 0 enter only when semFinanceiro is set; those at -1 or below stay
    // out either way.
    c << (f.semFinanceiro ? QStringLiteral("  AND L.nrParcelas > -1") : QStringLiteral("  AND L.nrParcelas > 0"));
    c << QStringLiteral("GROUP BY %1, %2, P.nmProduto, P.dsReferencia, P.cdProduto")
             .arg(QLatin1String(codigo[a]), QLatin1String(nome[a]));
    // Names (the grouping's and the product's) in the reader's order.
    c << (a == 1   ? QStringLiteral("ORDER BY zv_ordem(%1), %2, P.cdProduto").arg(QLatin1String(nome[a]), QLatin1String(codigo[a]))
          : a == 4 ? QStringLiteral("ORDER BY zv_ordem(P.nmProduto), P.cdProduto")
                   : QStringLiteral("ORDER BY zv_ordem(%1), %2, zv_ordem(P.nmProduto), P.cdProduto")
                         .arg(QLatin1String(nome[a]), QLatin1String(codigo[a])));
    // DATA2 is the day after the end and is compared with <: for an end of 31/03, a sale stamped
    // 31/03 18:30 counts and one of 01/04 00:00 doesn't.
    c.param(QStringLiteral("DATA1"), f.inicio).param(QStringLiteral("DATA2"), f.fim.addDays(1));
    return c;
}

QVariant grupoCustoVendas(int agrupamento, const zv::rel::Registro& r)
{
    const QString nome = r.valor(QStringLiteral("Agrupamento")).toString();
    // For grouping 6 the code is the customer's, so including it would split a customer kind into
    // one group per customer. In the others the code keeps groups of the same name apart, such as
    // 3|FILTROS and 8|FILTROS.
    if (agrupamento == 6)
        return nome;
    return r.valor(QStringLiteral("Codigo")).toString() + QLatin1Char('|') + nome;
}

// Measured on the cost, not on the revenue: cost 80 and sales 100 give 25, where margemOperacional
// would give 20. A zero cost gives 0 instead of dividing by it.
double percentualCustoVendas(double custo, double vendas)
{
    return custo == 0 ? 0 : (vendas - custo) * 100 / custo;
}

zv::rel::Dados dadosCustoVendas(zv::db::Consulta& q)
{
    // exportaCustoVendas formats these columns by position and the report finds them by name, so
    // neither order nor names can change alone.
    zv::rel::Dados d({QStringLiteral("cdProduto"), QStringLiteral("Referencia"), QStringLiteral("Produto"), QStringLiteral("Qtd"),
                      QStringLiteral("custo"), QStringLiteral("Vendas"), QStringLiteral("diferenca"), QStringLiteral("razao"),
                      QStringLiteral("Codigo"), QStringLiteral("Agrupamento")});
    if (!q.query().isActive())
        q.executa();
    while (q.proxima()) {
        const auto v = [&](const char* c) { return q.valor(QString::fromLatin1(c)); };
        const double custo = v("custo").toDouble(), vendas = v("Vendas").toDouble();
        // The percentage starts from the rounded difference: cost 30 and sales 40 give 10.00 and
        // then 33.33. Cost and sales themselves enter the row unrounded.
        const double diferenca = duasCasas(vendas - custo);
        const double razao = custo != 0 ? duasCasas(diferenca * 100 / custo) : 0;
        d.acrescenta({v("cdProduto").toInt(), v("Referencia").toString(), v("Produto").toString(), v("Qtd").toDouble(), custo,
                      vendas, diferenca, razao, v("Codigo").toInt(), v("Agrupamento").toString()});
    }
    return d;
}

void exportaCustoVendas(const zv::rel::Dados& linhas, const QString& periodo, const QString& caminho)
{
    zv::planilha::EscritorXlsx x(caminho);
    x.novaPlanilha(QStringLiteral("Inventario"));
    zv::planilha::EstiloCelula cab;
    cab.fundo = QColor(156, 207, 255);
    cab.tamanhoFonte = 12;
    cab.negrito = cab.italico = true;
    cab.alinhamento = zv::planilha::EstiloCelula::Centro;
    cab.borda = true;
    const int n = linhas.quantidade();
    for (int c = 0; c < linhas.colunas().size(); ++c)
        x.escreve(1, c + 1, linhas.colunas()[c], cab);
    zv::planilha::EstiloCelula periodoEstilo = cab;
    periodoEstilo.borda = false;
    x.escreve(1, linhas.colunas().size() + 1, QStringLiteral("Período: ") + periodo, periodoEstilo);
    zv::planilha::EstiloCelula texto, numero, quantidade, razao;
    texto.borda = numero.borda = razao.borda = true;
    numero.formato = QStringLiteral("0.00");
    numero.alinhamento = razao.alinhamento = zv::planilha::EstiloCelula::Direita;
    // The sold quantity as the print shows it: every decimal it has.
    quantidade = numero;
    quantidade.formato = zv::casas::mascaraQtd(false, 2);
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < linhas.colunas().size(); ++c) {
            const QVariant v = linhas.valor(i, c);
            // Quantity and amounts are written as numbers, so formulas can use them; the
            // percentage is text because it carries its sign, and the remaining columns, codes
            // included, are text too.
            if (c >= 3 && c <= 6)
                x.escreve(i + 2, c + 1, v.toDouble(), c == 3 ? quantidade : numero);
            else if (c == 7)
                x.escreve(i + 2, c + 1, zv::rel::formata(v, QStringLiteral("0.00")) + QStringLiteral(" %"), razao);
            else
                x.escreve(i + 2, c + 1, v.toString(), texto);
        }
    x.ajustaColunas();
    x.fecha();
}

} // namespace zv::fiscal
