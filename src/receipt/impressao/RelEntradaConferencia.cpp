/*
 * Lays out the report used to check a receipt against its invoice: per item, the invoice's
 * quantity, unit and price beside those that go to stock, then the totals and the invoice footer.
 * The constructor draws everything from one column table, whose indexes tie captions, fields and
 * totals together. No data is read here: fields name the columns they need, and PreparaConferencia
 * runs the query on the finished report. The footer labels are kept as members so that the
 * screen's figures can be written over their initial texts.
 */
#include "receipt/impressao/RelEntradaConferencia.h"

#include "frame/session/CasasDecimais.h"

using namespace zv::rel;

namespace zv::recebimento {

namespace {

// Height of a text line in mm, shared by captions, fields and the detail band.
constexpr double kLp = 4;

double numero(const Registro& r, const char* coluna) { return r.valor(QString::fromLatin1(coluna)).toDouble(); }

} // namespace

TFrmRelEntradaConferencia::TFrmRelEntradaConferencia(QWidget* parent) : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelEntradaConferencia"));
    setWindowTitle(QStringLiteral("Relatório de conferência das entradas"));
    QRMdRel.titulo = QStringLiteral("Relatório de conferência das entradas");
    QRLblTitulo->texto = QStringLiteral("Conferência de Lançamento de  Entrada");
    const double l = cartaPaisagem();
    // The size for whatever does not ask for the 6 points of the narrow columns.
    QRMdRel.fontePadrao.setPointSizeF(7);

    // Column layout (mm from the left margin) shared by the captions and the detail.
    struct Col {
        const char* titulo;
        // Each x in the table is the previous x plus the previous w (13 + 11.5 = 24.5), and the
        // last column takes what is left up to l. Widening a column therefore means moving the x
        // of all those after it.
        double x, w;
        // Applies to the caption and to the value below it, so both stay on the same side of the
        // column.
        bool direita;
        bool pequena; // printed at 6 points: a code, quantity, price or unit as wide as its largest
    };
    // The code, quantities, prices and units at 6 points, each as wide as its largest value (a
    // code of ten digits, 12345678,375, 999999999,99); the gross and net amounts as an amount in
    // the hundreds of millions; the reference, shelf and description wrap.
    const Col cols[] = {{"Código", 0, 13, false, true},        {"Referência", 13, 11.5, false, false}, {"Prateleira", 24.5, 11, false, false},
                        {"Descrição", 35.5, 16.5, false, false},   {"CL Fiscal", 52, 12, false, false},  {"Quantd", 64, 15, true, true},
                        {"F.Convers", 79, 15, true, true},     {"Preço", 94, 15, true, true},        {"Und", 109, 8, false, true},
                        {"Und", 117, 8, false, true},          {"Quantd", 125, 15, true, true},      {"P. Compra", 140, 15, true, true},
                        {"Pvenda Var.", 155, 15, true, true},  {"Vl. Bruto", 170, 18, true, false},  {"Vl. Liq.", 188, 18, true, false},
                        {"IPI", 206, 9.5, true, false},        {"ICMS", 215.5, 9.5, true, false},    {"MarkupVar", 225, 12.5, true, false},
                        {"MarkupAtac", 237.5, 13.5, true, false}, {"MVA", 251, l - 251, true, false}};

    QRBandTitulo = &QRMdRel.banda(TipoBanda::CabecalhoColunas, 12);
    QRBandTitulo->nome = QStringLiteral("QRBandTitulo");
    Banda& t = *QRBandTitulo;
    // Columns 5 to 8 are the invoice's side and those from 9 on the stock's. The first heading
    // runs from 64 to 116 and the second from 117, and that gap of 1 keeps the two rules below
    // from reading as a single line. Inserting a column before either means correcting these
    // indexes.
    const double nota = cols[5].x, estoque = cols[9].x;
    t.texto(nota, 0, estoque - 1 - nota, kLp, QStringLiteral("Parametros da Nota (XML)")).centralizado().negrito().chamado(QStringLiteral("QRLabelNota"));
    t.texto(estoque, 0, l - estoque, kLp, QStringLiteral("Parametros para o Estoque")).centralizado().negrito().chamado(QStringLiteral("QRLabelEstoque"));
    t.linha(nota, 4.5, estoque - 1, 4.5);
    t.linha(estoque, 4.5, l, 4.5);
    // The titles carry accents and are read as UTF-8; the database column names further down are
    // plain ASCII, for which fromLatin1 is enough.
    for (const Col& c : cols) {
        Elemento& e = t.texto(c.x, 6, c.w - 0.5, kLp, QString::fromUtf8(c.titulo)).negrito().tamanhoFonte(6);
        if (c.direita)
            e.aDireita();
    }
    t.linha(0, 11, l, 11);

    // The header belongs to the receipt number: the data that identify the receipt print here once
    // and are not repeated on each item.
    QRGroup1 = &QRMdRel.grupo(QStringLiteral("dsLancamento")).cabecalho(6);
    QRGroup1->nome = QStringLiteral("QRGroup1");
    Banda& g = *QRGroup1;
    g.texto(0, 0.5, 19, kLp, QStringLiteral("Lançamento:")).negrito();
    g.campo(19, 0.5, 22, kLp, QStringLiteral("dsLancamento")).chamado(QStringLiteral("QRDBTextLancamento"));
    // "Cliente" is only the initial caption; the label is kept as a member because
    // PreparaConferencia changes it to "Fornecedor".
    QRLabel2 = &g.texto(42, 0.5, 19, kLp, QStringLiteral("Cliente")).negrito().chamado(QStringLiteral("QRLabel2"));
    g.campo(61, 0.5, 78, kLp, QStringLiteral("nmPessoa")).comQuebra().chamado(QStringLiteral("QRDBTextPessoa")); // the whole name
    g.texto(140, 0.5, 15, kLp, QStringLiteral("Emissão:")).negrito();
    QRExpr2 = &g.campo(155, 0.5, 18, kLp, QStringLiteral("dtEmissao")).chamado(QStringLiteral("QRExpr2"));
    QRExpr2->comMascara(QStringLiteral("dd/mm/yyyy"));
    g.texto(175, 0.5, 21, kLp, QStringLiteral("Recebimento:")).negrito();
    g.campo(196, 0.5, 18, kLp, QStringLiteral("Dt_Efefiva_E_S")).comMascara(QStringLiteral("dd/mm/yyyy")).chamado(QStringLiteral("QRDBTextRecebimento"));
    g.texto(216, 0.5, 10, kLp, QStringLiteral("CFOP:")).negrito();
    g.campo(226, 0.5, 20, kLp, QStringLiteral("dsCFOP")).chamado(QStringLiteral("QRDBTextCFOP"));

    QRBandDetalhe = &QRMdRel.banda(TipoBanda::Detalhe, kLp);
    QRBandDetalhe->nome = QStringLiteral("QRBandDetalhe");
    Banda& d = *QRBandDetalhe;
    // Puts a field on column i with the alignment and font size of the table, and returns the
    // element so that a mask, wrapping or a name can be chained. campo(6, ...) starts at 79 and is
    // 14 wide, 1 less than its column, which keeps neighbouring figures apart.
    const auto campo = [&](int i, const char* coluna, const char* mascara = nullptr) -> Elemento& {
        Elemento& e = d.campo(cols[i].x, 0, cols[i].w - 1, kLp, QString::fromLatin1(coluna));
        if (mascara)
            e.comMascara(QString::fromLatin1(mascara));
        if (cols[i].direita)
            e.aDireita();
        if (cols[i].pequena)
            e.tamanhoFonte(6);
        return e;
    };
    campo(0, "cdProduto");
    // The reference, the shelf and the invoice description (a product without one shows its name)
    // wrap whole in their columns, the line growing: the buyer checks the invoice by them.
    campo(1, "dsReferencia").comQuebra().chamado(QStringLiteral("QRDBTextReferencia"));
    campo(2, "dsPrateleira").comQuebra().chamado(QStringLiteral("QRDBTextPrateleira"));
    // The choice is made row by row. A description of nothing but spaces counts as missing, though
    // one that has text is printed untrimmed.
    d.calculado(cols[3].x, 0, cols[3].w - 1, kLp, [](const Registro& r) {
         const QString nota = r.valor(QStringLiteral("dsProdutonota")).toString();
         return QVariant(nota.trimmed().isEmpty() ? r.valor(QStringLiteral("nmProduto")).toString() : nota);
     }).comQuebra().chamado(QStringLiteral("QRDBTextDescricao"));
    campo(4, "dsMercosul");
    // The decimals of quantities and prices come from the masks of zv::casas, so they are not to
    // be fixed here; only the amounts and rates have their own masks in this report.
    campo(5, "conv_qtd").comMascara(zv::casas::mascaraQtd(false));
    campo(6, "conv_cada_embalagem").comMascara(zv::casas::mascaraQtd(false));
    campo(7, "conv_preco_emb").comMascara(zv::casas::mascaraPreco(false));
    campo(8, "conv_und");
    campo(9, "dsUnidade");
    campo(10, "nrQtd").comMascara(zv::casas::mascaraQtd(false));
    campo(11, "vlUnitario_Bruto").comMascara(zv::casas::mascaraPreco(false));
    campo(12, "vlPreco").comMascara(zv::casas::mascaraPreco(false));
    // The stock quantity multiplies, not the invoice's: 120 units at 2.50 print 300,00 even where
    // conv_qtd shows 10 packages. The element is kept in a reference because the gross total in
    // the summary is taken from it.
    const Elemento& bruto =
        d.calculado(cols[13].x, 0, cols[13].w - 1, kLp, [](const Registro& r) { return QVariant(numero(r, "vlUnitario_Bruto") * numero(r, "nrQtd")); })
            .comMascara(QStringLiteral("#,##0.00")).aDireita().chamado(QStringLiteral("QRExprBruto"));
    // The same calculation on vlUnitario, which has no column of its own; it shows in the report
    // only through this amount.
    const Elemento& liquido =
        d.calculado(cols[14].x, 0, cols[14].w - 1, kLp, [](const Registro& r) { return QVariant(numero(r, "vlUnitario") * numero(r, "nrQtd")); })
            .comMascara(QStringLiteral("#,##0.00")).aDireita().chamado(QStringLiteral("QRExprLiquido"));
    // The sign is added to the text already formatted, so the stored rate stays a plain number. An
    // empty text is left alone, or a row without a rate would print a lone "%".
    for (auto [i, coluna] : {std::pair{15, "nrAliquotaIPI"}, std::pair{16, "nrAliquotaICMS"}})
        campo(i, coluna, "0.00").aoImprimir = [](QString& texto, const Registro&) {
            if (!texto.isEmpty())
                texto += QLatin1Char('%');
        };
    campo(17, "nrMarkup_V", "0.00");
    campo(18, "nrMarkup_A", "0.00");
    campo(19, "MvastRet", "0.00");

    // The height has to cover the lowest element, the access key, which starts at 38 and is 4
    // high; anything placed below it needs a taller band.
    QRBandResumo = &QRMdRel.banda(TipoBanda::Resumo, 44);
    QRBandResumo->nome = QStringLiteral("QRBandResumo");
    Banda& s = *QRBandResumo;
    s.linha(0, 0.5, l, 0.5);
    s.texto(94, 1, 25, kLp, QStringLiteral("Totais:")).negrito();
    // Sums the stock quantity under its own column, at the same 6 points as the values above,
    // since the column is cut to that size.
    s.total(cols[10].x, 1, cols[10].w - 1, kLp, Agregado::Soma, QStringLiteral("nrQtd")).comMascara(zv::casas::mascaraQtd(false)).aDireita()
        .tamanhoFonte(6).chamado(QStringLiteral("QRExprTotQtd"));
    // The gross and net totals add the lines as they print (to the cent).
    s.total(cols[13].x, 1, cols[13].w - 1, kLp, Agregado::Soma, bruto)
        .comMascara(QStringLiteral("#,##0.00")).aDireita().chamado(QStringLiteral("QRExprTotBruto"));
    // The total takes the calculated element, not a database column. Three lines of 0.333 print
    // 0,33 each and add up to 0,99, where summing the unrounded amounts would show 1,00.
    s.total(cols[14].x, 1, cols[14].w - 1, kLp, Agregado::Soma, liquido)
        .comMascara(QStringLiteral("#,##0.00")).aDireita().chamado(QStringLiteral("QRExprTotLiquido"));
    // Adds the IPI amount, although the column above shows its rate. The column is only wide
    // enough for a percentage, so the total is 18 wide and runs on under the ICMS column, from 206
    // to 224.
    s.total(cols[15].x, 1, 18, kLp, Agregado::Soma, QStringLiteral("nrValorIPI")).comMascara(QStringLiteral("#,##0.00")).aDireita().chamado(QStringLiteral("QRExprTotIPI"));

    // The invoice footer: caption over value, six to a line.
    const auto rodape = [&](int i, const char* legenda, const char* nome) {
        // The slot number gives the place: the remainder by 6 is the cell and the whole division
        // the line. Slot 8 falls in cell 2 of the second line, at x = l / 3 and y = 7 + 9 = 16,
        // with its value one line lower, at 20.
        const double x = (i % 6) * (l / 6);
        const double y = 7 + (i / 6) * 9;
        s.texto(x, y, l / 6 - 2, kLp, QString::fromUtf8(legenda)).negrito();
        return &s.texto(x, y + kLp, l / 6 - 2, kLp, QStringLiteral("0,00")).chamado(QString::fromLatin1(nome));
    };
    // Only the slot number decides where a value prints, while Rodape_Nota fills the labels by
    // member name. A cell can move by changing its number, but swapping two members would print a
    // figure under the wrong caption.
    QRLabel16 = rodape(0, "B Cálculo ICMS", "QRLabel16");
    QRLabel17 = rodape(1, "Valor ICMS", "QRLabel17");
    QRLabel18 = rodape(2, "B. C. Icms Subst.", "QRLabel18");
    QRLabel31 = rodape(3, "Valor Icms Sub.", "QRLabel31");
    QRLabel19 = rodape(4, "V Tot Produtos", "QRLabel19");
    QRLabel35 = rodape(5, "Tot Nota", "QRLabel35");
    QRLabel26 = rodape(6, "Frete", "QRLabel26");
    QRLabel25 = rodape(7, "Tipo Frete", "QRLabel25");
    QRLabel27 = rodape(8, "Conhecimto", "QRLabel27");
    QRLabel28 = rodape(9, "Desp Acessórias", "QRLabel28");
    QRLabel29 = rodape(10, "Valor Total IPI", "QRLabel29");
    QRLblDesconto = rodape(11, "% Desconto", "QRLblDesconto");
    s.texto(0, 26, 45, kLp, QStringLiteral("Margem Lucro Ponderada %")).chamado(QStringLiteral("QRLabelMargemPonderada")).visivel = false;
    QRLblMargemPonderada = &s.texto(45, 26, 20, kLp, QStringLiteral("0,00")).chamado(QStringLiteral("QRLblMargemPonderada"));
    QRLblMargemPonderada->visivel = false;
    // Holds one entry for each installment, so it takes the full width and wraps. Without a
    // payment part nothing replaces this text and the caption prints alone.
    QRLblVencimentos = &s.texto(0, 31, l, kLp, QStringLiteral("Vencimentos:")).comQuebra().chamado(QStringLiteral("QRLblVencimentos"));
    QrlChave = &s.texto(0, 38, l, kLp, QStringLiteral("Chave de Acesso no caso de NF_e:")).chamado(QStringLiteral("QrlChave"));
}

} // namespace zv::recebimento

#include "moc_RelEntradaConferencia.cpp"
