// The month's cash flow: what each source counts per date, the three grids, the chart, the total,
// and the print of every place with the chart sent to the printer first.
#include "reports/finance/graficos/ImprimeGrafico.h"
#include "reports/finance/mensal/ValoresDoMes.h"
#include "reports/finance/telas/ConReceb_Pagamentos.h"
#include "MarcasGrafico.h"
#include "PreviaRelatorio.h"
#include "TesteFinanceiro.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QLineSeries>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>

using namespace zv::relfinanceiro;
using zv::Currency;

namespace {

QDate abril(int dia) { return QDate(2025, 4, dia); }

class FluxoCaixaTeste : public TesteFinanceiro {
protected:
    void SetUp() override
    {
        TesteFinanceiro::SetUp();
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (1, 'CLIENTE', 'C', 'S')"));
    }
    void caixa(const QDateTime& momento, double valor, const char* extenso, const char* debCred = "C", const char* dsCaixa = "Venda")
    {
        sql(QStringLiteral("INSERT INTO Caixa (dtData, dtEfetiva, vlValor, dsExtenso, dsCaixa, dsDeb_Cred) VALUES (:D, :M, :V, :E, :C, :DC)"),
            {{"D", momento.date()}, {"M", momento}, {"V", valor}, {"E", QString::fromUtf8(extenso)}, {"C", QString::fromLatin1(dsCaixa)},
             {"DC", QString::fromLatin1(debCred)}});
    }
};

QString junta(const QList<ValorDoDia>& l)
{
    QStringList r;
    for (const auto& v : l)
        r.append(v.data.toString(QStringLiteral("dd")) + QLatin1Char('=') + v.valor.formata(2, false));
    return r.join(QLatin1Char(' '));
}

// Each source's dates and amounts in one month: cash rows of one day at 09:00 and 16:00 make one
// date; card rows and till supplies do not count while card deposits do; an open installment counts
// its balance and a settled one nothing; a card administrator's installment only for receivables
// with the box ticked; cleared cheques never.
TEST_F(FluxoCaixaTeste, FontesPorData)
{
    caixa(QDateTime(abril(3), QTime(9, 0)), 10, "Dinheiro");
    caixa(QDateTime(abril(3), QTime(16, 0)), 20, "Ch a Vista");
    caixa(QDateTime(abril(4), QTime(10, 0)), 50, "Cartão");
    caixa(QDateTime(abril(4), QTime(11, 0)), 40, "Depóst Cartão");
    caixa(QDateTime(abril(5), QTime(8, 0)), 100, "Dinheiro", "C", "Suprimento");
    caixa(QDateTime(abril(6), QTime(18, 0)), 15, "Dinheiro", "D");
    sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, cdTipo) VALUES ('R1', 1, 'X', 2)"));
    sql(QStringLiteral("INSERT INTO Parcela (dsLancamento, cdPessoa, dsStatus, dsDocumento, vlValor, vlAcrescimo, vlDesconto, vlAmortizado, "
                       "dtVencimento) VALUES ('R1', 1, 'X', 'R1/1', 100, 10, 5, 30, '2025-04-07')"));
    conta({.ds = "R2", .vencimento = abril(7), .valor = 80, .amortizado = 80});
    conta({.ds = "R3", .vencimento = abril(8), .valor = 60, .convenio = 9});
    conta({.ds = "P1", .kind = "C", .receber = false, .vencimento = abril(9), .valor = 25, .convenio = 9});
    conta({.ds = "P2", .kind = "C", .receber = false, .vencimento = abril(9), .valor = 12});
    cheque(1, "D", abril(10), 33);
    cheque(2, "D", abril(10), 44, "B");
    cheque(3, "C", abril(11), 55);

    const struct { FonteFluxo fonte; bool cartao; const char* esperado; } casos[] = {
        {FonteFluxo::Recebimentos, false, "03=30,00 04=40,00"},
        {FonteFluxo::Pagamentos, false, "06=15,00"},
        {FonteFluxo::AReceber, false, "07=75,00"},
        {FonteFluxo::AReceber, true, "07=75,00 08=60,00"},
        {FonteFluxo::APagar, true, "09=12,00"},
        {FonteFluxo::ChequesEmitidos, false, "10=33,00"},
        {FonteFluxo::ChequesRecebidos, false, "11=55,00"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(junta(fluxoDoMes(db(), c.fonte, 4, 2025, c.cartao)).toStdString(), c.esperado) << int(c.fonte) << c.cartao;
}

// A month with a receipt on each of its 31 days fills 10, 10 and 11 places with the labels naming
// the chart's points; the total adds them; the chart goes to the printer in landscape and the
// print carries all 31 places. A month without data says so.
TEST_F(FluxoCaixaTeste, TrintaEUmDiasNaTelaENaImpressao)
{
    const QDate marco(2025, 3, 1);
    for (int d = 0; d < 31; ++d)
        caixa(QDateTime(marco.addDays(d), QTime(12, 0)), d + 1, "Dinheiro");
    QImage grafico;
    bool paisagem = false;
    const auto saidaAnterior = saidaGrafico();
    saidaGrafico() = [&](const QImage& figura, bool p) { grafico = figura; paisagem = p; };

    auto* t = abre<TFrmRecebPagam>("miFluxodeCaixa", 519);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Consulta Fluxo de Caixa"));
    t->RadioGroup1->button(1)->click();
    t->MskMes_Ano->setText(QStringLiteral("03/2025"));
    zv::teste::clica(t->BitBtn2);
    EXPECT_EQ(t->StringGrid1->item(0, 0)->text(), QStringLiteral("01/03/25 - 0"));
    EXPECT_EQ(t->StringGrid2->item(1, 9)->text(), QStringLiteral("20,00"));
    EXPECT_EQ(t->StringGrid3->item(0, 10)->text(), QStringLiteral("31/03/25 - 30"));
    EXPECT_EQ(t->StringGrid3->item(1, 10)->text(), QStringLiteral("31,00"));
    EXPECT_EQ(t->Series1->count(), 31);
    EXPECT_EQ(t->LabeledEdit1->text(), QStringLiteral("496,00"));
    zv::teste::foto(t, QStringLiteral("financeiro-fluxo.png"));

    auto paginas = zv::teste::previa([&] { zv::teste::clica(t->BitBtn1); }, QStringLiteral("financeiro-fluxo-rel.png"));
    saidaGrafico() = saidaAnterior;
    ASSERT_TRUE(paginas);
    EXPECT_FALSE(grafico.isNull());
    EXPECT_TRUE(paisagem);
    EXPECT_EQ(paginas->textosDe(QStringLiteral("QRLinha5")).size(), 11);
    EXPECT_EQ(paginas->textosDe(QStringLiteral("QRLinha5")).last(), QStringLiteral("31/03/25 - 30"));
    EXPECT_EQ(paginas->textosDe(QStringLiteral("QRLinha6")).last(), QStringLiteral("31,00"));

    t->MskMes_Ano->setText(QStringLiteral("02/2025"));
    EXPECT_EQ(t->Series1->count(), 0);
    EXPECT_EQ(t->LabeledEdit1->text(), QStringLiteral("0,00"));
    EXPECT_EQ(t->StringGrid3->item(1, 10), nullptr);
    zv::teste::clica(t->BitBtn2);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Não existem dados para este período!")));
    t->RadioGroup1->button(3)->click();
    EXPECT_TRUE(t->CheckBox1->isVisible());
    t->RadioGroup1->button(4)->click();
    EXPECT_FALSE(t->CheckBox1->isVisible());
    EXPECT_TRUE(t->LblCheques->isVisible());
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Atenção, serão filtrados somente os cheques a compensar!")));
}

// A printer that cannot be opened is told, and the print stops there (the chart used to be dropped
// in silence and the grids' print shown as if the chart had gone out).
TEST_F(FluxoCaixaTeste, ImpressoraQueNaoAbreEhAvisada)
{
    caixa(QDateTime(QDate(2025, 3, 3), QTime(12, 0)), 10, "Dinheiro");
    const auto saidaAnterior = saidaGrafico();
    saidaGrafico() = [](const QImage& figura, bool paisagem) {
        QPrinter impressora(QPrinter::HighResolution);
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(QStringLiteral("/pasta-que-nao-existe/grafico.pdf"));
        imprimeFigura(figura, paisagem, impressora);
    };
    auto* t = abre<TFrmRecebPagam>("miFluxodeCaixa", 519);
    ASSERT_NE(t, nullptr);
    t->RadioGroup1->button(1)->click();
    t->MskMes_Ano->setText(QStringLiteral("03/2025"));
    zv::teste::clica(t->BitBtn2);
    auto paginas = zv::teste::previa([&] { zv::teste::clica(t->BitBtn1); }, QString());
    saidaGrafico() = saidaAnterior;
    EXPECT_FALSE(paginas);
    EXPECT_TRUE(mensagens().textos().join(QLatin1Char('|')).contains(QStringLiteral("Não foi possível imprimir")))
        << mensagens().textos().join(QLatin1Char('|')).toStdString();
}

// Each point of the chart is marked with its amount as "#,##0": a day of R$ 1.234,50 reads 1.235
// and one of R$ 12.345.678,91 reads 12.345.679 (the chart's own labels read 1234.5 and
// 1.23457e+07); no figure of the chart is written in English notation.
TEST_F(FluxoCaixaTeste, MarcasDoGraficoComoONumeroSeImprime)
{
    caixa(QDateTime(abril(3), QTime(9, 0)), 1234.5, "Dinheiro");
    caixa(QDateTime(abril(14), QTime(9, 0)), 12345678.91, "Dinheiro");
    auto* t = abre<TFrmRecebPagam>("miFluxodeCaixa", 519);
    ASSERT_NE(t, nullptr);
    t->RadioGroup1->button(1)->click();
    t->MskMes_Ano->setText(QStringLiteral("04/2025"));
    zv::teste::clica(t->BitBtn2);
    ASSERT_EQ(t->Series1->count(), 2);
    zv::teste::processa();
    EXPECT_EQ(marcasInteiras(t->Chart1, {QStringLiteral("1.235"), QStringLiteral("12.345.679")}),
              (QStringList{QStringLiteral("1.235"), QStringLiteral("12.345.679")}));
    for (const QGraphicsItem* i : t->Chart1->scene()->items()) {
        const auto* s = dynamic_cast<const QGraphicsSimpleTextItem*>(i);
        const auto* x = dynamic_cast<const QGraphicsTextItem*>(i);
        const QString texto = s ? s->text() : x ? x->toPlainText() : QString();
        EXPECT_FALSE(texto.contains(QLatin1Char('e')) && texto.at(0).isDigit()) << texto.toStdString();
        EXPECT_NE(texto, QStringLiteral("1234.5"));
    }
    // The day's grid shows the amount whole.
    const QTableWidget* g = t->StringGrid1;
    ASSERT_NE(g->item(1, 1), nullptr);
    EXPECT_EQ(g->item(1, 1)->text(), QStringLiteral("12.345.678,91"));
    EXPECT_GT(g->columnWidth(1), g->fontMetrics().horizontalAdvance(QStringLiteral("12.345.678,91")) + 6);
    zv::teste::foto(t, QStringLiteral("financeiro-fluxo-milhoes.png"));
}

} // namespace
