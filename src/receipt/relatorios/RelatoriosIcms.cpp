/*
 * Lays out the two landscape ICMS reports, the summary by launch and the detail by item, as bands
 * filled from each report's own query. The constructors only describe the page: they place fields
 * by column name and attach functions that run later, when a row is printed. The caller therefore
 * builds the report, prepares and runs ADOQryRelDados, and then previews. Amounts that are not
 * plain columns, such as freight with expenses, payments and totals, come from the functions in
 * ResumoIcms, which keeps the calculation apart from the layout.
 */
#include "receipt/relatorios/RelatoriosIcms.h"

#include "frame/session/CasasDecimais.h"
#include "receipt/relatorios/ResumoIcms.h"

using namespace zv::rel;
using namespace zv::recebimento;

namespace {

// The row background alternates between two shades, the first row taking the second.
void sombreia(Banda& b, Elemento& fundo, QColor a, QColor c)
{
    // The function runs after the constructor has returned, so it keeps a reference to fundo,
    // which must live as long as the band, and copies of the colours. It returns true because
    // shading must not suppress the row. Setting another antesDeImprimir on the same band would
    // replace the shading.
    b.antesDeImprimir = [&fundo, a, c](Banda&, const Registro& r) {
        fundo.fundo = r.linha() % 2 == 0 ? c : a;
        return true;
    };
}

} // namespace

TFRMRELICMS2::TFRMRELICMS2(bool formaPagamento, QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FRMRELICMS2"));
    setWindowTitle(QStringLiteral("Resumo de ICMS"));
    const double l = cartaPaisagem();
    // Each column starts where the previous one ends, for example 79 + 20 = 99, so widening one
    // means moving all those to its right. The last takes what is left of the page width after
    // 234.
    struct Col { double x, w; const char* titulo; };
    // The amounts as wide as an amount in the millions ("1.234.567,89").
    const Col cols[] = {{0, 16, "Lancto"}, {16, 18, "Emissão"}, {34, 45, "Emitente / Destinatário"}, {79, 20, "Tot.Prod"},
                        {99, 19, "Fret/Desp"}, {118, 19, "IPI"}, {137, 19, "Subst"}, {156, 20, "Tot.Nota"},
                        {176, 20, "B Cálculo"}, {196, 19, "ICMS"}, {215, 19, "FCP"}, {234, l - 234, ""}};
    Banda& cab = QRMdRel.banda(TipoBanda::CabecalhoColunas, 6);
    cab.nome = QStringLiteral("QRBandColunas");
    // Stops at 11 of the 12 columns because the last, which holds the cancelled mark, has no
    // title. From index 3 on the columns are amounts, so their titles align right like the figures
    // below them.
    for (int i = 0; i < 11; ++i) {
        Elemento& e = cab.texto(cols[i].x, 0.5, cols[i].w, 5, QString::fromUtf8(cols[i].titulo)).negrito();
        if (i >= 3)
            e.aDireita();
    }
    cab.linha(0, 5.8, l, 5.8);

    Banda& d = QRMdRel.banda(TipoBanda::Detalhe, 5);
    d.nome = QStringLiteral("QRBandDetalhe");
    // The line's shade as tall as the line, however many lines the name takes.
    Elemento& fundo = d.retangulo(0, 0, l, 5, 0).chamado(QStringLiteral("QRShapeFundo")).acompanhaBanda();
    sombreia(d, fundo, QColor(0xDD, 0xE6, 0xF2), QColor(0xF2, 0xF2, 0xF2));
    d.campo(cols[0].x, 0, cols[0].w, 5, QStringLiteral("LANCAMENTO")).comMascara(QStringLiteral("####0000")).chamado(QStringLiteral("QRDBLancamento"));
    d.campo(cols[1].x, 0, cols[1].w, 5, QStringLiteral("Emissao")).comMascara(QStringLiteral("dd/mm/yyyy")).chamado(QStringLiteral("QRDBEmissao"));
    d.campo(cols[2].x, 0, cols[2].w, 5, QStringLiteral("nmPessoa")).comQuebra().chamado(QStringLiteral("QRDBPessoa")); // the whole name
    // The index ties a figure to its column's position and width, so title, amount and total stay
    // aligned when cols changes.
    const auto dinheiro = [&](int i, const QString& coluna, const char* nome) {
        d.campo(cols[i].x, 0, cols[i].w, 5, coluna).comMascara(QStringLiteral("#,##0.00")).aDireita().chamado(QString::fromLatin1(nome));
    };
    dinheiro(3, QStringLiteral("vlvalorProd"), "QRDBProdutos");
    // Calculated rather than read from a column because the freight mode decides whether vlFrete
    // counts; the total below uses the same freteDespesas.
    d.calculado(cols[4].x, 0, cols[4].w, 5, [](const Registro& r) { return QVariant(freteDespesas(r).paraDouble()); })
        .comMascara(QStringLiteral("#,##0.00")).aDireita().chamado(QStringLiteral("QRExprFrete"));
    dinheiro(5, QStringLiteral("vlIpi_Nota"), "QRDBIpi");
    dinheiro(6, QStringLiteral("nrIcmsSub"), "QRDBSubst");
    dinheiro(7, QStringLiteral("Total_Nota"), "QRDBTotalNota");
    dinheiro(8, QStringLiteral("nrBaseCalculoICMS"), "QRDBBase");
    dinheiro(9, QStringLiteral("nrValorICMS"), "QRDBIcms");
    dinheiro(10, QStringLiteral("FCP"), "QRDBFcp");
    d.calculado(cols[11].x + 1, 0, cols[11].w - 1, 5, [](const Registro& r) {
         return QVariant(r.valor(QStringLiteral("dsCancelado")).toString() == QLatin1String("S") ? QStringLiteral("Cancelada")
                                                                                                  : QString());
     }).chamado(QStringLiteral("QRLblCancelada"));

    // A second detail band, so that a launch can take an extra line below its main one. The
    // pointer is kept as a member so the band can be reached after construction.
    QRBandPagamento = &QRMdRel.banda(TipoBanda::Detalhe, 5);
    QRBandPagamento->nome = QStringLiteral("QRBandPagamento");
    // A launch is identified by number, person and status together, so all three go to the lookup.
    // The text and the check below each run the query, which makes a printed payment line cost
    // two.
    QRBandPagamento->calculado(16, 0, l - 16, 5, [](const Registro& r) {
        return QVariant(pagamentosDoLancamento(r.valor(QStringLiteral("LANCAMENTO")).toString(),
                                               r.valor(QStringLiteral("cdPessoa")).toInt(),
                                               r.valor(QStringLiteral("dsStatus")).toString()));
    }).chamado(QStringLiteral("QRLblPagamento"));
    // Without payment rows the line is left out.
    QRBandPagamento->antesDeImprimir = [](Banda&, const Registro& r) {
        return !pagamentosDoLancamento(r.valor(QStringLiteral("LANCAMENTO")).toString(), r.valor(QStringLiteral("cdPessoa")).toInt(),
                                       r.valor(QStringLiteral("dsStatus")).toString())
                    .isEmpty();
    };
    // Without the option the whole band is switched off, whatever payments a launch has.
    QRBandPagamento->visivel = formaPagamento;

    Banda& s = QRMdRel.banda(TipoBanda::Resumo, 8);
    s.nome = QStringLiteral("QRBandResumo");
    s.linha(0, 0.5, l, 0.5);
    // Goes over the whole data set, not just the row it receives, and does so again for each field
    // that calls it: once for the count and once for each of the eight amounts.
    const auto totais = [](const Registro& r) { return totaisResumoIcms(*r.dados()); };
    s.texto(0, 1.5, 16, 5, QStringLiteral("Listados:")).negrito();
    // Counts every listed row, cancelled ones too, although their amounts are left out of the
    // totals beside it.
    s.calculado(16, 1.5, 14, 5, [totais](const Registro& r) { return QVariant(totais(r).linhas); }).chamado(QStringLiteral("QRExprListados"));
    s.texto(46, 1.5, 30, 5, QStringLiteral("Totais:")).negrito().aDireita();
    // Under their columns, a point smaller: eight totals in the millions in bold side by side.
    const auto total = [&](int i, const char* nome, const char* mascara, zv::Currency TotaisResumoIcms::*m) {
        s.calculado(cols[i].x, 1.5, cols[i].w, 5, [totais, m](const Registro& r) { return QVariant((totais(r).*m).paraDouble()); })
            .comMascara(QString::fromLatin1(mascara)).aDireita().negrito().tamanhoFonte(7).chamado(QString::fromLatin1(nome));
    };
    total(3, "QRExprTotProdutos", "#,##0.00", &TotaisResumoIcms::produtos);
    total(4, "QRExprTotFrete", "#,##0.00", &TotaisResumoIcms::freteDespesas);
    total(5, "QRExprTotIpi", "#,##0.00", &TotaisResumoIcms::ipi);
    total(6, "QRExprTotSubst", "#,##0.00", &TotaisResumoIcms::icmsSubst);
    total(7, "QRExprTotNota", "#,##0.00", &TotaisResumoIcms::nota);
    total(8, "QRExprTotBase", "#,##0.00", &TotaisResumoIcms::baseIcms);
    total(9, "QRExprTotIcms", "#,##0.00", &TotaisResumoIcms::icms);
    total(10, "QRExprTotFcp", "#,##0.00", &TotaisResumoIcms::fcp);
}

TfrmRelICMSDetalhado::TfrmRelICMSDetalhado(QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("frmRelICMSDetalhado"));
    setWindowTitle(QStringLiteral("Resumo de ICMS (Detalhamento por item)"));
    const double l = cartaPaisagem();
    // The quantity at the configured quantity decimals, the rate with two; the amounts as wide as an
    // amount in the millions ("1.234.567,89"). The unit price with every decimal it is kept to (two
    // at least), so that quantity times the printed price is the printed subtotal.
    struct Col { double x, w; const char* titulo; const char* coluna; const char* mascara; };
    // The table below keeps bare pointers to its masks, so this array must stay alive until the
    // loop has turned them into strings.
    const QByteArray mascaraQtd = zv::casas::mascaraQtd(false).toLatin1();
    const char* const qtd = mascaraQtd.constData();
    const char* const taxa = "0.00";
    const char* const valor = "#,##0.00";
    const char* const unitario = "#,##0.00##";
    // A ten-digit code and a quantity in the billions on one line; the description wraps.
    const Col cols[] = {{0, 16, "Código", "CDPRODUTO", nullptr}, {16, 28, "Descrição", "NMPRODUTO", nullptr},
                        {44, 14, "NCM", "NCM", nullptr}, {58, 9, "CST", "DSSITUACAOTRIBUTARIA", nullptr},
                        {67, 8, "CFOP", "DSCFOP", nullptr}, {75, 20, "Qtd", "QTD", qtd},
                        {95, 19, "Vl. Unitário", "VLUNITARIO", unitario}, {114, 19, "SubTotal", "SUBTOTAL", valor},
                        {133, 19, "Desconto", "TOTAL_DESCONTO", valor}, {152, 19, "Bc Icms", "BC_ICMS", valor},
                        {171, 12, "Alíq. Icms", "NRALIQUOTAICMS", taxa}, {183, 19, "Vl. Icms", "VALOR_ICMS", valor},
                        {202, 19, "Despesas Ac.", "DESPESAS_AC", valor}, {221, 19, "Vl. Frete", "VLFRETE", valor},
                        {240, l - 240, "Vl. Total", "VALOR_TOTAL", valor}};
    Banda& cab = QRMdRel.banda(TipoBanda::CabecalhoColunas, 6);
    Banda& d = QRMdRel.banda(TipoBanda::Detalhe, 5);
    d.nome = QStringLiteral("QRBandDetalhe");
    // The line's shade as tall as the line, however many lines its description takes.
    Elemento& fundo = d.retangulo(0, 0, l, 5, 0).chamado(QStringLiteral("QRShapeFundo")).acompanhaBanda();
    // The shades go in the opposite order to the summary's, so here the first row takes the bluish
    // one.
    sombreia(d, fundo, QColor(0xF2, 0xF2, 0xF2), QColor(0xDD, 0xE6, 0xF2));
    for (const Col& c : cols) {
        Elemento& t = cab.texto(c.x, 0.5, c.w, 5, QString::fromUtf8(c.titulo)).negrito();
        // The field is named after its column, for example QRDBSUBTOTAL, so renaming a column in
        // the table also renames the element.
        Elemento& e = d.campo(c.x, 0, c.w, 5, QString::fromLatin1(c.coluna)).chamado(QStringLiteral("QRDB") + QString::fromLatin1(c.coluna));
        if (c.mascara) {
            t.aDireita();
            e.comMascara(QString::fromLatin1(c.mascara)).aDireita();
        } else if (qstrcmp(c.coluna, "NMPRODUTO") == 0) {
            e.comQuebra();
        }
    }
    cab.linha(0, 5.8, l, 5.8);
}

#include "moc_RelatoriosIcms.cpp"
