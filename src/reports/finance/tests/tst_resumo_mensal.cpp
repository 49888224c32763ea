// The month's payments and receipts day by day: the open installments and cheques to clear that
// count, the running balance, the screen's grid and its print.
#include "reports/finance/mensal/ResumoMensal.h"
#include "reports/finance/telas/ConsultaFinanceiro.h"
#include "PreviaRelatorio.h"
#include "TesteFinanceiro.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>

using namespace zv::relfinanceiro;
using zv::Currency;

namespace {

QDate marco(int dia) { return QDate(2025, 3, dia); }

class ResumoMensalTeste : public TesteFinanceiro {
protected:
    void SetUp() override
    {
        TesteFinanceiro::SetUp();
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (1, 'CLIENTE', 'C', 'S')"));
        conta({.ds = "P1", .kind = "C", .receber = false, .vencimento = marco(1), .valor = 100});
        cheque(1, "C", marco(1), 30);
        conta({.ds = "R1", .vencimento = marco(2), .valor = 50});
        conta({.ds = "R2", .vencimento = marco(3), .valor = 40, .convenio = 9});
        conta({.ds = "P2", .kind = "C", .receber = false, .vencimento = marco(3), .valor = 20, .convenio = 9});
        // Never counted: excluded kinds, a cancelled launch, a settled installment, another month,
        // a cleared cheque.
        conta({.ds = "Y1", .kind = "Y", .vencimento = marco(4), .valor = 70});
        conta({.ds = "M1", .kind = "M", .receber = false, .vencimento = marco(4), .valor = 70});
        conta({.ds = "G1", .kind = "G", .vencimento = marco(4), .valor = 70});
        conta({.ds = "C1", .vencimento = marco(4), .valor = 70, .cancelado = QStringLiteral("S")});
        conta({.ds = "Q1", .vencimento = marco(4), .valor = 70, .amortizado = 70});
        conta({.ds = "A1", .vencimento = QDate(2025, 4, 1), .valor = 70});
        cheque(2, "D", marco(5), 70, "B");
        conta({.ds = "R31", .vencimento = marco(31), .valor = 10});
    }
};

// Balances day by day under the four combinations of the two options: day 1 pays A = 100 and
// receives the cheque D = 30, day 2 receives B = 50, day 3 pays 20 and has 40 owed by a card
// administrator, day 31 receives 10.
TEST_F(ResumoMensalTeste, SaldosPorOpcao)
{
    const struct { bool cheques, cartao; double d1, d2, d3, d31; } casos[] = {
        {true, false, -70, -20, -40, -30},
        {true, true, -70, -20, 0, 10},
        {false, false, -100, -50, -70, -60},
        {false, true, -100, -50, -30, -20},
    };
    for (const auto& c : casos) {
        const ResumoMensal r = resumoMensal(db(), 3, 2025, c.cheques, c.cartao);
        const auto ctx = ::testing::Message() << "cheques " << c.cheques << " cartao " << c.cartao;
        EXPECT_EQ(r.dias[0].pagar, Currency::deInteiro(100)) << ctx;
        EXPECT_EQ(r.dias[0].chequesReceber, Currency::deInteiro(c.cheques ? 30 : 0)) << ctx;
        EXPECT_EQ(r.dias[2].pagar, Currency::deInteiro(20)) << ctx;
        EXPECT_EQ(r.dias[0].saldo, Currency::deDouble(c.d1)) << ctx;
        EXPECT_EQ(r.dias[1].saldo, Currency::deDouble(c.d2)) << ctx;
        EXPECT_EQ(r.dias[2].saldo, Currency::deDouble(c.d3)) << ctx;
        EXPECT_EQ(r.dias[3].receber + r.dias[3].pagar + r.dias[4].chequesPagar, Currency()) << ctx;
        EXPECT_EQ(r.dias[29].saldo, r.dias[2].saldo) << ctx;
        EXPECT_EQ(r.dias[30].saldo, Currency::deDouble(c.d31)) << ctx;
    }
    EXPECT_FALSE(mesAnoDoTexto(QStringLiteral("13/2025")));
    EXPECT_FALSE(mesAnoDoTexto(QStringLiteral("3/2025")));
    EXPECT_EQ(mesAnoDoTexto(QStringLiteral("03/2025")), std::make_pair(3, 2025));
}

// The screen from its menu item: the grid is built, a negative balance is red, a change of month
// resets it, an incomplete month is refused, and the print carries all 31 days of every column.
TEST_F(ResumoMensalTeste, TelaEImpressao)
{
    auto* t = abre<TFrmConsultaFinanceiro>("miConPagamentos", 530);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Resumo Financeiro Mensal"));
    EXPECT_TRUE(t->CheckBox1->isChecked());
    t->MskMes_Ano->setText(QStringLiteral("03/2025"));
    zv::teste::clica(t->BitBtn2);
    EXPECT_EQ(t->celula(0, 5), QStringLiteral("Saldo"));
    EXPECT_EQ(t->celula(1, 0), QStringLiteral("01/03/2025"));
    EXPECT_EQ(t->celula(1, 1), QStringLiteral("100,00"));
    EXPECT_EQ(t->celula(1, 4), QStringLiteral("30,00"));
    EXPECT_EQ(t->celula(1, 5), QStringLiteral("-70,00"));
    EXPECT_EQ(t->StringGrid1->item(1, 5)->foreground().color(), QColor(Qt::red));
    EXPECT_NE(t->StringGrid1->item(1, 1)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(t->celula(2, 5), QStringLiteral("-20,00"));
    EXPECT_EQ(t->celula(31, 2), QStringLiteral("10,00"));
    zv::teste::foto(t, QStringLiteral("financeiro-mensal.png"));

    auto paginas = zv::teste::previa([&] { zv::teste::clica(t->BitBtn1); }, QStringLiteral("financeiro-mensal-rel.png"));
    ASSERT_TRUE(paginas);
    const QStringList periodo = paginas->textosDe(QStringLiteral("QRMemo1"));
    ASSERT_EQ(periodo.size(), 32);
    EXPECT_EQ(periodo.first(), QStringLiteral("Período"));
    EXPECT_EQ(periodo.last(), QStringLiteral("31/03/2025"));
    EXPECT_EQ(paginas->textosDe(QStringLiteral("QRMemo6")).last(), QStringLiteral("-30,00"));
    EXPECT_TRUE(paginas->textos().contains(QStringLiteral("Vorn - v 1.2 -> Provisão de pagamentos e recebimentos")));

    t->MskMes_Ano->setText(QStringLiteral("02/2024"));
    EXPECT_EQ(t->celula(1, 1), QStringLiteral("0,00"));
    EXPECT_EQ(t->celula(31, 0), QStringLiteral("31/02/2024"));
    t->MskMes_Ano->setText(QStringLiteral("3/202"));
    zv::teste::clica(t->BitBtn2);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Selecione um periodo corretamente! MÊS e ANO")));
    EXPECT_EQ(t->celula(1, 1), QStringLiteral("0,00"));
    fecha(QStringLiteral("miConPagamentos"));
    EXPECT_TRUE(item(QStringLiteral("miConPagamentos"))->isEnabled());
}

// Every heading and every amount of the grid reads whole in its column: "(D) Cheq a Receber" was
// cut to "(D) Cheq a ...", and a month of payables in the tens of millions runs the balance into
// the thousands of millions.
TEST_F(ResumoMensalTeste, GradeMostraTitulosEValoresInteiros)
{
    for (int dia = 1; dia <= 31; ++dia)
        conta({.ds = qPrintable(QStringLiteral("G%1").arg(dia)), .kind = "C", .receber = false, .vencimento = marco(dia), .valor = 98765432.19});
    auto* t = abre<TFrmConsultaFinanceiro>("miConPagamentos", 530);
    ASSERT_NE(t, nullptr);
    t->MskMes_Ano->setText(QStringLiteral("03/2025"));
    zv::teste::clica(t->BitBtn2);
    ASSERT_TRUE(t->celula(31, 5).startsWith(QStringLiteral("-3.061."))) << t->celula(31, 5).toStdString();
    // The text's own width and the cell's margins on both sides.
    const int margens = 2 * (t->StringGrid1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t->StringGrid1) + 1);
    QStringList cortados;
    for (int linha = 0; linha < t->StringGrid1->rowCount(); ++linha)
        for (int c = 0; c < t->StringGrid1->columnCount(); ++c)
            if (const QTableWidgetItem* it = t->StringGrid1->item(linha, c))
                if (QFontMetrics(it->font()).horizontalAdvance(it->text()) + margens > t->StringGrid1->columnWidth(c))
                    cortados << it->text();
    EXPECT_EQ(cortados, QStringList());
}

} // namespace
