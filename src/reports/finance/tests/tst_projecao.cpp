// The financial projection: the seven due-date buckets and their boundaries, the cheques to clear
// counted once (in their bucket, or outside every bucket), and the chart screen.
#include "reports/finance/graficos/ImprimeGrafico.h"
#include "reports/finance/projecao/ProjecaoFinanceira.h"
#include "reports/finance/telas/GrafPendencias.h"
#include "MarcasGrafico.h"
#include "TesteFinanceiro.h"
#include "TextosTela.h"

#include "platform/db/Relogio.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedBarSeries>

using namespace zv::relfinanceiro;
using zv::Currency;

namespace {

const QDate D(2025, 6, 15);

class ProjecaoTeste : public TesteFinanceiro {
protected:
    void SetUp() override
    {
        TesteFinanceiro::SetUp();
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (1, 'CLIENTE', 'C', 'S')"));
    }
    ProjecaoFinanceira projecao(bool cheques, bool cartoes = true, bool pagar = false)
    {
        return projecaoFinanceira(db(), {.pagar = pagar, .cheques = cheques, .cartoes = cartoes, .base = D});
    }
    static int baldeDe(const ProjecaoFinanceira& p)
    {
        for (int b = 0; b < 7; ++b)
            if (!p.baldes[b].ehZero())
                return b;
        return -1;
    }
};

// Each due date lands in its bucket: D and D+30 in the first, D-1 and D-7 overdue up to 7 days …
TEST_F(ProjecaoTeste, LimitesDosBaldes)
{
    const struct { int dias, balde; } casos[] = {{0, 0},  {30, 0},  {31, 1},  {60, 1},  {61, 2},  {-1, 3},
                                                 {-7, 3}, {-8, 4},  {-15, 4}, {-16, 5}, {-30, 5}, {-31, 6}};
    for (const auto& c : casos) {
        sql(QStringLiteral("DELETE FROM Parcela"));
        sql(QStringLiteral("DELETE FROM Lancto"));
        conta({.ds = "R1", .vencimento = D.addDays(c.dias), .valor = 10});
        const ProjecaoFinanceira p = projecao(false);
        EXPECT_EQ(baldeDe(p), c.balde) << c.dias;
        EXPECT_EQ(p.total(), Currency::deInteiro(10)) << c.dias;
    }
}

// An instalment of 100 and a cheque to clear of 100, both for D+10, make 200 in the first bucket
// and in the total (the cheque once); a cheque good for before D counts outside the buckets; a
// credit launch never counts and a card administrator's only when asked; issued cheques belong to
// the payables.
TEST_F(ProjecaoTeste, ChequesContadosUmaVez)
{
    conta({.ds = "R1", .vencimento = D.addDays(10), .valor = 100});
    cheque(1, "C", D.addDays(10), 100);
    conta({.ds = "Y1", .kind = "Y", .vencimento = D.addDays(10), .valor = 1000});
    conta({.ds = "K1", .vencimento = D.addDays(40), .valor = 70, .convenio = 9});
    cheque(2, "D", D.addDays(10), 500);

    ProjecaoFinanceira p = projecao(true, false);
    EXPECT_EQ(p.baldes[0], Currency::deInteiro(200));
    EXPECT_EQ(p.baldes[1], Currency());
    EXPECT_EQ(p.chequesCompensar, Currency::deInteiro(100));
    EXPECT_EQ(p.total(), Currency::deInteiro(200));
    EXPECT_EQ(projecao(true, true).baldes[1], Currency::deInteiro(70));
    EXPECT_EQ(projecao(false).total(), Currency::deInteiro(170));

    cheque(3, "C", D.addDays(-3), 40);
    sql(QStringLiteral("INSERT INTO Cheque (nrCodigo, cdPessoa, vlCheque, dsStatus, dsDeb_Cred, dsSitCheque) VALUES (4, 1, 25, 'D', 'C', 'N')"));
    p = projecao(true, false);
    EXPECT_EQ(p.chequesCompensar, Currency::deInteiro(140));
    EXPECT_EQ(p.chequesDevolvidos, Currency::deInteiro(25));
    EXPECT_EQ(p.total(), Currency::deInteiro(200 + 40 + 25));
    EXPECT_EQ(projecao(true, false, true).baldes[0], Currency::deInteiro(500));
}

// An over-settled instalment makes a bucket negative: each bar's mark is its share of the bars'
// sizes (100 + 50 + |-50| = 200), between -100 % and 100 %, never of a sum the negative bar cancels.
TEST_F(ProjecaoTeste, PercentuaisComUmBaldeNegativo)
{
    zv::db::Relogio::fixaDataExecucao(D);
    conta({.ds = "R1", .vencimento = D.addDays(10), .valor = 100});
    conta({.ds = "R2", .vencimento = D.addDays(40), .valor = 50});
    conta({.ds = "R3", .vencimento = D.addDays(-3), .valor = 10, .amortizado = 60});
    auto* t = abre<TFrmGrafPendencias>("MiConFinanceiro", 250);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->eixoPercentuais->count(), 7);
    EXPECT_EQ(t->eixoPercentuais->at(0), QStringLiteral("0: 50,0 %"));
    EXPECT_EQ(t->eixoPercentuais->at(1), QStringLiteral("1: 25,0 %"));
    EXPECT_EQ(t->eixoPercentuais->at(3), QStringLiteral("3: -25,0 %"));
}

// The screen from its menu item at the run date: the boxes and the bars follow the options, and
// the chart goes to the printer in landscape.
TEST_F(ProjecaoTeste, Tela)
{
    zv::db::Relogio::fixaDataExecucao(D);
    conta({.ds = "R1", .vencimento = D.addDays(10), .valor = 100});
    conta({.ds = "R2", .vencimento = D.addDays(-3), .valor = 50});
    cheque(1, "C", D.addDays(10), 100);
    auto* t = abre<TFrmGrafPendencias>("MiConFinanceiro", 250);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Como estou financeiramente"));
    EXPECT_EQ(t->EdtAVencer->text(), QStringLiteral("100,00"));
    EXPECT_EQ(t->EdtVencidas->text(), QStringLiteral("50,00"));
    EXPECT_EQ(t->EdtTotal->text(), QStringLiteral("150,00"));
    zv::teste::clica(t->CkbCheques);
    // The cheque good for D+10 is inside "A Vencer": "Ch a Compensar" holds only the cheques no
    // bucket holds, so the row adds up: 0,00 + 0,00 + 200,00 + 50,00 = 250,00.
    EXPECT_EQ(t->EdtChequeC->text(), QStringLiteral("0,00"));
    EXPECT_EQ(t->EdtAVencer->text(), QStringLiteral("200,00"));
    EXPECT_EQ(t->EdtTotal->text(), QStringLiteral("250,00"));
    // A cheque good for before D and a returned one: outside every bucket, in their boxes.
    cheque(2, "C", D.addDays(-3), 40);
    sql(QStringLiteral("INSERT INTO Cheque (nrCodigo, cdPessoa, vlCheque, dsStatus, dsDeb_Cred, dsSitCheque) VALUES (4, 1, 25, 'D', 'C', 'N')"));
    t->CarregaProjecao();
    EXPECT_EQ(t->EdtChequeD->text(), QStringLiteral("25,00"));
    EXPECT_EQ(t->EdtChequeC->text(), QStringLiteral("40,00"));
    EXPECT_EQ(t->EdtTotal->text(), QStringLiteral("315,00"));
    const auto valor = [](QLineEdit* e) { return Currency::deTexto(e->text()); };
    EXPECT_EQ(valor(t->EdtChequeD) + valor(t->EdtChequeC) + valor(t->EdtAVencer) + valor(t->EdtVencidas), valor(t->EdtTotal));
    EXPECT_DOUBLE_EQ(t->Series1->barSets().at(0)->at(0), 200.0);
    EXPECT_DOUBLE_EQ(t->Series1->barSets().at(3)->at(3), 50.0);
    ASSERT_EQ(t->eixoPercentuais->count(), 7);
    EXPECT_EQ(t->eixoPercentuais->at(0), QStringLiteral("0: 80,0 %"));
    EXPECT_EQ(t->eixoPercentuais->at(3), QStringLiteral("3: 20,0 %"));
    zv::teste::foto(t, QStringLiteral("financeiro-projecao.png"));
    // The axis and the bars' marks in the Portuguese number format, in the millions too.
    conta({.ds = "R3", .vencimento = D.addDays(40), .valor = 1234567.89});
    t->CarregaProjecao();
    zv::teste::processa();
    const QStringList textos = zv::teste::textosCena(t->Chart1);
    EXPECT_EQ(zv::teste::numerosNaoPortugueses(textos), QStringList());
    EXPECT_TRUE(textos.contains(QStringLiteral("1.234.567,89"))) << textos.join(QLatin1Char('|')).toStdString();
    zv::teste::foto(t, QStringLiteral("financeiro-projecao-milhoes.png"));
    // Every bar's mark whole, in cents, and drawn whole: never cut to the bar's width, never past
    // the chart.
    QStringList marcas{QStringLiteral("200,00"), QStringLiteral("1.234.567,89"), QStringLiteral("50,00")};
    marcas.sort();
    EXPECT_EQ(marcasInteiras(t->Chart1, marcas), marcas);

    bool paisagem = false;
    const auto saidaAnterior = saidaGrafico();
    saidaGrafico() = [&](const QImage&, bool p) { paisagem = p; };
    zv::teste::clica(t->BitBtn1);
    saidaGrafico() = saidaAnterior;
    EXPECT_TRUE(paisagem);
    t->RgOpcoes->button(1)->click();
    EXPECT_EQ(t->EdtTotal->text(), QStringLiteral("0,00"));
}

// Amounts of tens of millions in every box: each of the five boxes shows its whole amount, the
// total of hundreds of millions in its large font too.
TEST_F(ProjecaoTeste, CaixasComValoresInteiros)
{
    zv::db::Relogio::fixaDataExecucao(D);
    conta({.ds = "R1", .vencimento = D.addDays(10), .valor = 99999999.99});
    conta({.ds = "R2", .vencimento = D.addDays(-3), .valor = 99999999.99});
    cheque(1, "C", D.addDays(-10), 99999999.99);
    sql(QStringLiteral("INSERT INTO Cheque (nrCodigo, cdPessoa, vlCheque, dsStatus, dsDeb_Cred, dsSitCheque) "
                       "VALUES (4, 1, 99999999.99, 'D', 'C', 'N')"));
    auto* t = abre<TFrmGrafPendencias>("MiConFinanceiro", 250);
    ASSERT_NE(t, nullptr);
    zv::teste::clica(t->CkbCheques);
    zv::teste::processa();
    zv::teste::foto(t, QStringLiteral("financeiro-projecao-dezenas-milhoes.png"));
    EXPECT_EQ(t->EdtTotal->text(), QStringLiteral("399.999.999,96"));
    for (QLineEdit* e : {t->EdtChequeD, t->EdtChequeC, t->EdtAVencer, t->EdtVencidas, t->EdtTotal})
        EXPECT_GE(e->contentsRect().width() - e->textMargins().left() - e->textMargins().right() - 4,
                  e->fontMetrics().horizontalAdvance(e->text()))
            << e->objectName().toStdString() << " " << e->text().toStdString();
}

} // namespace
