/*
 * Reads the products counted in an inventory month, works out the cost of each for printing, and
 * writes such rows to a spreadsheet. A month is a single integer, the month number followed by a
 * four-digit year, and it selects the rows of Ite_Inventario. The grid and the print build their
 * SQL with filtros and then bind it with liga; both must get the same filter, or the text and the
 * parameters no longer match. planilhaInventario runs no query: it takes rows already loaded,
 * together with the cost base that names their cost column.
 */
#include "stock/inventario/ConsultaInventario.h"

#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"
#include "platform/db/FiltroTexto.h"
#include "platform/db/Funcoes.h"
#include "platform/spreadsheet/EscritorXlsx.h"
#include "platform/text/CpfCnpj.h"

#include <algorithm>

namespace zv::estoque {

namespace {

// The description beginning with the trimmed text (its "%" a wildcard), case and accents ignored.
zv::db::FiltroTexto descricao(const FiltroInventario& f)
{
    // Built once for the SQL in filtros and again for the values in liga; the same filter gives
    // the same condition both times, so the parameters agree.
    return zv::db::filtroTexto(QStringLiteral("P.nmProduto"), QStringLiteral("CD"), f.busca.trimmed(),
                               zv::db::Busca::PadraoComecaCom);
}

// The filters of the month's rows shared by the grid and the print, values bound.
QString filtros(const FiltroInventario& f)
{
    // Each piece starts with " AND", so the query it is added to must already have a WHERE, and
    // must call the product P and the inventory row I.
    QString s;
    if (!f.busca.trimmed().isEmpty())
        s += f.porCodigo ? QStringLiteral(" AND CAST(P.cdProduto AS VARCHAR(10)) LIKE :CD") : QStringLiteral(" AND ") + descricao(f).sql;
    // Counts are compared after rounding to two decimals: 0.004 becomes 0.00 and is left out,
    // while 0.01 stays. Negative counts are left out as well.
    if (f.semZero)
        s += QStringLiteral(" AND ROUND(CAST(I.nrQtdContab AS NUMERIC), 2) > 0");
    // What counts is whether a manufacturer was given, not its value; liga makes the same test
    // before binding it.
    if (f.fabricante)
        s += QStringLiteral(" AND P.cdPessoa_1 = :FABRICANTE");
    if (f.tipoItem)
        s += QStringLiteral(" AND P.dsTipo_Item = :TIPO");
    return s;
}

// Binds what filtros wrote, under the same conditions, plus the month, which the calling query
// itself must contain as :ANO. A condition added in one of the two functions needs its counterpart
// in the other.
void liga(zv::db::Consulta& q, const FiltroInventario& f)
{
    q.param(QStringLiteral("ANO"), f.ano);
    if (!f.busca.trimmed().isEmpty()) {
        // The code is compared as text from its start: "12" finds 12, 120 and 1234, but not 312.
        if (f.porCodigo)
            q.param(QStringLiteral("CD"), f.busca.trimmed() + QStringLiteral("%"));
        else
            descricao(f).vincula(q);
    }
    if (f.fabricante)
        q.param(QStringLiteral("FABRICANTE"), *f.fabricante);
    if (f.tipoItem)
        q.param(QStringLiteral("TIPO"), *f.tipoItem);
}

// Reads by column name, so it serves both SelectGrade and the query in produtoParaInventario, as
// long as each returns all these names. A NULL number becomes 0 and a NULL text becomes empty.
LinhaInventario leLinha(const zv::db::Consulta& q)
{
    LinhaInventario l;
    l.cdProduto = q.valor(QStringLiteral("cdProduto")).toInt();
    l.nmProduto = q.valor(QStringLiteral("nmProduto")).toString();
    l.nrQtdContab = q.valor(QStringLiteral("nrQtdContab")).toDouble();
    l.vlCustoMedio = q.valor(QStringLiteral("vlCustoMedio")).toDouble();
    l.vlCompra = q.valor(QStringLiteral("vlCompra")).toDouble();
    l.vlPreco = q.valor(QStringLiteral("vlPreco")).toDouble();
    l.dsAlteracao = q.valor(QStringLiteral("dsAlteracao")).toString();
    return l;
}

// Ends inside the WHERE so that callers can add further AND conditions and an ORDER BY. The inner
// join leaves out inventory rows whose product is not in Produto.
const QString SelectGrade = QStringLiteral("SELECT I.ano, I.cdProduto, P.nmProduto, I.nrQtdContab, I.vlCustoMedio, I.vlCompra, I.dsAlteracao, "
                                           "I.vlPreco FROM Ite_Inventario I INNER JOIN Produto P ON I.cdProduto = P.cdProduto WHERE I.ano = :ANO");

double casasDe(const QVariant& v, int casas) { return zv::Currency::arredondaCasas(v.toDouble(), casas).paraDouble(); }
// The inventory row's own value wins even when it is 0; the product's is used just for NULL. With
// 18 on the product, a NULL row gives 18 and a row with 0 gives 0.
double ou(const QVariant& linha, const QVariant& produto) { return (linha.isNull() ? produto : linha).toDouble(); }

// Indexed by the numeric value of BaseCusto, so the titles must keep the order of that enum.
const char* TitulosBase[] = {"Última Compra", "Custo Médio", "Custo Final Varejo", "Custo Final Atacado"};

} // namespace

QList<int> mesesInventario(const QSqlDatabase& db)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT ANO FROM Inventario ORDER BY ANO DESC"));
    q.executa();
    QList<int> r;
    while (q.proxima())
        r << q.valor(0).toInt();
    return r;
}

// Splits the month key: 122024 gives month 12 and year 2024, and 12024 gives month 1 and year
// 2024.
std::pair<int, int> mesAnoInventario(int ano) { return {ano / 10000, ano % 10000}; }

QString textoMesInventario(int ano)
{
    const auto [mes, a] = mesAnoInventario(ano);
    // Both parts are padded with zeros, so 12024 reads "01/2024".
    return QStringLiteral("%1/%2").arg(mes, 2, 10, QLatin1Char('0')).arg(a, 4, 10, QLatin1Char('0'));
}

QList<LinhaInventario> linhasInventario(const QSqlDatabase& db, const FiltroInventario& f)
{
    zv::db::Consulta q(db, SelectGrade + filtros(f) + QStringLiteral(" ORDER BY I.cdProduto"));
    liga(q, f);
    q.executa();
    QList<LinhaInventario> r;
    while (q.proxima())
        r << leLinha(q);
    return r;
}

// Looks the text up by one key after another, with a query for each, and returns the first hit. A
// text that is one product's code therefore finds that product even if it is also another's
// reference. Nothing is returned when all the keys fail within the month.
std::optional<LinhaInventario> procuraNoInventario(const QSqlDatabase& db, int ano, const QString& texto)
{
    const QString t = texto.trimmed();
    bool numero = false;
    // A text with letters, or a number too large for int such as a 13-digit barcode, leaves numero
    // false, and the search by code is then skipped.
    const int codigo = t.toInt(&numero);
    // A reference typed in another case or without its accents is the product's too, once none
    // has it exactly as typed.
    const zv::db::FiltroTexto referencia = zv::db::filtroTexto(QStringLiteral("P.dsReferencia"), QStringLiteral("K"), t, zv::db::Busca::Igual);
    // The order is the precedence: product code, manufacturer's code, exact reference, and last
    // the reference without regard to case and accents.
    const QString chaves[] = {QStringLiteral("I.cdProduto = :K"), QStringLiteral("P.cdFabricante = :K"), QStringLiteral("P.dsReferencia = :K"),
                              referencia.sql};
    for (int i = 0; i < 4; ++i) {
        if (i == 0 && !numero)
            continue;
        // Two products of one barcode or reference: the smaller code, on either engine.
        zv::db::Consulta q(db, SelectGrade + QStringLiteral(" AND ") + chaves[i] + QStringLiteral(" ORDER BY I.cdProduto LIMIT 1"));
        q.param(QStringLiteral("ANO"), ano);
        // The last condition binds its own parameters. The others take K as a number for the code
        // and as text elsewhere, so "00123" finds product 123 but keeps its zeros when compared
        // with a barcode or reference.
        if (i == 3)
            referencia.vincula(q);
        else
            q.param(QStringLiteral("K"), i == 0 ? QVariant(codigo) : QVariant(t));
        q.executa();
        if (q.proxima())
            return leLinha(q);
    }
    return std::nullopt;
}

// Builds an inventory row from the product's current data instead of from a month, with
// dsAlteracao set to 'S'. Nothing is returned if the product does not exist, has no matching row
// in Aliquotas, or has a tax code flagged 'S'.
std::optional<LinhaInventario> produtoParaInventario(const QSqlDatabase& db, int cdProduto)
{
    // COALESCE is needed because NULL <> 'S' is not true in SQL; without it, products whose tax
    // code has no flag would be dropped.
    zv::db::Consulta q(db, QStringLiteral("SELECT P.cdProduto, P.nmProduto, P.nrQtdContab, P.vlCompra, P.vlPreco, P.vlCustoMedio, "
                                          "'S' AS dsAlteracao FROM Produto P INNER JOIN Aliquotas A ON A.dsCodTributacao = P.dsCodTributacao "
                                          "WHERE COALESCE(A.dsFlag, '') <> 'S' AND P.cdProduto = :CODIGO"));
    q.executa({{"CODIGO", cdProduto}});
    if (!q.proxima())
        return std::nullopt;
    return leLinha(q);
}

// Loads a whole month at average cost, without the screen's filters. Zero counts are left out but
// negative ones stay, and products of the same name follow their code.
QList<LinhaImpressaoInventario> linhasExportacaoInventario(const QSqlDatabase& db, int ano)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT I.cdProduto, P.nmProduto, P.dsReferencia, I.nrQtdContab, I.vlCustoMedio, P.dsUnidade "
                                          "FROM Produto P INNER JOIN Ite_Inventario I ON P.cdProduto = I.cdProduto "
                                          "WHERE I.nrQtdContab <> 0 AND I.Ano = :ANO ORDER BY zv_ordem(P.nmProduto), I.cdProduto"));
    q.executa({{"ANO", ano}});
    QList<LinhaImpressaoInventario> r;
    while (q.proxima()) {
        LinhaImpressaoInventario l;
        // These values are read by position, so a change to the SELECT list above must be carried
        // over to the indexes here.
        l.cdProduto = q.valor(0).toInt();
        l.nmProduto = q.valor(1).toString();
        l.dsReferencia = q.valor(2).toString();
        l.nrQtdContab = q.valor(3).toDouble();
        l.custo = q.valor(4).toDouble();
        l.dsUnidade = q.valor(5).toString();
        r << l;
    }
    return r;
}

// Loads the month's filtered rows, sets each one's cost according to base, and sorts at the end,
// since the total depends on that cost. The arguments agrega, casas and creditaIcms have an effect
// just for UltimaCompra.
QList<LinhaImpressaoInventario> linhasImpressaoInventario(const QSqlDatabase& db, const FiltroInventario& f, BaseCusto base,
                                                          bool agrega, int casas, OrdemInventario ordem, bool creditaIcms)
{
    // The LEFT JOIN keeps products without a fiscal class; their vlTaxa is NULL, which makes the
    // credit below 0.
    zv::db::Consulta q(db, QStringLiteral("SELECT P.cdProduto, P.dsMercosul AS NCM, P.dsProdutoNota, P.cdCodigoDic, P.dsUnidade, "
                                          "I.nrQtdContab, I.vlCustoMedio, I.vlCompra, I.NRCUSTOFINAL_V, I.NRCUSTOFINAL_A, I.nrICMS, I.nrIPI, "
                                          "I.nrFrete, I.NRICMSSUB, I.MVASTRET, I.NRCUSTOAQUISICAO, P.nrIcms AS icmsProduto, "
                                          "P.nrIcmsSub AS icmsSubProduto, CF.vlTaxa FROM Produto P INNER JOIN Ite_Inventario I "
                                          "ON P.cdProduto = I.cdProduto LEFT JOIN ClFiscal CF ON P.cdClassificacaoFiscal = CF.cdCodigo "
                                          "WHERE I.ano = :ANO")
                               + filtros(f) + QStringLiteral(" ORDER BY P.cdProduto"));
    liga(q, f);
    q.executa();
    QList<LinhaImpressaoInventario> r;
    while (q.proxima()) {
        LinhaImpressaoInventario l;
        l.cdProduto = q.valor(QStringLiteral("cdProduto")).toInt();
        l.NCM = q.valor(QStringLiteral("NCM")).toString();
        l.nmProduto = q.valor(QStringLiteral("dsProdutoNota")).toString();
        l.dsReferencia = q.valor(QStringLiteral("cdCodigoDic")).toString();
        l.dsUnidade = q.valor(QStringLiteral("dsUnidade")).toString();
        l.nrQtdContab = q.valor(QStringLiteral("nrQtdContab")).toDouble();
        l.nrICMS = q.valor(QStringLiteral("nrICMS")).toDouble();
        l.nrIPI = q.valor(QStringLiteral("nrIPI")).toDouble();
        switch (base) {
        case BaseCusto::CustoMedio: l.custo = q.valor(QStringLiteral("vlCustoMedio")).toDouble(); break;
        case BaseCusto::FinalVarejo: l.custo = zv::Currency::deVariant(q.valor(QStringLiteral("NRCUSTOFINAL_V"))).paraDouble(); break;
        case BaseCusto::FinalAtacado: l.custo = zv::Currency::deVariant(q.valor(QStringLiteral("NRCUSTOFINAL_A"))).paraDouble(); break;
        case BaseCusto::UltimaCompra: {
            const double C = casasDe(q.valor(QStringLiteral("vlCompra")), casas);
            const QVariant aquisicao = q.valor(QStringLiteral("NRCUSTOAQUISICAO"));
            // Without agrega the cost is the plain purchase price, rounded to casas.
            if (!agrega) {
                l.custo = C;
            } else if (!aquisicao.isNull() && aquisicao.toDouble() != 0) {
                // An acquisition cost stored on the row is taken as it is, without rounding, in
                // place of the calculation below. NULL and 0 both count as not stored.
                l.custo = aquisicao.toDouble();
            } else {
                // An empty rate, freight or margin counts as 0.
                const double C3 = casasDe(q.valor(QStringLiteral("vlCompra")), 3);
                const double F = q.valor(QStringLiteral("nrFrete")).toDouble();
                const double Fd = casasDe(q.valor(QStringLiteral("nrFrete")), casas);
                const double ipi = C * l.nrIPI / 100;
                const double icms = ou(q.valor(QStringLiteral("nrICMS")), q.valor(QStringLiteral("icmsProduto")));
                const double st = ou(q.valor(QStringLiteral("NRICMSSUB")), q.valor(QStringLiteral("icmsSubProduto")));
                const double mva = q.valor(QStringLiteral("MVASTRET")).toDouble();
                // Hides the parameter base inside this block. With a price of 100, IPI 10%,
                // freight 5 and MVASTRET 40 it is 100 + 10 + 5 + 40 = 155.
                const double base = C + ipi + F + C * mva / 100;
                // Needs a positive NRICMSSUB on the row itself; the product's rate, which st may
                // hold, does not switch it on. With st 18 and ICMS 12 the example gives 27.90 - 12
                // = 15.90.
                const double ST = mva > 0 && q.valor(QStringLiteral("NRICMSSUB")).toDouble() > 0 ? base * st / 100 - C3 * icms / 100 : 0;
                // The ICMS on the price and on the freight is taken off: 100 + 10 + 5 + 15.90 - 12
                // - 0.60 = 118.30.
                const double liquido = C + ipi + F + ST - C * icms / 100 - Fd * icms / 100;
                double credito = 0;
                if (creditaIcms) {
                    // Unlike ST above, this asks just for a positive MVASTRET, so the product's
                    // rate can count here, and it uses the price rounded to casas.
                    const double ST2 = mva > 0 ? base * st / 100 - C * icms / 100 : 0;
                    const double liquido2 = C + ipi + F + ST2 - C * icms / 100 - Fd * icms / 100;
                    // The credit is a percentage of the rounded net cost. In the example a vlTaxa
                    // of 2 gives 2.366, and the final cost is 115.934.
                    credito = zv::Currency::arredondaCasas(liquido2, casas).paraDouble() * q.valor(QStringLiteral("vlTaxa")).toDouble() / 100;
                }
                l.custo = liquido - credito;
            }
            break;
        }
        }
        r << l;
    }
    // The query returns the rows by code and the sorts are stable, so rows with equal descriptions
    // or equal totals remain in code order.
    if (ordem == OrdemInventario::Descricao)
        std::stable_sort(r.begin(), r.end(), [](const auto& a, const auto& b) { return zv::db::antesNaOrdem(a.nmProduto, b.nmProduto); });
    else if (ordem == OrdemInventario::Total)
        std::stable_sort(r.begin(), r.end(), [](const auto& a, const auto& b) { return a.total() > b.total(); });
    else
        std::stable_sort(r.begin(), r.end(), [](const auto& a, const auto& b) { return a.cdProduto < b.cdProduto; });
    return r;
}

void planilhaInventario(const QString& arquivo, const EmpresaPlanilha& empresa, int ano, const QList<LinhaImpressaoInventario>& linhas,
                        BaseCusto base, bool cabecalhoCada43, int casas)
{
    const QString formato = QStringLiteral("#,##0.00_);(R$ #,##0.00)");
    // The total shows as many decimals as casas, but no fewer than two: casas 4 gives
    // "#,##0.0000", and casas 0 still gives "#,##0.00".
    const QString decimais(std::max(casas, 2), QLatin1Char('0'));
    const QString formatoTotal = QStringLiteral("#,##0.%1_);(R$ #,##0.%1)").arg(decimais);
    zv::planilha::EscritorXlsx x(arquivo);
    int linha = 1;
    // Writes three company lines and a row of titles, moving linha on by four, so that the caller
    // can go on writing at linha.
    auto cabecalho = [&] {
        x.escreveNegrito(linha++, 1, empresa.nome);
        x.escreve(linha++, 1,
                  QStringLiteral("CNPJ: ") + zv::documento::formataCpfCnpj(empresa.cnpj) + QStringLiteral("  I.E: ") + empresa.inscricao);
        x.escreve(linha++, 1, QStringLiteral("Endereço: ") + empresa.endereco + QStringLiteral(",") + empresa.numero);
        const QString titulos[] = {QStringLiteral("MesAno"), QStringLiteral("Código"), QStringLiteral("Referência"),
                                   QStringLiteral("Descrição do Produto"), QStringLiteral("NCM"), QStringLiteral("Unidade"),
                                   QStringLiteral("Estoque"), QString::fromUtf8(TitulosBase[int(base)]), QStringLiteral("ICMS"),
                                   QStringLiteral("IPI"), QStringLiteral("Total")};
        for (int c = 0; c < 11; ++c)
            x.escreveNegrito(linha, c + 1, titulos[c]);
        ++linha;
    };
    cabecalho();
    // The first data row, which is 5 after the opening header; the sums at the bottom start from
    // it.
    const int primeira = linha;
    double somaQtd = 0, somaTotal = 0;
    for (int i = 0; i < linhas.size(); ++i) {
        // The header comes back before the 44th row, the 87th and so on. The first one is already
        // written, hence i > 0.
        if (cabecalhoCada43 && i > 0 && i % 43 == 0)
            cabecalho();
        const LinhaImpressaoInventario& l = linhas[i];
        x.escreve(linha, 1, textoMesInventario(ano));
        x.escreve(linha, 2, l.cdProduto);
        x.escreve(linha, 3, l.dsReferencia);
        x.escreve(linha, 4, l.nmProduto);
        x.escreve(linha, 5, l.NCM);
        x.escreve(linha, 6, l.dsUnidade);
        x.escreve(linha, 7, l.nrQtdContab, formato);
        // A row without a cost gets an empty cell instead of 0.
        x.escreve(linha, 8, l.custo ? QVariant(*l.custo) : QVariant(), formato);
        x.escreve(linha, 9, l.nrICMS);
        x.escreve(linha, 10, l.nrIPI);
        // Rounded before it is added, so somaTotal is the sum of the totals written in the column
        // and not of unrounded values.
        const double total = zv::arredondaFormatado(l.total(), casas);
        x.escreve(linha, 11, total, formatoTotal);
        somaQtd += l.nrQtdContab;
        somaTotal += total;
        ++linha;
    }
    zv::planilha::EstiloCelula estilo;
    estilo.formato = formato;
    estilo.negrito = true;
    // The sums run over every data row (a repeated header's texts count as nothing).
    x.escreveFormula(linha, 7, QStringLiteral("=SUM(G%1:G%2)").arg(primeira).arg(linha - 1), somaQtd, estilo);
    // Changes just the number format; the bold set for the quantity's sum carries over to the
    // total's.
    estilo.formato = formatoTotal;
    x.escreveFormula(linha, 11, QStringLiteral("=SUM(K%1:K%2)").arg(primeira).arg(linha - 1), zv::arredondaFormatado(somaTotal, casas), estilo);
    x.ajustaColunas();
    x.fecha();
}

} // namespace zv::estoque
