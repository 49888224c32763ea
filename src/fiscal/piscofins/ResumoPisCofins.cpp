/*
 * Produces the figures behind the PIS and COFINS reports: tax totals, sums by CFOP, the document
 * list and the groupings by classification and by CST. Each statement is assembled in a Comando
 * from shared clause helpers driven by one FiltroPisCofins, then run and read at once. The helpers
 * append text that begins with " AND ", so a statement must already have its WHERE. Filter values
 * are bound as parameters, while fixed texts and column names are concatenated. The rows of
 * listaDocumentos() are later summed in memory by totaisLista(), with no further query.
 */
#include "fiscal/piscofins/ResumoPisCofins.h"

#include "frame/util/FuncoesTexto.h"
#include "platform/db/Consulta.h"

#include <QMap>
#include <QVariant>
#include <tuple>
#include <utility>

namespace zv::fiscal {
namespace {

// A statement and its bound values, built clause by clause.
struct Comando {
    QString sql;
    // Names are stored without the colon that marks them in sql, and are bound in the order they
    // were added.
    QList<std::pair<QString, QVariant>> valores;

    // In c << a + b the + binds tighter, so the pieces are joined first and appended as one text.
    Comando& operator<<(const QString& t)
    {
        sql += t;
        return *this;
    }
    // Records the value and leaves the text alone; the placeholder must be appended with <<.
    // Callers wrap the << in parentheses because the dot would otherwise bind to the string on its
    // right.
    Comando& valor(const QString& nome, const QVariant& v)
    {
        valores.append({nome, v});
        return *this;
    }
    // The statement has to be prepared before its parameters can be bound. The query object
    // belongs to the caller, and the pointer returned is that same object.
    zv::db::Consulta* abre(zv::db::Consulta& q) const
    {
        q.prepara(sql);
        for (const auto& [nome, v] : valores)
            q.param(nome, v);
        q.executa();
        return &q;
    }
};

// The test for NULL is needed: for a document with no mark, dsCancelado <> 'S' alone is unknown in
// SQL, and the row would be dropped as if cancelled.
QString clausulaCancelados(const FiltroPisCofins& f)
{
    return f.cancelados ? QString() : QStringLiteral(" AND (L.dsCancelado IS NULL OR L.dsCancelado <> 'S')");
}

// The output kinds of the checked boxes (fixed texts).
QString clausulaSaidas(const FiltroPisCofins& f)
{
    // NF-e and NFC-e share the statuses E and X and differ by model, so both boxes together make
    // one condition. The supplier return is a separate status, M, with no condition on the model.
    QStringList partes;
    if (f.nfe && f.nfce)
        partes << QStringLiteral("(L.dsStatus IN ('E','X') AND L.dsModelo IN ('55','65'))");
    else if (f.nfe)
        partes << QStringLiteral("(L.dsStatus IN ('E','X') AND L.dsModelo = '55')");
    else if (f.nfce)
        partes << QStringLiteral("(L.dsStatus IN ('E','X') AND L.dsModelo = '65')");
    if (f.devFornecedor)
        partes << QStringLiteral("L.dsStatus = 'M'");
    // With no box checked the list must be empty. Leaving the clause out would instead let every
    // kind through.
    if (partes.isEmpty())
        return QStringLiteral(" AND 1 = 0");
    // The outer parentheses keep the ORs together; without them the second alternative would
    // escape the period and the other AND conditions.
    return QStringLiteral(" AND (") + partes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// Takes three flags rather than the filter so that calculaTotais() can ask for all the kinds
// whatever the boxes say. Issuer and status together tell the kinds apart: P with C, T with C, and
// P with G.
QString clausulaEntradas(bool entrada, bool compra, bool devolucao)
{
    QStringList partes;
    if (entrada)
        partes << QStringLiteral("(L.dsEmitente = 'P' AND L.dsStatus = 'C')");
    if (compra)
        partes << QStringLiteral("(L.dsEmitente = 'T' AND L.dsStatus = 'C')");
    if (devolucao)
        partes << QStringLiteral("(L.dsEmitente = 'P' AND L.dsStatus = 'G')");
    if (partes.isEmpty())
        return QStringLiteral(" AND 1 = 0");
    return QStringLiteral(" AND (") + partes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// The boxes of the other side have no effect: with f.saidas set, the entry flags are not looked
// at.
QString clausulaTipos(const FiltroPisCofins& f)
{
    return f.saidas ? clausulaSaidas(f) : clausulaEntradas(f.nfEntrada, f.nfCompra, f.devCliente);
}

// CFOP (on the document or on the item), series (outputs) and state (always the document's).
void filtros(Comando& c, const FiltroPisCofins& f, const QString& colunaCfop, bool comSerie)
{
    // A blank filter adds no condition. The text is trimmed and compared for equality, so a
    // partial CFOP finds nothing. colunaCfop goes into the SQL as it stands and must be a column
    // name fixed in the code.
    if (!f.cfop.trimmed().isEmpty())
        (c << QStringLiteral(" AND ") + colunaCfop + QStringLiteral(" = :CFOP")).valor(QStringLiteral("CFOP"), f.cfop.trimmed());
    // The series needs both comSerie and f.saidas, so on entries a typed series is ignored.
    if (comSerie && f.saidas && !f.serie.trimmed().isEmpty())
        (c << QStringLiteral(" AND L.dsSerie = :SERIE")).valor(QStringLiteral("SERIE"), f.serie.trimmed());
    if (!f.uf.trimmed().isEmpty())
        (c << QStringLiteral(" AND L.dsUf = :UF")).valor(QStringLiteral("UF"), f.uf.trimmed());
}

// Both end dates are included. The placeholder names are fixed, so this serves a statement with
// one period; agrupadoClassificacao(), which has two, writes its own numbered ones.
void periodo(Comando& c, const QString& coluna, const FiltroPisCofins& f)
{
    (c << QStringLiteral(" AND ") + coluna + QStringLiteral(" BETWEEN :DT_INICIAL AND :DT_FINAL"))
        .valor(QStringLiteral("DT_INICIAL"), f.inicio)
        .valor(QStringLiteral("DT_FINAL"), f.fim);
}

// Rounds the unit price and leaves the product as it comes: 3 × 1,234 gives 3 × 1,23 = 3,69, while
// LinhaArredondada gives 3,70. The two are not interchangeable. Both need IteLcto under the alias
// I.
const QString ItemArredondado = QStringLiteral("ROUND(CAST(I.vlUnitario AS NUMERIC), 2) * I.nrQtd");
// An item's value as the invoice's line holds it: quantity times unit price, rounded to the cent
// (2 × 10,006 is 20,01, where the unit price rounded first would give 20,02).
const QString LinhaArredondada = QStringLiteral("ROUND(CAST(I.nrQtd * I.vlUnitario AS NUMERIC), 2)");

// The launches of either half of the output list: issued by the store with a CFOP and a short
// number, or with an operation CFOP (4, 5, 6); sales of the period on the credit side.
const QString MetadesSaidas = QStringLiteral(
    " AND T.dsStatus = 'C' AND L.dsStatus IN ('E','X','M')"
    " AND ((L.dsCFOP IS NOT NULL AND L.dsEmitente = 'P' AND LENGTH(L.dsLancamento) < 8)"
    " OR SUBSTR(L.dsCFOP, 1, 1) IN ('4','5','6'))");

// The items are summed per launch before joining, so a launch meets one Total row at most. Joined
// item by item, a launch with vlPIS 10 and three items would add 30 to SUM(L.vlPIS). As an inner
// join it also drops launches whose items are all cancelled or absent.
const QString JuncaoTotal = QStringLiteral(
    " FROM Lancto L INNER JOIN Pessoa P ON P.cdPessoa = L.cdPessoa"
    " INNER JOIN TpLancto T ON T.cdTipo = L.cdTipo"
    " INNER JOIN (SELECT dsLancamento, dsStatus, cdPessoa, SUM(vlUnitario * nrQtd) AS vlValorProd FROM IteLcto"
    " WHERE dsCancelado IS NULL GROUP BY dsLancamento, dsStatus, cdPessoa) Total"
    " ON Total.dsLancamento = L.dsLancamento AND Total.dsStatus = L.dsStatus AND Total.cdPessoa = L.cdPessoa");

// Reads by position, so the statement must select PIS first and COFINS second. An aggregate
// without GROUP BY returns a row even when nothing matches; the empty pair covers the case of no
// row at all.
std::pair<zv::Currency, zv::Currency> somas(const QSqlDatabase& db, const Comando& c)
{
    zv::db::Consulta q(db);
    c.abre(q);
    if (!q.proxima())
        return {};
    return {zv::Currency::deVariant(q.valor(0)), zv::Currency::deVariant(q.valor(1))};
}

QString data(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

} // namespace

// Computes both sides whatever f.saidas says, and does not look at the boxes for the kinds of
// document. Period, CFOP, state and the cancelled option apply to both sides, the series to
// outputs alone.
TotaisPisCofins calculaTotais(const QSqlDatabase& db, const FiltroPisCofins& f)
{
    TotaisPisCofins t;
    {
        Comando c;
        c << QStringLiteral("SELECT SUM(L.vlPIS), SUM(L.vlCOFINS)") + JuncaoTotal
                 + QStringLiteral(" WHERE LENGTH(L.dsCFOP) > 0 AND T.dsStatus = 'D'") + clausulaCancelados(f);
        // Entries count by Dt_Efefiva_E_S and outputs by dtEmissao. An entry issued on the last
        // day of one month whose Dt_Efefiva_E_S falls in the next belongs to the next.
        periodo(c, QStringLiteral("L.Dt_Efefiva_E_S"), f);
        c << clausulaEntradas(true, true, true);
        FiltroPisCofins semSerie = f;
        semSerie.serie.clear();
        filtros(c, semSerie, QStringLiteral("L.dsCFOP"), false);
        std::tie(t.pisEntradas, t.cofinsEntradas) = somas(db, c);
    }
    {
        // Each launch once, whichever half lists it; NF-e and NFC-e only.
        Comando c;
        // MetadesSaidas also admits status M; the narrower status and model conditions here take
        // those launches out again. WHERE 1 = 1 is there because the clauses that follow begin
        // with AND.
        c << QStringLiteral("SELECT SUM(L.vlPIS), SUM(L.vlCOFINS)") + JuncaoTotal + QStringLiteral(" WHERE 1 = 1") + MetadesSaidas
                 + QStringLiteral(" AND L.dsStatus IN ('E','X') AND L.dsModelo IN ('55','65')") + clausulaCancelados(f);
        periodo(c, QStringLiteral("L.dtEmissao"), f);
        // The copy is forced to outputs because filtros() drops the series when saidas is false,
        // which it may be in the caller's filter.
        FiltroPisCofins saida = f;
        saida.saidas = true;
        filtros(c, saida, QStringLiteral("L.dsCFOP"), true);
        std::tie(t.pisSaidas, t.cofinsSaidas) = somas(db, c);
    }
    return t;
}

// Sums item lines by the CFOP of the item, not of the document, so one document can feed several
// CFOPs. Denied documents stay out, while those with no situation code are kept, since COALESCE
// turns NULL into 0.
TotaisCfop totaisPorCfop(const QSqlDatabase& db, const FiltroPisCofins& f)
{
    Comando c;
    c << QStringLiteral("SELECT I.dsCFOP AS CFOP, L.dsCancelado AS CANCELADO, SUM(") + LinhaArredondada
             + QStringLiteral(") AS Total_Nota FROM Lancto L"
                              " INNER JOIN IteLcto I ON I.dsLancamento = L.dsLancamento AND I.dsStatus = L.dsStatus"
                              " AND I.cdPessoa = L.cdPessoa"
                              " INNER JOIN TpLancto T ON T.cdTipo = L.cdTipo INNER JOIN Pessoa P ON P.cdPessoa = L.cdPessoa"
                              " WHERE LENGTH(L.dsCFOP) > 0 AND COALESCE(L.NrCod_Sit, 0) <> 4");
    if (f.saidas) {
        c << QStringLiteral(" AND T.dsStatus = 'C' AND I.dsCancelado IS NULL AND L.dsStatus IN ('X','E')");
        periodo(c, QStringLiteral("L.dtEmissao"), f);
    } else {
        c << QStringLiteral(" AND T.dsStatus = 'D'");
        periodo(c, QStringLiteral("L.Dt_Efefiva_E_S"), f);
    }
    c << clausulaCancelados(f) << clausulaTipos(f);
    filtros(c, f, QStringLiteral("I.dsCFOP"), true);
    // Grouping by dsCancelado as well means that one CFOP can come back in several rows, one per
    // value of the mark.
    c << QStringLiteral(" GROUP BY I.dsCFOP, L.dsCancelado ORDER BY I.dsCFOP NULLS FIRST, L.dsCancelado NULLS FIRST");

    zv::db::Consulta q(db);
    c.abre(q);
    TotaisCfop r;
    QMap<QString, zv::Currency> porCfop;
    while (q.proxima()) {
        if (q.valor(QStringLiteral("CANCELADO")).toString() == QLatin1String("S") && !f.cancelados)
            continue;
        const QString cfop = q.valor(QStringLiteral("CFOP")).toString();
        const zv::Currency v = zv::Currency::deVariant(q.valor(QStringLiteral("Total_Nota")));
        r.soma += v;
        // Outputs merge the rows of one CFOP: 100 not cancelled and 50 cancelled become a single
        // line of 150. Entries keep a line per row read, so there a CFOP may repeat. The sum is
        // the same either way.
        if (f.saidas)
            porCfop[cfop] += v;
        else
            r.linhas.append({cfop, v});
    }
    // QMap runs in key order, so the lines come out sorted by CFOP text, with an empty CFOP first.
    for (auto i = porCfop.cbegin(); i != porCfop.cend(); ++i)
        r.linhas.append({i.key(), i.value()});
    return r;
}

// Sums the items of one launch whose classification has a rate above zero for opcao "A", or
// exactly zero for any other opcao. An item with a NULL rate, or whose product has no matching
// classification, counts in neither. listaDocumentos() applies the same split to many launches at
// once in its Aux subquery.
zv::Currency QLX_AUXILIAR_PISCOFINS(const QSqlDatabase& db, const QString& opcao, int codigo, const QString& lancamento,
                                     const QString& status)
{
    const QString taxa = opcao == QLatin1String("A") ? QStringLiteral("C.vlTaxa > 0") : QStringLiteral("C.vlTaxa = 0");
    return zv::Currency::deVariant(zv::db::escalar(
        db,
        QStringLiteral("SELECT SUM(") + ItemArredondado
            + QStringLiteral(") FROM IteLcto I INNER JOIN Produto P ON P.cdProduto = I.cdProduto"
                             " INNER JOIN ClFiscal C ON C.cdCodigo = P.cdClassificacaoFiscal"
                             " WHERE I.dsLancamento = :LANCAMENTO AND I.cdPessoa = :CODIGO AND I.dsStatus = :STATUS"
                             " AND I.dsCancelado IS NULL AND ")
            + taxa,
        {{"LANCAMENTO", lancamento}, {"CODIGO", codigo}, {"STATUS", status}}));
}

// Returns one row per document with the columns that the list report and totaisLista() read by
// name, plus nmImpresso, the name to print, which is decided here and not in SQL.
zv::rel::Dados listaDocumentos(const QSqlDatabase& db, const FiltroPisCofins& f)
{
    Comando c;
    // Total_Nota is value less discount with NULL taken as 0: 100,00 less 5,50 gives 94,50.
    // P_Juridica and Aux are left joins, so a document with no row in them stays listed, with zero
    // for the two item sums.
    c << QStringLiteral(
             "SELECT L.dsLancamento AS LANCAMENTO, L.dtEmissao AS Emissao, P.nmPessoa, P.cdPessoa, P.Existir, J.nmRazao, L.dsCFOP,"
             " L.vlValor, L.dsCancelado, L.nrFrete, L.vlFrete, L.vlDesconto, L.nrIcmsSub, L.vlIpi_Nota, L.vlDesPAcessorias,"
             " L.vlPIS AS vlPis, L.vlCOFINS AS vlCofins, L.NrCod_Sit AS nrcod_Sit, L.dsEmitente,"
             " ROUND(CAST(COALESCE(L.vlValor, 0) - COALESCE(L.vlDesconto, 0) AS NUMERIC), 2) AS Total_Nota, L.dsStatus,"
             " Total.vlValorProd AS vlvalorProd,"
             " COALESCE(Aux.vlTributado, 0) AS vlTributadoItens, COALESCE(Aux.vlIsento, 0) AS vlIsentoItens")
             + JuncaoTotal
             + QStringLiteral(
                 " LEFT JOIN P_Juridica J ON J.cdPessoa = L.cdPessoa"
                 " LEFT JOIN (SELECT I.dsLancamento, I.dsStatus, I.cdPessoa,"
                 " SUM(CASE WHEN C.vlTaxa > 0 THEN ")
             + ItemArredondado + QStringLiteral(" ELSE 0 END) AS vlTributado, SUM(CASE WHEN C.vlTaxa = 0 THEN ") + ItemArredondado
             + QStringLiteral(
                 " ELSE 0 END) AS vlIsento"
                 " FROM IteLcto I INNER JOIN Produto PR ON PR.cdProduto = I.cdProduto"
                 " INNER JOIN ClFiscal C ON C.cdCodigo = PR.cdClassificacaoFiscal WHERE I.dsCancelado IS NULL"
                 " GROUP BY I.dsLancamento, I.dsStatus, I.cdPessoa) Aux"
                 " ON Aux.dsLancamento = L.dsLancamento AND Aux.dsStatus = L.dsStatus AND Aux.cdPessoa = L.cdPessoa WHERE 1 = 1");
    if (f.saidas) {
        c << QStringLiteral(" AND T.dsStatus = 'C' AND ((L.dsCFOP IS NOT NULL AND L.dsEmitente = 'P')"
                            " OR SUBSTR(L.dsCFOP, 1, 1) IN ('4','5','6'))");
        periodo(c, QStringLiteral("L.dtEmissao"), f);
    } else {
        c << QStringLiteral(" AND LENGTH(L.dsCFOP) > 0 AND T.dsStatus = 'D'");
        periodo(c, QStringLiteral("L.Dt_Efefiva_E_S"), f);
    }
    c << clausulaCancelados(f) << clausulaTipos(f);
    filtros(c, f, QStringLiteral("L.dsCFOP"), true);
    // Two people's documents of one number and day in person order, the same on both engines.
    c << QStringLiteral(" ORDER BY L.dsLancamento, L.dtEmissao NULLS FIRST, L.cdPessoa, L.dsStatus");

    zv::db::Consulta q(db);
    c.abre(q);
    // The rows are copied into a second table that has one more column. nmImpresso must be the
    // last one, because each row is filled with the read columns in index order and the name is
    // appended after them.
    const zv::rel::Dados lidos = zv::rel::Dados::deConsulta(q);
    QStringList colunas = lidos.colunas();
    colunas << QStringLiteral("nmImpresso");
    zv::rel::Dados r(colunas);
    for (int i = 0; i < lidos.quantidade(); ++i) {
        QVariantList linha;
        for (int k = 0; k < lidos.colunas().size(); ++k)
            linha << lidos.valor(i, k);
        QString nome = lidos.valor(i, QStringLiteral("nmPessoa")).toString();
        // Applies to outputs whose person has Existir "J". A company name that is not blank
        // replaces nmPessoa; then a launch number that SoNumerosVirgula() reduces to 8 characters
        // overrides both with the consumer sale text. Entries keep nmPessoa.
        if (f.saidas && lidos.valor(i, QStringLiteral("Existir")).toString() == QLatin1String("J")) {
            const QString razao = lidos.valor(i, QStringLiteral("nmRazao")).toString();
            if (!razao.trimmed().isEmpty())
                nome = razao;
            if (SoNumerosVirgula(lidos.valor(i, QStringLiteral("LANCAMENTO")).toString()).size() == 8)
                nome = QStringLiteral("  Venda a Consumidor");
        }
        linha << nome;
        r.acrescenta(linha);
    }
    return r;
}

namespace {

// Agrees with clausulaCancelados(): a missing mark reads as an empty text and counts as not
// cancelled.
bool cancelado(const zv::rel::Registro& r) { return r.valor(QStringLiteral("dsCancelado")).toString() == QLatin1String("S"); }
// A missing code converts to 0 and so is not denied, as with COALESCE(L.NrCod_Sit, 0) in the
// queries.
bool denegado(const zv::rel::Registro& r) { return r.valor(QStringLiteral("nrcod_Sit")).toInt() == 4; }
zv::Currency moeda(const zv::rel::Registro& r, const char* coluna)
{
    return zv::Currency::deVariant(r.valor(QString::fromLatin1(coluna)));
}

} // namespace

// Returns the exempt amount first and the taxed one second. Rows with no launch number, cancelled
// or denied give zero for both, whatever the cancelled option of the filter.
std::pair<zv::Currency, zv::Currency> isentoTributado(const zv::rel::Registro& r)
{
    if (r.valor(QStringLiteral("LANCAMENTO")).toString().isEmpty() || cancelado(r) || denegado(r))
        return {};
    zv::Currency isento = moeda(r, "vlIsentoItens");
    zv::Currency tributado = moeda(r, "vlTributadoItens");
    // A negative exempt amount is moved into the taxed one, which keeps their sum: -5 and 100
    // become 0 and 95.
    if (isento < zv::Currency()) {
        tributado += isento;
        isento = {};
    }
    return {isento, tributado};
}

// listados counts all the rows, cancelled and denied ones included, so it can exceed the number of
// documents that make up the amounts. In PIS and COFINS mode the fields isento and tributado hold
// the two taxes.
TotaisListaPisCofins totaisLista(const zv::rel::Dados& lista, bool modoPisCofins, bool cancelados)
{
    TotaisListaPisCofins t;
    t.listados = lista.quantidade();
    for (int i = 0; i < lista.quantidade(); ++i) {
        const zv::rel::Registro r(&lista, i);
        if (modoPisCofins) {
            // Cancelled documents add no tax even when cancelados is true; that flag governs just
            // the amounts further down.
            if (!cancelado(r) && !denegado(r)) {
                t.isento += moeda(r, "vlPis");
                t.tributado += moeda(r, "vlCofins");
            }
        } else {
            const auto [isento, tributado] = isentoTributado(r);
            t.isento += isento;
            t.tributado += tributado;
        }
        // Denied documents never reach the amounts below; cancelled ones do when the caller asked
        // for them. The test stands after the tax part because that part has its own rule.
        if (denegado(r) || (cancelado(r) && !cancelados))
            continue;
        const bool comFrete = r.valor(QStringLiteral("nrFrete")).toString() != QLatin1String("0");
        t.frete += moeda(r, "vlDesPAcessorias") + (comFrete ? moeda(r, "vlFrete") : zv::Currency());
        if (comFrete)
            t.freteTributado += moeda(r, "vlFrete");
        t.ipi += moeda(r, "vlIpi_Nota");
        t.substituicao += moeda(r, "nrIcmsSub");
        t.nota += moeda(r, "Total_Nota");
        t.produtos += moeda(r, "vlvalorProd");
    }
    return t;
}

// Joins two selects, the exempt half with rate zero and the taxed half with a rate above zero,
// grouped alike by classification, both CSTs and CFOP. An item whose classification has a NULL
// rate falls in neither half.
zv::rel::Dados agrupadoClassificacao(const QSqlDatabase& db, const FiltroPisCofins& f)
{
    // The column order matters, because the final ORDER BY goes by position: after TIPO come
    // classification, the two CSTs, Valor and dsCFOP. A column put in between would change the
    // sorting without an error.
    const QString colunas = QStringLiteral(
        "C.cdClassificacao AS dsMERCOSUL, I.dsPis_CST AS CST_PIS, I.dsCofins_CST AS CST_COFINS, SUM(")
        + ItemArredondado + QStringLiteral(") AS Valor, I.dsCFOP AS dsCFOP")
        + (f.saidas ? QStringLiteral(", CAST(MAX(I.cdIteLcto) AS INTEGER) AS Qtd_Itens") : QString());
    const QString juncao = QStringLiteral(
        " FROM Lancto L INNER JOIN IteLcto I ON I.dsLancamento = L.dsLancamento AND I.dsStatus = L.dsStatus"
        " AND I.cdPessoa = L.cdPessoa INNER JOIN TpLancto T ON T.cdTipo = L.cdTipo"
        " INNER JOIN Produto P ON P.cdProduto = I.cdProduto INNER JOIN ClFiscal C ON P.cdClassificacaoFiscal = C.cdCodigo"
        " WHERE COALESCE(L.NrCod_Sit, 0) <> 4 AND I.dsCancelado IS NULL");
    const QString grupo = QStringLiteral(" GROUP BY C.cdClassificacao, I.dsPis_CST, I.dsCofins_CST, I.dsCFOP");
    Comando c;
    for (int metade = 0; metade < 2; ++metade) {
        const bool tributado = metade == 1;
        // Each half gets its own parameter names, :DT_INICIAL0 and :DT_INICIAL1 for example, so
        // that no placeholder occurs twice in the joined statement.
        const QString sufixo = QString::number(metade);
        if (tributado)
            c << QStringLiteral(" UNION ALL ");
        c << QStringLiteral("SELECT '") + (tributado ? (f.saidas ? QStringLiteral("TRIBUTADOS") : QStringLiteral("TRIBUTADO"))
                                                      : QStringLiteral("ISENTO"))
                 + QStringLiteral("' AS TIPO, ") + colunas + juncao
                 + (tributado ? QStringLiteral(" AND C.vlTaxa > 0") : QStringLiteral(" AND C.vlTaxa = 0"));
        const QString coluna = f.saidas ? QStringLiteral("L.dtEmissao") : QStringLiteral("L.Dt_Efefiva_E_S");
        (c << QStringLiteral(" AND ") + coluna + QStringLiteral(" BETWEEN :DT_INICIAL") + sufixo + QStringLiteral(" AND :DT_FINAL")
                  + sufixo)
            .valor(QStringLiteral("DT_INICIAL") + sufixo, f.inicio)
            .valor(QStringLiteral("DT_FINAL") + sufixo, f.fim);
        if (f.saidas)
            c << QStringLiteral(" AND T.dsStatus = 'C'")
                     + (tributado ? QStringLiteral(" AND I.dsCFOP IS NOT NULL")
                                  : QStringLiteral(" AND L.dsCFOP IS NOT NULL AND L.dsStatus IN ('E','X')"));
        else
            c << QStringLiteral(" AND LENGTH(L.dsCFOP) > 0 AND T.dsStatus = 'D'");
        c << clausulaCancelados(f) << clausulaTipos(f);
        // filtros() writes names without a number, so its clauses are gathered apart and renamed.
        // Including the colon in the search protects the column: L.dsCFOP = :CFOP becomes L.dsCFOP
        // = :CFOP1. The method relies on no filter name being the beginning of another, as holds
        // for CFOP, SERIE and UF.
        Comando filtrosMetade;
        filtros(filtrosMetade, f, QStringLiteral("L.dsCFOP"), true);
        QString sqlFiltro = filtrosMetade.sql;
        for (const auto& [nome, v] : filtrosMetade.valores) {
            sqlFiltro.replace(QLatin1Char(':') + nome, QLatin1Char(':') + nome + sufixo);
            c.valor(nome + sufixo, v);
        }
        c << sqlFiltro << grupo;
    }
    // Sorts the whole union, not just the second half. Position 5, the amount, is left out, and
    // ISENTO comes before the taxed rows.
    c << QStringLiteral(" ORDER BY 1, 2 NULLS FIRST, 3 NULLS FIRST, 4 NULLS FIRST, 6 NULLS FIRST");
    zv::db::Consulta q(db);
    c.abre(q);
    return zv::rel::Dados::deConsulta(q);
}

// Of the filter, only the period and the cancelled option apply; CFOP, series, state and the boxes
// do not. Items with no CST form a group of their own.
zv::rel::Dados resumoCst(const QSqlDatabase& db, const FiltroPisCofins& f)
{
    Comando c;
    c << QStringLiteral(
        "SELECT T.dsStatus AS dsStatus, I.dsPis_CST AS CST, SUM(")
             + ItemArredondado
             + QStringLiteral(
                 ") AS Valor FROM Lancto L INNER JOIN IteLcto I ON I.dsLancamento = L.dsLancamento AND I.dsStatus = L.dsStatus"
                 " AND I.cdPessoa = L.cdPessoa INNER JOIN TpLancto T ON T.cdTipo = L.cdTipo"
                 " WHERE L.dsModelo IN ('01','04','55','65') AND T.dsStatus IN ('D','C') AND COALESCE(L.NrCod_Sit, 0) <> 4"
                 " AND L.dsStatus IN ('E','X','C','G') AND LENGTH(L.dsCFOP) > 0 AND I.dsCancelado IS NULL");
    // Outputs and entries share one statement and therefore one date column, whereas
    // calculaTotais() dates outputs by dtEmissao.
    periodo(c, QStringLiteral("L.Dt_Efefiva_E_S"), f);
    c << clausulaCancelados(f) << QStringLiteral(" GROUP BY T.dsStatus, I.dsPis_CST ORDER BY T.dsStatus NULLS FIRST, I.dsPis_CST NULLS FIRST");
    zv::db::Consulta q(db);
    c.abre(q);
    return zv::rel::Dados::deConsulta(q);
}

// Names the checked kinds between the heading and the period. With NF-e and NFC-e checked it reads
// "Resumo de Saídas Pis/Cofins NFE, NFCe, no período de" and the dates; with none, the period
// follows the heading directly.
QString tituloLista(const FiltroPisCofins& f)
{
    QString t;
    if (f.saidas) {
        t = QStringLiteral("Resumo de Saídas Pis/Cofins ");
        if (f.nfe)
            t += QStringLiteral("NFE, ");
        if (f.nfce)
            t += QStringLiteral("NFCe, ");
        if (f.devFornecedor)
            t += QStringLiteral("NF Dev. Fornecedor ");
    } else {
        t = QStringLiteral("Resumo de Entadas Pis/Cofins ");
        if (f.nfEntrada)
            t += QStringLiteral("NF ENTRADA, ");
        if (f.nfCompra)
            t += QStringLiteral("NF COMPRA, ");
        if (f.devCliente)
            t += QStringLiteral("NF Dev. Cliente ");
    }
    return t + QStringLiteral("no período de ") + data(f.inicio) + QStringLiteral(" a ") + data(f.fim);
}

// Gives the side and the period; the kinds of document are left to filtroAgrupado().
QString tituloAgrupado(const FiltroPisCofins& f)
{
    return (f.saidas ? QStringLiteral("Saídas agrupado pela classificação fiscal ")
                     : QStringLiteral("Entradas agrupado pela classificação fiscal "))
           + data(f.inicio) + QStringLiteral(" a ") + data(f.fim);
}

// Lists just the kinds checked for the chosen side. CFOP, series and state also narrow the rows
// but do not appear in this text, and with no box checked it is the bare "Filtro: ".
QString filtroAgrupado(const FiltroPisCofins& f)
{
    QString t = QStringLiteral("Filtro: ");
    if (f.saidas) {
        if (f.nfe)
            t += QStringLiteral("NFe, ");
        if (f.nfce)
            t += QStringLiteral("NFCe, ");
        if (f.devFornecedor)
            t += QStringLiteral("NF Dev. Fornecedor ");
    } else {
        if (f.nfEntrada)
            t += QStringLiteral("NF ENTRADA, ");
        if (f.nfCompra)
            t += QStringLiteral("NF COMPRA, ");
        if (f.devCliente)
            t += QStringLiteral("NF DEV. CLIENTE");
    }
    return t;
}

} // namespace zv::fiscal
