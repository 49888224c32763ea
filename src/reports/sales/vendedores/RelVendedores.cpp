/*
 * Lays out and fills three salesman reports: sales per customer, a summary per salesman, and
 * commission per group or manufacturer. Each constructor builds the bands and names their
 * elements; defineDados or defineResumo later loads the rows and writes the totals, finding many
 * elements by those names, so a rename must be made on both sides. The two summaries receive their
 * totals already computed, while the customer report adds up its own rows just before printing.
 * Small helpers shared by the three place columns, labels and totals.
 */
#include "reports/sales/vendedores/RelVendedores.h"

#include "frame/session/CasasDecimais.h"
#include "platform/report/Mascara.h"

using namespace zv::rel;
using namespace zv::relvendas;

namespace {

// One entry yields both a heading and its detail field. The mask also decides the layout: with
// one, the column is a figure, right-aligned and followed by a gap.
struct Coluna {
    QString titulo;
    QString campo;     // column of the report's data
    double largura;    // mm
    QString mascara;   // right-aligned when set
};

// Column headings under the page header and one detail band with the fields, side by side.
Banda& colunas(TFrmMdRel& f, const QList<Coluna>& cols, double yTitulos = 26)
{
    // With the default 26, the header band is 32 high: headings take 26 to 31 and the rule under
    // them lies at 31.5.
    f.QRB1->altura = yTitulos + 6;
    Banda& d = f.QRMdRel.banda(TipoBanda::Detalhe, 4.5);
    d.nome = QStringLiteral("QRBand1");
    double x = 0;
    for (const Coluna& c : cols) {
        Elemento& t = f.QRB1->texto(x, yTitulos, c.largura, 5, c.titulo).negrito().tamanhoFonte(7);
        // The field is named after its data column, which is how totalSob and the constructors
        // find it again.
        Elemento& e = d.campo(x, 0, c.largura, 4.5, c.campo).tamanhoFonte(7).chamado(c.campo);
        if (!c.mascara.isEmpty()) {
            t.aDireita();
            e.comMascara(c.mascara).aDireita();
        }
        // For the customer report the widths 24, 18, 70, 25 and 28 start at 0, 24, 42, 112 and
        // 139: the fifth is 112 + 25 plus the gap of 2, because the fourth has a mask.
        x += c.largura + (c.mascara.isEmpty() ? 0 : 2); // a gap after a figure
    }
    f.QRB1->linha(0, yTitulos + 5.5, f.QRMdRel.larguraUtil(), yTitulos + 5.5);
    return d;
}

// Returns the band's own element, so callers can keep its address and replace the text once the
// figures are known.
Elemento& rotulo(Banda& b, double x, double y, double l, const QString& texto, const char* nome, bool direita = false)
{
    Elemento& e = b.texto(x, y, l, 4.5, texto).tamanhoFonte(7).chamado(QString::fromLatin1(nome));
    if (direita)
        e.aDireita();
    return e;
}

// A total right under its column's figures, as wide as they are and ending where they end.
Elemento& totalSob(Banda& b, Banda& detalhe, const char* coluna, double y, const char* nome)
{
    // Reads the rectangle of the finished detail field, so colunas must have run first and
    // `coluna` must name one of its fields. The "0,00" stays until the fill step writes an amount.
    const QRectF r = detalhe.elemento(QString::fromLatin1(coluna))->ret;
    return rotulo(b, r.left(), y, r.width(), QStringLiteral("0,00"), nome, true);
}

QString dinheiro(const zv::Currency& c) { return c.formata(2); }
QString numero(double v, int casas = 2) { return zv::formataNumero(v, casas); }

} // namespace

// ---- By customer ----

TFrmRelClienteVendedor::TFrmRelClienteVendedor(QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelClienteVendedor"));
    setWindowTitle(QStringLiteral("Vendas detalhadas por cliente"));
    QRMdRel.definePapel(Papel::Carta);
    Banda& d = colunas(*this, {{QStringLiteral("Lancto"), QStringLiteral("dsLancamento"), 24, {}},
                               {QStringLiteral("Data"), QStringLiteral("dtEmissao"), 18, {}},
                               {QStringLiteral("Cliente"), QStringLiteral("nmPessoa"), 70, {}},
                               {QStringLiteral("Valor"), QStringLiteral("Valor"), 25, QStringLiteral("#,##0.00")},
                               {QStringLiteral("Status"), QStringLiteral("dsStatus"), 28, {}}});
    // Placed by hand at 168 because the Status column ends at 139 + 28 = 167. The heading and the
    // calculated field below share this position and width; changing a column width above means
    // moving both.
    QRB1->texto(168, 26, 22, 5, QStringLiteral("Nota Fiscal")).negrito().tamanhoFonte(7).chamado(QStringLiteral("QRLblNota"));
    QrlNota = &d.calculado(168, 0, 22, 4.5, [](const Registro& r) {
        // Rows without a dsLancamento column give an empty cell instead of an invoice lookup.
        return r.dados()->coluna(QStringLiteral("dsLancamento")) < 0 ? QVariant()
                                                                     : QVariant(notaDoLancamento(r.valor(QStringLiteral("dsLancamento")).toString()));
    });
    QrlNota->tamanhoFonte(7).chamado(QStringLiteral("QrlNota"));
    // Collects what belongs to the per-customer layout alone, so that defineDados can switch it on
    // or off in one loop. An element added for that layout must be added to this list as well.
    for (const char* c : {"dsLancamento", "dtEmissao", "dsStatus"})
        m_soCliente << d.elemento(QString::fromLatin1(c));
    m_soCliente << QRB1->elemento(QStringLiteral("QRLblNota"));
    m_soCliente << QrlNota;
    // The mask is set here and not in the column list, where it would make colunas treat the date
    // as a figure, right-align it and add the gap.
    d.elemento(QStringLiteral("dtEmissao"))->comMascara(QStringLiteral("dd/mm/yyyy"));

    Banda& s = QRMdRel.banda(TipoBanda::Resumo, 22);
    s.nome = QStringLiteral("QRBand2");
    Elemento& linha = s.linha(112, 1, 137, 1);
    linha.nome = QStringLiteral("QRShape2");
    m_soCliente << &linha;
    // Adds a caption and its amount, registers both as per-customer elements and returns the
    // amount, whose text is written before printing. The 112 and 25 are the start and width of the
    // Valor column, so the amounts end under its figures.
    const auto total = [&](double y, const QString& texto, const char* nome, const char* valor) {
        m_soCliente << &rotulo(s, 70, y, 40, texto, nome);
        Elemento* e = &rotulo(s, 112, y, 25, QStringLiteral("0,00"), valor, true);
        m_soCliente << e;
        return e;
    };
    Qrlvenda = total(2, QStringLiteral("Vendas ------>"), "QRLabel1", "Qrlvenda");
    Qrldevol = total(7, QStringLiteral("Devolução -->"), "QRLabel2", "Qrldevol");
    qrlfim = total(12, QStringLiteral("Total --------->"), "QRLabel3", "qrlfim");
    // This caption and the sum after it occupy the same place as the "Vendas" line. They start
    // hidden, in step with m_porCliente being true, and defineDados shows one set or the other.
    Elemento& t = rotulo(s, 70, 2, 40, QStringLiteral("Total ------>"), "QRLblTotal");
    t.visivel = false;
    QRExprTotal = &s.total(112, 2, 25, 4.5, Agregado::Soma, QStringLiteral("Valor"));
    QRExprTotal->comMascara(QStringLiteral("#,##0.00")).aDireita().tamanhoFonte(7).chamado(QStringLiteral("QRExprTotal"));
    QRExprTotal->visivel = false;
}

void TFrmRelClienteVendedor::defineDados(const ConsultaPreparada& consulta, bool porCliente)
{
    // Runs the query and hands its rows to the report, so this must come before vazio() or the
    // preview.
    auto q = consulta.abre();
    QRMdRel.defineDados(Dados::deConsulta(*q));
    m_porCliente = porCliente;
    // Both sets are assigned on each call, one the opposite of the other, so the overlapping lines
    // never show together.
    for (Elemento* e : m_soCliente)
        e->visivel = porCliente;
    QRMdRel.elemento(QStringLiteral("QRLblTotal"))->visivel = !porCliente;
    QRExprTotal->visivel = !porCliente;
}

// Adds up the loaded rows by their status text and writes the three summary amounts. Clearing the
// sums first keeps a repeated run from adding to the earlier one.
void TFrmRelClienteVendedor::QRMdRelBeforePrint()
{
    vDevol = vVendas = vTotal = 0;
    // In the best-customers layout the three lines are hidden and QRExprTotal sums the column
    // itself, so there is nothing to add up here.
    if (!m_porCliente)
        return;
    const Dados& d = QRMdRel.dados();
    for (int i = 0; i < d.quantidade(); ++i) {
        const QString status = d.valor(i, QStringLiteral("dsStatus")).toString();
        const double valor = d.valor(i, QStringLiteral("Valor")).toDouble();
        // Warranty goods going out count as sales and those coming in as returns; a row with
        // another status enters neither sum. The comparison is exact, accents included, so these
        // texts must match what the query delivers. Rows of 100 "Venda", 20 "Garantia Saída" and
        // 30 "Devolução" print 120, 30 and 90.
        if (status == QLatin1String("Venda") || status == QStringLiteral("Garantia Saída"))
            vVendas += valor;
        else if (status == QStringLiteral("Devolução") || status == QLatin1String("Garantia Entrada"))
            vDevol += valor;
    }
    Qrlvenda->texto = numero(vVendas);
    Qrldevol->texto = numero(vDevol);
    qrlfim->texto = numero(vVendas - vDevol);
}

// ---- Summary by salesman ----

TFrmRelRes_Vl_Venda::TFrmRelRes_Vl_Venda(QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelRes_Vl_Venda"));
    setWindowTitle(QStringLiteral("Por valor de venda"));
    QRMdRel.definePapel(Papel::Carta);
    // The six figure columns have a mask and so take the extra gap of 2: 13 + 65 + 4 x 21 + 2 x
    // 17.5 comes to 197. Widening one column means narrowing another.
    const QString m = QStringLiteral("#,##0.00");
    // The columns fill the page's width, no further; the name has the room left.
    // The code holds its ten digits; amounts and quantities the room of their largest figures.
    colunas(*this, {{QStringLiteral("Cod"), QStringLiteral("cdComissao"), 13, {}},
                    {QStringLiteral("Vendedor"), QStringLiteral("nmFuncionario"), 65, {}},
                    {QStringLiteral("Tot.Vendas ( V )"), QStringLiteral("QrlVendas"), 19, m},
                    {QStringLiteral("Qtd.Itens"), QStringLiteral("QrlItens"), 15.5, zv::casas::mascaraQtd()},
                    {QStringLiteral("Devolução ( D )"), QStringLiteral("QRLblDevolucao"), 19, m},
                    {QStringLiteral("Itens.Dev."), QStringLiteral("QRLblIteDev"), 15.5, zv::casas::mascaraQtd()},
                    {QStringLiteral("Garantia ( G )"), QStringLiteral("QrlGarantia"), 19, m},
                    {QStringLiteral("V - D - G"), QStringLiteral("QRLblVend_Dev"), 19, m}});
    Banda& d = *QRMdRel.primeiraBanda(TipoBanda::Detalhe);
    // The line is left out when neither its net sales nor its returns are above 0.
    d.antesDeImprimir = [](Banda& b, const Registro& r) {
        // The same element serves line after line, so black has to be set back explicitly after a
        // red one. Both flags are extra columns of the data that have no field on the page.
        b.elemento(QStringLiteral("QRLblDevolucao"))->cor = r.valor(QStringLiteral("vermelho")).toBool() ? Qt::red : Qt::black;
        return r.valor(QStringLiteral("visivel")).toBool();
    };
    Banda& s = QRMdRel.banda(TipoBanda::Resumo, 8);
    s.nome = QStringLiteral("QRBand2");
    s.linha(0, 0.5, QRMdRel.larguraUtil(), 0.5);
    rotulo(s, 0, 2, 30, QStringLiteral("Listados -->"), "QRLabel9");
    rotulo(s, 30, 2, 20, QStringLiteral("0"), "QRExprListados");
    // Pairs each figure column with the name of its total, which defineResumo uses to write it.
    // The names are easily confused: QrlTotItens is under the items sold, QRLblTotItens under the
    // items returned.
    for (const auto& [coluna, nome] : {std::pair{"QrlVendas", "QrlTotVendas"}, std::pair{"QrlItens", "QrlTotItens"},
                                       std::pair{"QRLblDevolucao", "QRLblTotDev"}, std::pair{"QRLblIteDev", "QRLblTotItens"},
                                       std::pair{"QrlGarantia", "QrlTotGarantia"}, std::pair{"QRLblVend_Dev", "QRLblTotVend_Dev"}})
        totalSob(s, d, coluna, 2, nome);
}

void TFrmRelRes_Vl_Venda::defineResumo(const ResumoVendedores& r)
{
    // The values added per line below follow this order by position, so a column inserted here
    // needs its value at the same place there. The last two are read by the detail band's hook.
    Dados d({QStringLiteral("cdComissao"), QStringLiteral("nmFuncionario"), QStringLiteral("QrlVendas"), QStringLiteral("QrlItens"),
             QStringLiteral("QRLblDevolucao"), QStringLiteral("QRLblIteDev"), QStringLiteral("QrlGarantia"),
             QStringLiteral("QRLblVend_Dev"), QStringLiteral("visivel"), QStringLiteral("vermelho")});
    // The empty Currency holds the place of the warranty column; without it the values after it
    // would shift by one.
    for (const LinhaResumoVendedor& l : r.linhas)
        d.acrescenta({l.codigo, l.nome, QVariant::fromValue(l.vendas), l.itens, QVariant::fromValue(l.devolucoes), l.itensDevolvidos,
                      QVariant::fromValue(zv::Currency()), QVariant::fromValue(l.liquido), l.visivel, l.devolucaoVermelha});
    QRMdRel.defineDados(d);
    // The warranty column is not computed by this report.
    QRMdRel.elemento(QStringLiteral("QRExprListados"))->texto = QString::number(r.linhas.size());
    // Totals come from the summary and not from the printed lines, so a line left out by the hook
    // does not alter them.
    QRMdRel.elemento(QStringLiteral("QrlTotVendas"))->texto = dinheiro(r.totalVendas);
    QRMdRel.elemento(QStringLiteral("QrlTotItens"))->texto = zv::casas::formataQtd(r.totalItens);
    QRMdRel.elemento(QStringLiteral("QRLblTotDev"))->texto = dinheiro(r.totalDevolucoes);
    QRMdRel.elemento(QStringLiteral("QRLblTotItens"))->texto = zv::casas::formataQtd(r.totalItensDevolvidos);
    QRMdRel.elemento(QStringLiteral("QRLblTotVend_Dev"))->texto = dinheiro(r.totalLiquido);
}

// ---- Commission by group or manufacturer ----

TFrmRelSai_Vendedor_Grupo::TFrmRelSai_Vendedor_Grupo(QWidget* parent, bool porFabricante)
    : TFrmMdRel(parent), m_porFabricante(porFabricante)
{
    setObjectName(porFabricante ? QStringLiteral("FrmRelSai_Vendedor") : QStringLiteral("FrmRelSai_Vendedor_Grupo"));
    setWindowTitle(porFabricante ? QStringLiteral("Resumo de vendas por vendedor") : QStringLiteral("Resumo de saídas por vendedor"));
    QRMdRel.definePapel(Papel::Carta);
    const QString m = QStringLiteral("#,##0.00");
    // Both sets use the same field names, except for the returned percentage that only the
    // manufacturer set has, so one row shape feeds either. Gaps included, each set adds up to 192:
    // 70 + 3 x 22 + 2 x 17 + 22 against 60 + 3 x 28 + 22 + 26.
    QList<Coluna> cols;
    if (porFabricante)
        cols = {{QStringLiteral("Fabricante"), QStringLiteral("nome"), 70, {}},
                {QStringLiteral("Valor Vendas"), QStringLiteral("QrlValorVendas"), 20, m},
                {QStringLiteral("Devoluções"), QStringLiteral("QrlDevol"), 20, m},
                {QStringLiteral("Diferença"), QStringLiteral("QrlTotal"), 20, m},
                {QStringLiteral("% Devolvida"), QStringLiteral("QrlPorcDevolvida"), 15, QStringLiteral("0.00")},
                {QStringLiteral("% Comissão"), QStringLiteral("QrlPercentual"), 15, QStringLiteral("0.00")},
                {QStringLiteral("Comissão"), QStringLiteral("QrlComissao"), 20, m}};
    else
        cols = {{QStringLiteral("Grupo"), QStringLiteral("nome"), 60, {}},
                {QStringLiteral("R$ Valor Saídas (A)"), QStringLiteral("QrlValorVendas"), 26, m},
                {QStringLiteral("R$ Devoluções (B)"), QStringLiteral("QrlDevol"), 26, m},
                {QStringLiteral("Diferença (A - B)"), QStringLiteral("QrlTotal"), 26, m},
                {QStringLiteral("% Comissão*"), QStringLiteral("QrlPercentual"), 20, QStringLiteral("0.00")},
                {QStringLiteral("Comissão*"), QStringLiteral("QrlComissao"), 24, m}};
    // Headings start at 31 instead of 26 to make room for QRLabel10, which takes 25.5 to 30.
    Banda& d = colunas(*this, cols, 31);
    QRLabel10 = &rotulo(*QRB1, 0, 25.5, QRMdRel.larguraUtil(), QString(), "QRLabel10");
    Grupo& g = QRMdRel.grupo(QStringLiteral("nmPessoa"));
    Banda& cab = g.cabecalho(5);
    // The two-argument arg fills both markers in one pass, so a name that happens to contain "%1"
    // prints unchanged.
    cab.calculado(0, 0, 120, 4.5, [](const Registro& r) {
           return QVariant(QStringLiteral("%1 - %2").arg(r.valor(QStringLiteral("cdPessoa")).toString(),
                                                         r.valor(QStringLiteral("nmPessoa")).toString()));
       })
        .negrito()
        .tamanhoFonte(7)
        .chamado(QStringLiteral("QRExprVendedor"));

    // The manufacturer summary is taller because it stacks five lines below the totals, the last
    // ending at 27 + 4.5 = 31.5.
    Banda& s = QRMdRel.banda(TipoBanda::Resumo, porFabricante ? 34 : 22);
    s.nome = QStringLiteral("QRBand3");
    s.linha(0, 0.5, QRMdRel.larguraUtil(), 0.5);
    totalSob(s, d, "QrlValorVendas", 2, "QrlTotalVendas");
    totalSob(s, d, "QrlDevol", 2, "QrlTotalDevol");
    totalSob(s, d, "QrlTotal", 2, "QrlTotalTotal");
    if (porFabricante) {
        totalSob(s, d, "QrlPorcDevolvida", 2, "QrlPorcDevolucoes");
        // QRLabel5 has two roles: here it is the line with the number of sales, in the group
        // layout the commission total. QRLabel7 exists in this branch alone, and QrlObs and
        // QrlObs1 in the other; the pointers of the unused branch stay null, so test
        // m_porFabricante before using them.
        QRLabel5 = &rotulo(s, 0, 7, 50, QStringLiteral("Qtd Vendas   ->"), "QRLabel5");
        rotulo(s, 0, 12, 50, QStringLiteral("Ticket Médio -->"), "QRLabel6");
        rotulo(s, 0, 17, 50, QStringLiteral("Qtd Itens      ->"), "QRLabel9");
        rotulo(s, 0, 22, 50, QStringLiteral("Média Itens   ->"), "QRLabel8");
        QRLabel7 = &rotulo(s, 0, 27, 60, QStringLiteral("Comissão      ->"), "QRLabel7");
    } else {
        QRLabel5 = &totalSob(s, d, "QrlComissao", 2, "QRLabel5");
        QrlObs = &rotulo(s, 0, 8, 30, QStringLiteral("*Comissão:"), "QrlObs");
        QrlObs1 = &rotulo(s, 0, 12, QRMdRel.larguraUtil(),
                          QStringLiteral("Essa comissão é teórica, pois o valor das saídas não considera somente as vendas, mas "
                                         "também o montante de vendas canceladas e saídas sem financeiro."),
                          "QrlObs1");
        QrlObs1->comQuebra();
    }
}

void TFrmRelSai_Vendedor_Grupo::defineResumo(const ResumoComissoes& r, const QString& vendedor, bool exibeObs)
{
    // Rows are filled by position in this order for both layouts; the group layout has no field
    // for QrlPorcDevolvida, so that value is carried but not printed.
    Dados d({QStringLiteral("cdPessoa"), QStringLiteral("nmPessoa"), QStringLiteral("codigo"), QStringLiteral("nome"),
             QStringLiteral("QrlValorVendas"), QStringLiteral("QrlDevol"), QStringLiteral("QrlTotal"), QStringLiteral("QrlPorcDevolvida"),
             QStringLiteral("QrlPercentual"), QStringLiteral("QrlComissao")});
    for (const LinhaComissao& l : r.linhas)
        d.acrescenta({l.codigoVendedor, l.nomeVendedor, l.codigo, l.nome, QVariant::fromValue(l.vendas),
                      QVariant::fromValue(l.devolucoes), QVariant::fromValue(l.diferenca), l.percentualDevolvido, l.taxa,
                      QVariant::fromValue(l.comissao)});
    QRMdRel.defineDados(d);
    QRMdRel.elemento(QStringLiteral("QrlTotalVendas"))->texto = dinheiro(r.totalVendas);
    QRMdRel.elemento(QStringLiteral("QrlTotalDevol"))->texto = dinheiro(r.totalDevolucoes);
    QRMdRel.elemento(QStringLiteral("QrlTotalTotal"))->texto = dinheiro(r.totalDiferenca);
    if (m_porFabricante) {
        QRLabel10->texto = QStringLiteral("Funcionário | Cargo: ") + vendedor.toUpper();
        QRMdRel.elemento(QStringLiteral("QrlPorcDevolucoes"))->texto = numero(r.percentualDevolucoes);
        // Caption and figure share one element in these lines, so the caption is written again
        // along with the value. Its wording is therefore kept in two places, here and in the
        // constructor.
        QRLabel5->texto = QStringLiteral("Qtd Vendas   -> ") + numero(r.qtdVendas);
        QRMdRel.elemento(QStringLiteral("QRLabel6"))->texto = QStringLiteral("Ticket Médio -> ") + dinheiro(r.ticketMedio);
        QRMdRel.elemento(QStringLiteral("QRLabel9"))->texto = QStringLiteral("Qtd Itens      -> ") + zv::casas::formataQtd(r.qtdItens);
        QRMdRel.elemento(QStringLiteral("QRLabel8"))->texto = QStringLiteral("Média Itens   -> ") + zv::casas::formataQtd(r.mediaItens);
        QRLabel7->texto = QStringLiteral("Comissão      -> ") + dinheiro(r.totalComissao);
    } else {
        // In this layout the commission has its own column, so the total under it takes the bare
        // amount.
        QRLabel5->texto = dinheiro(r.totalComissao);
        QrlObs->visivel = QrlObs1->visivel = exibeObs;
    }
}

#include "moc_RelVendedores.cpp"
