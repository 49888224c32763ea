/*
 * Prints the profitability report: one row per product or other grouping with cost, two profits,
 * margin and share, followed by a profit statement and explanatory notes. The constructor creates
 * the cells by name. defineLinhas then makes one pass over the rows, adding the computed columns
 * to a copy and gathering the totals, before it writes the summary. The curve class, margin and
 * averages come from CurvaLucro and the closing statement from DemonstrativoLucro, both filled in
 * that same pass.
 */
#include "reports/sales/abc/RelatLucratividade.h"

#include "reports/sales/abc/RelABC.h"
#include "reports/sales/abc/VendasAbc.h"

using namespace zv::rel;
using zv::Currency;

namespace {

const char* const Notas[] = {
    "CONSIDERAÇÕES:",
    "- Até 50% das vendas Curva A (azul),   até 30% Curva B (verde),  os 20% restantes Curva C (cor preta ).",
    "- ( A ) Valor total das vendas. ",
    "- ( B ) Custo da venda  = total vendido com base no custo final. ",
    "- ( C ) Custo estimado para repor = total vendido com base no custo de aquisição.",
    "- Lucro bruto no período é o total da coluna F \"total vendido\" menos o total B \"total do custo vendido\".",
    "- Lucro Líquido no período é o valor do lucro bruto menos as despesas no período.",
    "- Calculo da Média da Lucratividade =>  (((A) total das vendas - (B) custo final) / ((A) Total das vendas * 100) ) / Listados das  respectivas  Curvas A,B ou C))",
    "- Lucro negativo no período ficará na cor vermelha para servir de alerta.",
};

} // namespace

TFrmRelatLucratividade::TFrmRelatLucratividade(QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelatLucratividade"));
    setWindowTitle(QStringLiteral("Relatório de lucratividade"));
    QRMdRel.definePapel(Papel::Carta);
    const double l = QRMdRel.larguraUtil();
    QRB1->altura = 33;
    titulosColunas(*QRB1, 24, {
        {0, 15, "Código", "", "QRLabel1", false},            {15, 41, "Descrição", "", "QRLabel2", false},
        {56, 18, "( A )", "Vendas", "QRLabel3", true},        {74, 17, "Entradas", "", "QRLabel4", true},
        {91, 17, "Custo", "da venda ( B )", "QRLabel5", true}, {108, 17, "Custo", "para repor ( C )", "QRLabel6", true},
        {125, 17, "Lucro R$", "D = (A-B)", "QRLabel7", true}, {142, 17, "Lucro R$", "E = (A-C)", "QRLabel8", true},
        {159, 17, "Participação %", "Margem     (D/A)", "QRLabel9", true},
        {176, l - 176, "Participação %", "  ABC (A/F)", "QRLabel10", true},
    }, 5);
    QRB1->linha(0, 32.5, l, 32.5);

    QRBand1 = &QRMdRel.banda(TipoBanda::Detalhe, 4.5);
    QRBand1->nome = QStringLiteral("QRBand1");
    // Returns the element so that a call can add to it, as the name column does with wrapping.
    // Cells without a mask stay left-aligned.
    const auto campo = [&](double x, double w, const char* coluna, const char* nome, const char* mascara = nullptr) -> Elemento& {
        Elemento& e = QRBand1->campo(x, 0, w, 4.5, QString::fromLatin1(coluna)).tamanhoFonte(6.5).chamado(QString::fromLatin1(nome));
        if (mascara)
            e.comMascara(QString::fromLatin1(mascara)).aDireita();
        // Only a starting colour: the print handler below overwrites it for each row.
        e.cor = QColor(0, 0, 128);
        return e;
    };
    // A code of ten digits on one line.
    campo(0, 15, "Codigo", "QRDBText1");
    // A person's name runs to 40 characters: it wraps inside its column, the row growing.
    campo(15, 41, "Nome", "QRDBText2").comQuebra();
    campo(56, 18, "Venda", "QRDBText3", "#,##0.00");
    campo(74, 17, "vlEntradas", "QRDBText4", "#,##0.00");
    campo(91, 17, "Custo", "QRDBText5", "#,##0.00");
    campo(108, 17, "CustoReposicao", "QRDBText6", "#,##0.00");
    // LucroD, LucroE, Margem, PercParticipacao and Classe are not in the incoming rows;
    // defineLinhas appends them under exactly these names.
    campo(125, 17, "LucroD", "QrlLucro", "#,##0.00");
    campo(142, 17, "LucroE", "QrlLucroE", "#,##0.00");
    campo(159, 17, "Margem", "QrlMargem", "0.00");
    campo(176, l - 176, "PercParticipacao", "QrlParticipacao", "#,##0.00");
    // Curve colours; the profit prints red below zero.
    QRBand1->antesDeImprimir = [](Banda& b, const Registro& r) {
        const QColor cor = zv::relvendas::corClasseAbc(zv::relvendas::ClasseAbc(r.valor(QStringLiteral("Classe")).toInt()));
        // All cells are repainted first and the profit after them. In this order a red profit
        // survives the class colour, and the next row does not inherit the red. Column E keeps the
        // class colour even when negative.
        for (Elemento& e : b.elementos)
            e.cor = cor;
        if (Currency::deVariant(r.valor(QStringLiteral("LucroD"))).bruto() < 0)
            if (Elemento* e = b.elemento(QStringLiteral("QrlLucro")))
                e->cor = Qt::red;
        return true;
    };

    QRBand2 = &QRMdRel.banda(TipoBanda::Resumo, 120);
    QRBand2->nome = QStringLiteral("QRBand2");
    Banda& s = *QRBand2;
    s.linha(0, 0.5, l, 0.5);
    // The summary values reuse the x and width of the detail columns, so each total stands under
    // its column.
    const auto valor = [&](double x, double y, double w, const char* nome) -> Elemento* {
        return &s.texto(x, y, w, 4.5, QString()).aDireita().negrito().tamanhoFonte(6.5).chamado(QString::fromLatin1(nome));
    };
    s.texto(0, 1.5, 20, 4.5, QStringLiteral("Listados -->")).negrito().tamanhoFonte(6.5);
    valor(20, 1.5, 14, "QrlListados");
    s.texto(40, 1.5, 16, 4.5, QStringLiteral("( F ) ->")).negrito().tamanhoFonte(6.5);
    valor(56, 1.5, 18, "QrlTotalVenda");
    qrlTotalEntradas = valor(74, 1.5, 17, "qrlTotalEntradas");
    valor(91, 1.5, 17, "QrlTotalCusto");
    valor(108, 1.5, 17, "QrlTotalReposicao");
    valor(125, 1.5, 17, "QrlTotalLucro");
    valor(142, 1.5, 17, "QrlTotalLucroE");
    valor(159, 1.5, 17, "QrlMargemTotal");
    // A fixed text: defineLinhas does not write this cell.
    valor(176, 1.5, l - 176, "QrlParticipacaoTotal")->texto = QStringLiteral("100,00");

    const auto linha = [&](double y, const QString& rotulo, const char* nome) -> Elemento* {
        // The caption is named after its value plus "Rotulo", which is how the net profit's
        // caption is found further down to be reworded and coloured.
        s.texto(0, y, 70, 4.5, rotulo).negrito().tamanhoFonte(7).chamado(QString::fromLatin1(nome) + QStringLiteral("Rotulo"));
        return valor(70, y, 30, nome);
    };
    QrlMedia_A = linha(9, QStringLiteral("Média da Lucratividade na Curva A (%) ="), "QrlMedia_A");
    QrlMedia_B = linha(14, QStringLiteral("Média da Lucratividade na Curva B (%) ="), "QrlMedia_B");
    QrlMedia_C = linha(19, QStringLiteral("Média da Lucratividade na Curva C (%) ="), "QrlMedia_C");
    linha(26, QStringLiteral("(+)  Vendas no período ---------------- R$"), "QrlVendas");
    linha(31, QStringLiteral("(--)  Custo Final ------------------------- R$"), "QrlCustoFinal");
    linha(36, QStringLiteral("(=)  Lucro bruto no período ----------- R$ "), "QrlBruto");
    QrLDespesas = linha(41, QStringLiteral("(--)  Despesas no período --------------R$"), "QrLDespesas");
    QrlLiquido = linha(46, QStringLiteral("(=)  Lucro líquido no período ---------- R$ "), "QrlLiquido");
    QrlRotuloLiquido = s.elemento(QStringLiteral("QrlLiquidoRotulo"));
    // The first note starts below the last statement line, which runs from 46 to 50.5. This must
    // be set before the first acrescentaNota, which reads and advances it.
    m_yNota = 54;
    for (const char* n : Notas)
        acrescentaNota(QString::fromUtf8(n));
}

void TFrmRelatLucratividade::acrescentaNota(const QString& texto)
{
    // Each note goes at the running position, which then moves on by 4.5, and the band is resized
    // to end 2 below. After the nine notes of the constructor the position is 54 + 9 * 4.5 = 94.5
    // and the height 96.5, replacing the initial 120. A further call adds its note below the
    // earlier ones.
    QRBand2->texto(0, m_yNota, QRMdRel.larguraUtil(), 4, texto).tamanhoFonte(6.5).comQuebra();
    m_yNota += 4.5;
    QRBand2->altura = m_yNota + 2;
}

void TFrmRelatLucratividade::defineLinhas(const Dados& linhas, int agrupamento, Currency total, Currency entradasPeriodo,
                                          Currency despesas)
{
    // The routine's columns, the amounts named as the amounts they are, and the computed ones.
    QStringList colunas = linhas.colunas();
    // Works on a copy of the column names, so `linhas` keeps "Entradas" and "Reposicao", and the
    // loop below still reads them by those names. The detail cells use the new names. Renaming in
    // place keeps the column order, which lets the values be copied by index.
    for (QString& c : colunas)
        if (c.compare(QLatin1String("Entradas"), Qt::CaseInsensitive) == 0)
            c = QStringLiteral("vlEntradas");
        else if (c.compare(QLatin1String("Reposicao"), Qt::CaseInsensitive) == 0)
            c = QStringLiteral("CustoReposicao");
    // The order here must match the order in which the loop appends the five values to each row.
    colunas << QStringLiteral("LucroD") << QStringLiteral("LucroE") << QStringLiteral("Margem") << QStringLiteral("PercParticipacao")
            << QStringLiteral("Classe");
    Dados d(colunas);
    // One CurvaLucro serves the whole pass and receives the rows in printed order. `total` is the
    // caller's figure, separate from the sales summed up below.
    zv::relvendas::CurvaLucro curva(total);
    zv::relvendas::DemonstrativoLucro demonstrativo;
    Currency entradas, ultimaEntrada, reposicao, lucroE;
    for (int i = 0; i < linhas.quantidade(); ++i) {
        QVariantList l;
        for (int c = 0; c < linhas.colunas().size(); ++c)
            l << linhas.valor(i, c);
        const Currency venda = Currency::deVariant(linhas.valor(i, QStringLiteral("Venda")));
        const Currency custo = Currency::deVariant(linhas.valor(i, QStringLiteral("Custo")));
        const Currency repor = Currency::deVariant(linhas.valor(i, QStringLiteral("Reposicao")));
        const auto passo = curva.proxima(venda, custo);
        // The subtraction is done in Currency and only the result becomes a double. A sale of 200
        // with cost 150 and replacement cost 160 gives LucroD 50 and LucroE 40.
        l << (venda - custo).paraDouble() << (venda - repor).paraDouble() << passo.margem
          << double(passo.participacao) / 100 << passo.curva;
        d.acrescenta(l);
        demonstrativo.vendas = demonstrativo.vendas + venda;
        demonstrativo.custo = demonstrativo.custo + custo;
        reposicao = reposicao + repor;
        lucroE = lucroE + (venda - repor);
        // Kept apart from the sum because groupings 2 and 5 print the last row's value as their
        // total.
        ultimaEntrada = Currency::deVariant(linhas.valor(i, QStringLiteral("Entradas")));
        entradas = entradas + ultimaEntrada;
    }
    QRMdRel.defineDados(d);
    // Must be set before the net result, its text and its caption are read further down.
    demonstrativo.despesas = despesas;
    // The lookup is used without a check, so each name passed must be one the constructor gave to
    // a cell.
    const auto poe = [this](const char* nome, const QString& t) { QRMdRel.elemento(QString::fromLatin1(nome))->texto = t; };
    poe("QrlListados", QString::number(linhas.quantidade()));
    poe("QrlTotalVenda", demonstrativo.vendas.formata(2));
    const bool porPessoa = agrupamento == 2 || agrupamento == 5;
    QRMdRel.elemento(QStringLiteral("QRDBText4"))->visivel = !porPessoa;
    // Groupings 2 and 5 hide the entries column and show the last row's entry, or zero without
    // rows. Grouping 1 shows the sum of the rows, and the others the period figure passed in.
    qrlTotalEntradas->texto = (porPessoa ? ultimaEntrada : agrupamento == 1 ? entradas : entradasPeriodo).formata(2);
    poe("QrlTotalCusto", demonstrativo.custo.formata(2));
    poe("QrlTotalReposicao", reposicao.formata(2));
    poe("QrlTotalLucro", demonstrativo.bruto().formata(2));
    poe("QrlTotalLucroE", lucroE.formata(2));
    // Without positive sales the margin is printed as "0,00", which avoids dividing by zero. A
    // gross profit of 50 on sales of 200 gives 25.
    poe("QrlMargemTotal", demonstrativo.vendas.bruto() > 0
                              ? zv::formataNumero(demonstrativo.bruto().paraDouble() / demonstrativo.vendas.paraDouble() * 100, 2, false)
                              : QStringLiteral("0,00"));
    // The averages of curves A, B and C are read only now, after each row has gone through
    // proxima.
    QrlMedia_A->texto = curva.media(0);
    QrlMedia_B->texto = curva.media(1);
    QrlMedia_C->texto = curva.media(2);
    poe("QrlVendas", demonstrativo.vendas.formata(2));
    poe("QrlCustoFinal", demonstrativo.custo.formata(2));
    poe("QrlBruto", demonstrativo.bruto().formata(2));
    QrLDespesas->texto = despesas.formata(2);
    QrlLiquido->texto = demonstrativo.textoLiquido();
    QrlRotuloLiquido->texto = demonstrativo.rotuloLiquido();
    // Only a negative net result is red; zero stays black. Setting black explicitly clears the red
    // left by an earlier call.
    const QColor cor = demonstrativo.liquido().bruto() < 0 ? QColor(Qt::red) : QColor(Qt::black);
    QrlLiquido->cor = cor;
    QrlRotuloLiquido->cor = cor;
}

#include "moc_RelatLucratividade.cpp"
