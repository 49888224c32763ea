/*
 * Lays out the printed commission report: the constructor takes ready rows, gives them to
 * QuickRep1 and then describes the bands that print them. Headings, detail fields and sums all
 * take their positions from one column table, so they stay aligned. The seller group and the
 * summary share one routine for their totals. Nothing is computed here beyond those sums; fields
 * are bound to the rows by column name.
 */
#include "payables/percentuais/RelPercentuaisComissao.h"

#include "frame/util/FuncoesNumero.h"

using namespace zv::rel;

QString TfrmRelPercentuaisComissao::titulo(const QDate& inicio, const QDate& fim)
{
    // In Qt's date formats the month is the capital MM.
    return QStringLiteral("Percentuais de comissão de ") + inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ")
           + fim.toString(QStringLiteral("dd/MM/yyyy"));
}

TfrmRelPercentuaisComissao::TfrmRelPercentuaisComissao(Dados linhas, const QDate& inicio, const QDate& fim, int casasPreco,
                                                       QWidget* parent)
    : TformMDRel3(parent)
{
    setObjectName(QStringLiteral("frmRelPercentuaisComissao"));
    setWindowTitle(QStringLiteral("Percentuais de comissão"));
    QuickRep1.definePapel(Papel::Carta);
    QuickRep1.margens = QMarginsF(10, 10, 10, 10);
    QuickRep1.titulo = titulo(inicio, fim);
    // The same title goes to the report itself and to the label printed on the page.
    QRLabel8->texto = titulo(inicio, fim);
    QRLabel8->visivel = true;
    // The rows are moved into the report, so `linhas` must not be read after this line.
    QuickRep1.defineDados(std::move(linhas));

    // The amounts with the price decimals and a point for each thousand ("#,##0.00").
    const QString moeda = QStringLiteral("#,##") + MascaraDecimais(casasPreco);
    const QString taxa = MascaraDecimais(2);
    // The last column is placed from this width: it starts at l - 22 and is 22 wide, so it ends
    // exactly at the right margin.
    const double l = QuickRep1.larguraUtil();
    // Columns (mm from the left margin): shared by the headings, the lines and the sums.
    struct Coluna {
        const char* titulo;
        double x, largura;
        bool direita;
    };
    // Each column starts 1 mm after the previous one ends (104 + 21 = 125, the next at 126). The
    // detail fields and the sums refer to these entries by index, so inserting or reordering one
    // means renumbering them below.
    const Coluna colunas[] = {{"NºLanc", 0, 16, false},          {"Cliente", 17, 40, false},
                              {"Data emissão", 58, 22, false},   {"F.Pagamento", 81, 22, false},
                              {"Valor bruto", 104, 21, true},    {"%Desc", 126, 12, true},
                              {"Valor líquido", 139, 21, true},  {"%Com.", 161, 11, true},
                              {"R$Comissão", l - 22, 22, true}};

    Banda& cab = QuickRep1.banda(TipoBanda::CabecalhoColunas, 7);
    cab.nome = QStringLiteral("QRBandCabecalho");
    for (const Coluna& c : colunas) {
        Elemento& e = cab.texto(c.x, 1, c.largura, 5, QString::fromUtf8(c.titulo)).negrito();
        if (c.direita)
            e.aDireita();
    }
    cab.linha(0, 6.5, l, 6.5);

    // One group per seller's code: two sellers of one name keep their own lines and sums.
    Grupo& vendedor = QuickRep1.grupo(QStringLiteral("cdcomissao"));
    Banda& gcab = vendedor.cabecalho(7);
    gcab.nome = QStringLiteral("QRGroup1");
    gcab.calculado(0, 1, l, 5, [](const Registro& r) { return QStringLiteral("VENDEDOR: ") + r.valor(QStringLiteral("vendedor")).toString(); })
        .negrito()
        .chamado(QStringLiteral("QRLblVendedor"));

    Banda& det = QuickRep1.banda(TipoBanda::Detalhe, 5);
    det.nome = QStringLiteral("QRBandDetalhe");
    det.campo(colunas[0].x, 0, colunas[0].largura, 5, QStringLiteral("dslancamento")).chamado(QStringLiteral("QRDBLancamento"));
    // A customer's name runs up to 40 characters: it wraps and the line grows.
    det.campo(colunas[1].x, 0, colunas[1].largura, 5, QStringLiteral("cliente")).chamado(QStringLiteral("QRDBCliente")).comQuebra();
    det.campo(colunas[2].x, 0, colunas[2].largura, 5, QStringLiteral("dtEmissao")).comMascara(QStringLiteral("dd/mm/yyyy"))
        .chamado(QStringLiteral("QRDBEmissao"));
    // Wraps like the customer's name, so a long form is printed in full.
    det.campo(colunas[3].x, 0, colunas[3].largura, 5, QStringLiteral("dsextenso")).comQuebra().chamado(QStringLiteral("QRDBFormaPagamento")); // whole
    det.campo(colunas[4].x, 0, colunas[4].largura, 5, QStringLiteral("valorBrutoCaixa")).comMascara(moeda).aDireita()
        .chamado(QStringLiteral("QRDBValorBruto"));
    det.campo(colunas[5].x, 0, colunas[5].largura, 5, QStringLiteral("percentualDesconto")).comMascara(taxa).aDireita()
        .chamado(QStringLiteral("QRDBPercDesconto"));
    det.campo(colunas[6].x, 0, colunas[6].largura, 5, QStringLiteral("valorLiquidoCaixa")).comMascara(moeda).aDireita()
        .chamado(QStringLiteral("QRDBValorLiquido"));
    det.campo(colunas[7].x, 0, colunas[7].largura, 5, QStringLiteral("percentualComissao")).comMascara(taxa).aDireita()
        .chamado(QStringLiteral("QRDBPercComissao"));
    det.campo(colunas[8].x, 0, colunas[8].largura, 5, QStringLiteral("valorComissao")).comMascara(moeda).aDireita()
        .chamado(QStringLiteral("QRDBValorComissao"));

    // The three sums under the gross, net and commission columns, each with its caption above it;
    // `sufixo` names the elements.
    const auto somas = [&](Banda& b, const QString& sufixo) {
        b.linha(colunas[4].x, 0.5, l, 0.5);
        const struct {
            const Coluna& coluna;
            const char* rotulo;
            const char* campo;
            const char* nome;
        } totais[] = {{colunas[4], "Bruto->", "valorBrutoCaixa", "QRExprBruto"},
                      {colunas[6], "Líquido->", "valorLiquidoCaixa", "QRExprLiquido"},
                      {colunas[8], "Comissão->", "valorComissao", "QRExprComissao"}};
        for (const auto& t : totais) {
            b.texto(t.coluna.x, 1, t.coluna.largura, 4.5, QString::fromUtf8(t.rotulo)).negrito().aDireita();
            b.total(t.coluna.x, 5.5, t.coluna.largura, 4.5, Agregado::Soma, QString::fromLatin1(t.campo)).emMoeda().comMascara(moeda)
                .negrito().aDireita().chamado(QString::fromLatin1(t.nome) + sufixo);
        }
    };
    Banda& grod = vendedor.rodape(12);
    grod.nome = QStringLiteral("QRBandRodapeVendedor");
    // Stands at the height of the sums and ends at 80 mm, clear of the first sum at 104 mm.
    grod.calculado(0, 5.5, 80, 4.5, [](const Registro& r) { return r.valor(QStringLiteral("vendedor")).toString() + QLatin1Char(':'); })
        .negrito()
        .chamado(QStringLiteral("QRLblNomeVendedor"));
    somas(grod, QStringLiteral("Vendedor"));

    // Takes the same sums outside the seller group, for the whole report; the suffix "Geral" keeps
    // its element names apart from those of the seller's footer.
    Banda& resumo = QuickRep1.banda(TipoBanda::Resumo, 12);
    resumo.nome = QStringLiteral("QRBandResumo");
    somas(resumo, QStringLiteral("Geral"));
}

#include "moc_RelPercentuaisComissao.cpp"
