/*
 * Flattens receipts, their documents and their cash rows into one list of rows, each marked in the
 * column tipo as D, H or C. A group on nrRecibo prints the receipt's heading, and three detail
 * bands each accept one mark, so a single pass over the list prints the nested report. The order
 * of the rows is thus the order on paper. The final band shows the overall total and the totals by
 * means of payment, which arrive already computed in the data.
 */
#include "reports/finance/telas/RelRecibos.h"

using namespace zv::rel;
using namespace zv::relfinanceiro;

TFrmRelRecibos::TFrmRelRecibos(const RelatorioRecibos& dados, const Legendas& legendas, QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelRecibos"));
    setWindowTitle(legendas.titulo);
    QRMdRel.titulo = legendas.titulo;
    QRLblTitulo->texto = legendas.titulo;
    const double l = cartaPaisagem();

    // One row per document, then a heading row and one row per cash row after the receipt's last
    // document (the heading row alone when it has none).
    QList<QVariantList> linhas;
    // A receipt with two documents and one cash row becomes D, D, H, C. The H row is added even
    // without documents, so such a receipt still has a row and with it a heading.
    for (const ReciboListado& r : dados.recibos) {
        // These six values are repeated on each row of the receipt, since the group's heading
        // reads them from the dataset.
        const QVariantList recibo = {r.nrRecibo, r.emissao, r.valor.paraDouble(), r.cdPessoa, r.nmPessoa, r.classificacao};
        // resto must hold ten values: with the six of the receipt and the mark they fill the
        // seventeen columns named in defineDados. Columns that do not apply to a mark are passed
        // empty, never left out, or the later ones would shift.
        auto linha = [&](const QString& tipo, const QVariantList& resto) { linhas.append(recibo + QVariantList{tipo} + resto); };
        for (const DocumentoRecibo& d : r.documentos)
            linha(QStringLiteral("D"), {d.dsLancamento, d.dsDocumento, d.emissao, d.vencimento, d.pago.paraDouble(), d.observacao,
                                        QVariant(), QVariant(), QString(), QString()});
        linha(QStringLiteral("H"), {QString(), QString(), QVariant(), QVariant(), QVariant(), QString(), QVariant(), QVariant(), QString(),
                                    QString()});
        for (const CaixaRecibo& c : r.caixa) {
            // Account and bank are printed for these two means of payment alone. The comparison is
            // exact, accents and abbreviations included, so the texts must stay as the query
            // delivers them.
            const bool banco = c.forma == QStringLiteral("Depóst Bancário") || c.forma == QStringLiteral("Dupl Banco");
            linha(QStringLiteral("C"), {QString(), QString(), QVariant(), QVariant(), QVariant(), QString(), c.efetiva, c.valor.paraDouble(),
                                        c.forma, banco ? r.conta + QStringLiteral("   ") + r.banco : QString()});
        }
    }
    QRMdRel.defineDados(Dados({QStringLiteral("nrRecibo"), QStringLiteral("dtEmissao"), QStringLiteral("vlValor"),
                               QStringLiteral("cdPessoa"), QStringLiteral("nmPessoa"), QStringLiteral("Classificacao"),
                               QStringLiteral("tipo"), QStringLiteral("dsLancamento"), QStringLiteral("dsDocumento"),
                               QStringLiteral("dtEmissao_Doc"), QStringLiteral("dtVencimento_Doc"), QStringLiteral("vlPagamento"),
                               QStringLiteral("dsObs"), QStringLiteral("dtEfetiva"), QStringLiteral("vlCaixa"),
                               QStringLiteral("dsExtenso"), QStringLiteral("contaBanco")},
                              linhas));

    Banda& filtro = QRMdRel.banda(TipoBanda::CabecalhoColunas, 12);
    Elemento& pessoa = filtro.texto(0, 0, l, 5, legendas.pessoa).chamado(QStringLiteral("QRLblPessoa"));
    filtro.texto(0, 5.5, l, 5, legendas.forma).chamado(QStringLiteral("qrlblFormaPagamento"));
    // A person's and an operator's names of 40 characters and a launch wrap whole in the filter
    // line, the payment form's line moving down.
    filtro.quebraEmpurrando(pessoa);

    // The 20 units hold the receipt's titles at 1, its values at 6 and the documents' titles at
    // 13. Those titles stand here and not in a band of their own, so they print once for each
    // receipt.
    Banda& cab = QRMdRel.grupo(QStringLiteral("nrRecibo")).cabecalho(20);
    // The title and the field under it share x and width, so one entry moves both. An empty mask
    // is given for the columns that are neither dates nor amounts.
    const struct { const char* titulo; const char* coluna; double x, w; const char* mascara; } campos[] = {
        {"RECIBO", "nrRecibo", 0, 20, ""},           {"EMISSÃO", "dtEmissao", 22, 22, "dd/mm/yyyy"},
        {"VALOR TOTAL", "vlValor", 46, 28, "#,##0.00"}, {"CÓDIGO", "cdPessoa", 78, 18, ""},
        {"NOME", "nmPessoa", 98, 110, ""},           {"CLASSIFICAÇÃO", "Classificacao", 210, l - 210, ""}};
    cab.linha(0, 0.5, l, 0.5);
    for (const auto& c : campos) {
        cab.texto(c.x, 1, c.w, 5, QString::fromUtf8(c.titulo)).negrito();
        Elemento& v = cab.campo(c.x, 6, c.w, 5, QString::fromLatin1(c.coluna)).comMascara(QString::fromLatin1(c.mascara));
        // The person's whole name and classification wrap in their columns; the documents'
        // titles move down.
        if (c.x >= 98)
            cab.quebraEmpurrando(v);
    }
    // The x values repeat those of the fields in the D band below and must be changed together
    // with them.
    const struct { const char* titulo; double x, w; } docs[] = {{"Lancamento", 0, 30},  {"Documento", 32, 34},    {"Emissão", 68, 24},
                                                                {"Vencimento", 94, 24}, {"Valor Pago", 120, 28}, {"Observação", 152, l - 152}};
    for (const auto& d : docs)
        cab.texto(d.x, 13, d.w, 5, QString::fromUtf8(d.titulo)).negrito().tamanhoFonte(7);

    // Builds a band's condition: true when the row's tipo equals the given letter. The letter is
    // copied into the returned function, which runs later, during printing, when the argument is
    // gone.
    auto soTipo = [](const char* tipo) {
        return [t = QString::fromLatin1(tipo)](Banda&, const Registro& r) { return r.valor(QStringLiteral("tipo")).toString() == t; };
    };
    // Each of the three detail bands carries its own condition; a band without one would not be
    // limited to its kind of row.
    Banda& doc = QRMdRel.banda(TipoBanda::Detalhe, 5);
    doc.nome = QStringLiteral("QRBand1");
    doc.antesDeImprimir = soTipo("D");
    doc.campo(0, 0, 30, 5, QStringLiteral("dsLancamento"));
    doc.campo(32, 0, 34, 5, QStringLiteral("dsDocumento")).chamado(QStringLiteral("QRDBDocumento"));
    doc.campo(68, 0, 24, 5, QStringLiteral("dtEmissao_Doc")).comMascara(QStringLiteral("dd/mm/yyyy"));
    doc.campo(94, 0, 24, 5, QStringLiteral("dtVencimento_Doc")).comMascara(QStringLiteral("dd/mm/yyyy"));
    doc.campo(120, 0, 28, 5, QStringLiteral("vlPagamento")).comMascara(QStringLiteral("#,##0.00")).aDireita();
    // The installment's remark (up to 500 characters) wraps whole in its column; the band grows.
    doc.campo(152, 0, l - 152, 5, QStringLiteral("dsObs")).comQuebra().chamado(QStringLiteral("QRDBObs"));

    Banda& titulosCaixa = QRMdRel.banda(TipoBanda::Detalhe, 6);
    titulosCaixa.antesDeImprimir = soTipo("H");
    // Here too the x values must match the fields, those of the C band: 20, 62, 96 and 140.
    const struct { const char* titulo; double x, w; } cx[] = {
        {"Emissão no Caixa", 20, 40}, {"Valor no Caixa", 62, 30}, {"Forma de Pagamento", 96, 40}, {"CC               Banco", 140, 80}};
    for (const auto& c : cx)
        titulosCaixa.texto(c.x, 1, c.w, 5, QString::fromUtf8(c.titulo)).negrito().tamanhoFonte(7);

    Banda& caixa = QRMdRel.banda(TipoBanda::Detalhe, 5);
    caixa.nome = QStringLiteral("QRSubDetailCaixa");
    caixa.antesDeImprimir = soTipo("C");
    caixa.campo(20, 0, 40, 5, QStringLiteral("dtEfetiva")).comMascara(QStringLiteral("dd/mm/yyyy"));
    caixa.campo(62, 0, 30, 5, QStringLiteral("vlCaixa")).comMascara(QStringLiteral("#,##0.00")).aDireita().chamado(QStringLiteral("QRDBCaixa"));
    caixa.campo(96, 0, 40, 5, QStringLiteral("dsExtenso")).chamado(QStringLiteral("QRDBExtenso"));
    caixa.campo(140, 0, 80, 5, QStringLiteral("contaBanco")).chamado(QStringLiteral("QRDBBanco"));

    Banda& resumo = QRMdRel.banda(TipoBanda::Resumo, 24);
    resumo.nome = QStringLiteral("QRBand2");
    resumo.linha(0, 0.5, l, 0.5);
    resumo.texto(0, 2, 50, 5, legendas.total).negrito().chamado(QStringLiteral("QRLblTotal"));
    // The total comes from the data as it is; it is not added up again from the rows printed
    // above.
    resumo.texto(50, 2, 40, 5, dados.total.formata(2, true)).negrito().chamado(QStringLiteral("QRLblValorTotal"));
    const double w = l / 6;
    // Up to twelve totals fit, six to a line. The eighth, i = 7, goes to the second line and
    // second column: x = w, y = 16. A thirteenth would start at the right edge.
    for (int i = 0; i < dados.formas.size(); ++i) {
        const auto& [forma, valor] = dados.formas[i];
        // The caption is found by position alone, so dados.formas must follow the order of
        // formasComTotal. Past the end of that list value gives an empty pair, and the amount
        // prints without a caption.
        const QString rotulo = formasComTotal().value(i).second;
        const int linha = i < 6 ? 0 : 1;
        const int coluna = i < 6 ? i : i - 6;
        resumo.texto(coluna * w, 10 + linha * 6, w - 1, 5, rotulo + valor.formata(2))
            .tamanhoFonte(7)
            .chamado(QStringLiteral("QRLblForma%1").arg(i + 1));
    }
}

#include "moc_RelRecibos.cpp"
