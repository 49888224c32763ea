// The company's financial position: what each figure counts, and the screen's groups, typed
// investments and print.
#include "reports/finance/posicao/PosicaoEmpresa.h"
#include "reports/finance/telas/ResumoFinanceiro.h"
#include "PreviaRelatorio.h"
#include "TesteFinanceiro.h"

#include "platform/db/Relogio.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

using namespace zv::relfinanceiro;
using zv::Currency;

namespace {

class PosicaoEmpresaTeste : public TesteFinanceiro {
protected:
    void SetUp() override
    {
        TesteFinanceiro::SetUp();
        hoje = zv::db::Relogio::agoraServidor(db()).date();
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (1, 'CLIENTE', 'C', 'S')"));
        conta({.ds = "R1", .vencimento = hoje.addDays(5), .valor = 200, .amortizado = 50});
        conta({.ds = "R2", .vencimento = hoje.addDays(-2), .valor = 60});
        conta({.ds = "R3", .vencimento = hoje, .valor = 7});
        conta({.ds = "RP", .vencimento = hoje.addDays(-1), .valor = 500, .amortizado = 100, .pagamento = hoje});
        conta({.ds = "RY", .kind = "Y", .vencimento = hoje, .valor = 500});
        conta({.ds = "RQ", .kind = "Q", .vencimento = hoje, .valor = 500});
        conta({.ds = "RF", .vencimento = hoje.addDays(40), .valor = 500});
        conta({.ds = "P1", .kind = "C", .receber = false, .vencimento = hoje.addDays(-3), .valor = 80});
        cheque(1, "D", hoje, 40);
        cheque(2, "C", hoje.addDays(3), 90);
        cheque(3, "C", hoje.addDays(30), 500);
        cheque(4, "C", hoje, 500, "B");
        sql(QStringLiteral("INSERT INTO MovCaixa (dtData, vlValor, dsFlag, dsTipo) VALUES (:D, 100, 'Dinheiro', 'C'), "
                           "(:D, 30, 'Dinheiro', 'D'), (:D, 50, 'Cheque', 'C'), (:F, 900, 'Dinheiro', 'C')"),
            {{"D", hoje}, {"F", hoje.addDays(30)}});
        sql(QStringLiteral("INSERT INTO MovConta (cdlancto, nrConta, dtdata, dstipo, vlValor) VALUES (1, '1', :D, 'C', 1000), "
                           "(2, '2', :D, 'D', 250)"),
            {{"D", hoje.addYears(-1)}});
        sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (1, 'GERAL')"));
        sql(QStringLiteral("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo) VALUES (1, 'GERAL')"));
        sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, nrQtdReal, vlCompra, vlPreco, dsAtivo, cdGrupo, cdSubGrupo) "
                           "VALUES (1, 'ARROZ', 2, 10, 15, 'S', 1, 1), (2, 'FEIJAO', -3, 10, 15, 'S', 1, 1)"));
    }
    QDate hoje;
};

// Each figure over the period from ten days ago to ten days ahead: a partly paid installment
// counts its balance, one with a payment date, kinds Y and Q and those outside the period nothing;
// due up to today is overdue; products below zero add nothing.
TEST_F(PosicaoEmpresaTeste, Figuras)
{
    const QDate de = hoje.addDays(-10), ate = hoje.addDays(10);
    const struct { const char* nome; Currency obtido; double esperado; } casos[] = {
        {"receber", contasEmAberto(db(), de, ate, true, false), 150 + 60 + 7},
        {"receber vencidas", contasEmAberto(db(), de, ate, true, true), 60 + 7},
        {"pagar", contasEmAberto(db(), de, ate, false, false), 80},
        {"pagar vencidas", contasEmAberto(db(), de, ate, false, true), 80},
        {"cheques emitidos", chequesACompensar(db(), de, ate, false), 40},
        {"cheques recebidos", chequesACompensar(db(), de, ate, true), 90},
        {"caixa dinheiro", saldoCaixa(db(), de, ate, QStringLiteral("Dinheiro")), 70},
        {"caixa cheque", saldoCaixa(db(), de, ate, QStringLiteral("Cheque")), 50},
        {"banco", saldoBancario(db()), 750},
        {"estoque compra", valorEstoque(db(), false), 20},
        {"estoque venda", valorEstoque(db(), true), 30},
    };
    for (const auto& c : casos)
        EXPECT_EQ(c.obtido, Currency::deDouble(c.esperado)) << c.nome;
}

// The investments typed as a person types them (keys, Tab, then Imprimir): the largest amount is
// shown, added and printed whole; a malformed one is refused naming its box, keeps the focus, the
// total stays and nothing is printed with it.
TEST_F(PosicaoEmpresaTeste, InvestimentoDigitadoInteiroOuRecusado)
{
    auto* t = abre<TFrmResumo>("MiResumo", 250);
    ASSERT_NE(t, nullptr);
    t->window()->show(); // shown and active: the focus moves as for a user
    zv::teste::clica(t->CheckBox3);
    ASSERT_EQ(t->Edit11->text(), QStringLiteral("750,00"));
    const QString recusa = QStringLiteral("\"250,,00\" não é um valor válido no campo \"Investimentos / Aplicações\".");
    const struct {
        const char* digitado;
        const char* mostrado; // none: refused
        const char* total;
    } casos[] = {{"999999999,99", "999.999.999,99", "1.000.000.749,99"},
                 {"1.234,5", "1.234,50", "1.984,50"},
                 {"250,,00", nullptr, "1.984,50"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        QApplication::setActiveWindow(t->window()); // a print or a wait window of the case before took it
        t->Edit12->setFocus(Qt::TabFocusReason);
        t->Edit12->selectAll();
        mensagens().limpa();
        zv::teste::digita(t->Edit12, QString::fromLatin1(c.digitado));
        zv::teste::tecla(t->Edit12, Qt::Key_Tab);
        EXPECT_EQ(t->Edit17->text(), QString::fromLatin1(c.total));
        auto paginas = zv::teste::previa([&] { zv::teste::clica(t->SpdImprimir); }, QString());
        if (c.mostrado) {
            EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().ultimo().toStdString();
            EXPECT_EQ(t->Edit12->text(), QString::fromLatin1(c.mostrado));
            ASSERT_TRUE(paginas);
            EXPECT_EQ(paginas->textosDe(QStringLiteral("QRLblEdit12")), QStringList{QString::fromLatin1(c.mostrado)});
            EXPECT_EQ(paginas->textosDe(QStringLiteral("QRLblEdit17")), QStringList{QString::fromLatin1(c.total)});
            continue;
        }
        EXPECT_TRUE(mensagens().textos().value(0).startsWith(recusa)) << mensagens().textos().value(0).toStdString();
        EXPECT_EQ(QApplication::focusWidget(), t->Edit12);
        EXPECT_FALSE(paginas);
        EXPECT_TRUE(mensagens().ultimo().contains(recusa)) << mensagens().ultimo().toStdString();
    }
}

// The screen from its menu item: a group computes when ticked and clears when unticked (the bank
// group with its typed investments), an empty group says so, and the print shows the computed
// figures and "0,00" for the others.
TEST_F(PosicaoEmpresaTeste, TelaEImpressao)
{
    auto* t = abre<TFrmResumo>("MiResumo", 250);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->dtpInicio->date().day(), 1);
    zv::teste::clica(t->CheckBox4);
    EXPECT_EQ(t->Edit13->text(), QStringLiteral("20,00"));
    EXPECT_EQ(t->Edit14->text(), QStringLiteral("30,00"));
    EXPECT_EQ(t->Edit21->text(), QStringLiteral("10,00"));

    zv::teste::clica(t->CheckBox3);
    EXPECT_EQ(t->Edit11->text(), QStringLiteral("750,00"));
    t->Edit12->setText(QStringLiteral("1500"));
    t->saiDoBanco(t->Edit12);
    EXPECT_EQ(t->Edit12->text(), QStringLiteral("1.500,00"));
    EXPECT_EQ(t->Edit17->text(), QStringLiteral("2.250,00"));
    zv::teste::foto(t, QStringLiteral("financeiro-resumo.png"));

    auto paginas = zv::teste::previa([&] { zv::teste::clica(t->SpdImprimir); }, QStringLiteral("financeiro-resumo-rel.png"));
    ASSERT_TRUE(paginas);
    const struct { const char* rotulo; const char* texto; } impressos[] = {
        {"QRLblEdit13", "20,00"}, {"QRLblEdit21", "10,00"}, {"QRLblEdit12", "1.500,00"},
        {"QRLblEdit17", "2.250,00"}, {"QRLblEdit1", "0,00"}, {"QRLblEdit20", "0,00"}};
    for (const auto& i : impressos)
        EXPECT_EQ(paginas->textosDe(QString::fromLatin1(i.rotulo)), QStringList{QString::fromLatin1(i.texto)}) << i.rotulo;

    zv::teste::clica(t->CheckBox3);
    EXPECT_EQ(t->Edit12->text(), QStringLiteral("0,00"));
    EXPECT_EQ(t->Edit17->text(), QStringLiteral("0,00"));

    sql(QStringLiteral("DELETE FROM Cheque"));
    zv::teste::clica(t->CheckBox1);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Nenhum cheque encontrado!")));
    EXPECT_EQ(t->Edit15->text(), QStringLiteral("0,00"));
}

} // namespace
