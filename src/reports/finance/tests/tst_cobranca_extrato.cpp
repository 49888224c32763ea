// The installment statement: the customer's open installments by the chosen row, their lines and
// pre-sale numbers, the total of the checked lines kept as numbers (screen and letter), and the
// total starting again with every reload.
#include "reports/finance/cobranca/ExtratoParcelas.h"
#include "reports/finance/cobranca/FrmExtratoParcelas.h"
#include "PreviaRelatorio.h"
#include "TesteCobranca.h"

#include <QButtonGroup>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace zv::relfinanceiro;
using zv::Currency;

namespace {

class ExtratoParcelasTeste : public TesteCobranca {
protected:
    void SetUp() override
    {
        TesteCobranca::SetUp();
        devedor({1, "ANA"});
        devedor({2, "ANA"});
        devedor({5, "JOSE", "F", "RECIFE", 0, "U"});
        parcela({"L1", 1, "E", "1234567890.12", 3, {}, false, {}, "1234567890.12"});
        parcela({"L2", 1, "X", "0.10", 5, {}, false, {}, "0.10"});
        parcela({"L3", 1, "X", "9", 50});
        parcela({"L4", 1, "Y", "9", 4});
        parcela({"L5", 2, "E", "40", 2, {}, false, {}, "40"});
        // L2 came from pre-sale 123.
        sql(QStringLiteral("INSERT INTO Orcamento (nrOrcamento, dsLancamento_1) VALUES (123, 'L2')"));
    }
};

// The lines of one customer: within the window, by due date or by document, a pre-sale's number
// in six digits, amounts never cut in the text.
TEST_F(ExtratoParcelasTeste, LinhasDoCliente)
{
    const auto ls = parcelasExtrato(db(), 1, hoje, hoje.addDays(30), false);
    ASSERT_EQ(ls.size(), 2);
    EXPECT_EQ(ls[0].prevenda, QStringLiteral("L1"));
    EXPECT_EQ(ls[1].prevenda, QStringLiteral("000123"));
    EXPECT_EQ(ls[0].saldo, Currency::deTexto(QStringLiteral("1234567890,12")));
    EXPECT_EQ(textoLinhaExtrato(ls[1]),
              QStringLiteral("     000123 -           L2/1 - %1 -         0,10 -         0,10 -         0,10")
                  .arg(hoje.addDays(5).toString(QStringLiteral("dd/MM/yyyy"))));
    EXPECT_TRUE(textoLinhaExtrato(ls[0]).contains(QStringLiteral("1234567890,12")));
    const auto doOutro = parcelasExtrato(db(), 2, hoje, hoje.addDays(30), false);
    ASSERT_EQ(doOutro.size(), 1);
    EXPECT_EQ(doOutro[0].documento, QStringLiteral("L5/1"));
    const struct { const char* valor; const char* texto; } numeros[] = {{"1234,5", "1234,5"}, {"1234", "1234"}, {"150,25", "150,25"}, {"0", "0"}};
    for (const auto& n : numeros)
        EXPECT_EQ(numeroGeral(Currency::deTexto(QString::fromLatin1(n.valor))), QString::fromLatin1(n.texto)) << n.valor;
}

// The screen: the second "ANA" lists only hers; the first one's two lines, all checked, total
// 1234567890,22 on the screen and on the letter; a reload leaves every line unchecked and the total
// at zero; nothing checked prints nothing.
TEST_F(ExtratoParcelasTeste, TelaTotalEImpressao)
{
    auto* t = abre<TFrmExtrato>("MiExtratoParc", 414);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->CbxNome->count(), 2);
    EXPECT_EQ(t->EdtTotal->text(), QStringLiteral("0,00"));

    t->CbxNome->setCurrentIndex(1);
    EXPECT_EQ(t->EdtcdCliente->text(), QStringLiteral("2"));
    ASSERT_EQ(t->CheckListBox1->count(), 2);
    EXPECT_TRUE(t->CheckListBox1->item(1)->text().contains(QStringLiteral("L5/1")));

    t->CbxNome->setCurrentIndex(0);
    ASSERT_EQ(t->CheckListBox1->count(), 3);
    EXPECT_EQ(t->CheckListBox1->item(0)->text(), QStringLiteral("   << Marca/Desm. Todos >>"));
    zv::teste::clica(t->BtnMdImprimir);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Não existem parcelas a serem impressas!"));

    t->CheckListBox1->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(t->CheckListBox1->item(2)->checkState(), Qt::Checked);
    EXPECT_EQ(t->EdtTotal->text(), QStringLiteral("1.234.567.890,22"));
    zv::teste::foto(t, QStringLiteral("financeiro-extrato-marcado.png"));
    t->CbxAssinante->setCurrentIndex(0);
    const auto paginas = zv::teste::previa([&] { zv::teste::clica(t->BtnMdImprimir); }, QStringLiteral("financeiro-extrato-rel.png"));
    ASSERT_TRUE(paginas);
    EXPECT_EQ(paginas->textosDe(QStringLiteral("QRLblTotal")), QStringList{QStringLiteral("1234567890,22")});
    EXPECT_EQ(paginas->textosDe(QStringLiteral("QRMemoSaldo")), (QStringList{QStringLiteral("1.234.567.890,12"), QStringLiteral("0,10")}));
    EXPECT_EQ(paginas->textosDe(QStringLiteral("QRMemoPrevenda")), (QStringList{QStringLiteral("L1"), QStringLiteral("000123")}));
    EXPECT_EQ(paginas->textosDe(QStringLiteral("QRLblAssinante")), QStringList{QStringLiteral("JOSE")});
    EXPECT_EQ(paginas->textosDe(QStringLiteral("QRLblLinha1")), QStringList{QStringLiteral("Estamos enviando ao Sr. (a) ANA,")});

    t->CheckListBox1->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(t->EdtTotal->text(), QStringLiteral("0,10"));
    t->RGOrdena->button(1)->click();
    ASSERT_EQ(t->CheckListBox1->count(), 3);
    for (int i = 0; i < t->CheckListBox1->count(); ++i)
        EXPECT_EQ(t->CheckListBox1->item(i)->checkState(), Qt::Unchecked) << i;
    EXPECT_EQ(t->EdtTotal->text(), QStringLiteral("0,00"));

    // A name typed that is no customer empties the list and the signer.
    t->CbxNome->setEditText(QStringLiteral("NINGUEM"));
    EXPECT_EQ(t->CheckListBox1->count(), 0);
    EXPECT_EQ(t->CbxAssinante->currentIndex(), -1);
}

// Balances of more than two decimals: the screen's total and the letter's "Total Deb." are the sum
// of the balances as each line shows and prints them (3 × 10,33 = 30,99), never the four-decimal sum.
TEST_F(ExtratoParcelasTeste, TotalSomaOsSaldosComoAparecem)
{
    for (const char* ds : {"M1", "M2", "M3"})
        parcela({ds, 2, "E", "10", 2, {}, false, {}, "10"});
    sql(QStringLiteral("UPDATE Parcela SET vlAcrescimo = 0.3333 WHERE dsLancamento IN ('M1', 'M2', 'M3')"));
    auto* t = abre<TFrmExtrato>("MiExtratoParc", 414);
    ASSERT_NE(t, nullptr);
    t->CbxNome->setCurrentIndex(1);
    ASSERT_EQ(t->CheckListBox1->count(), 5);
    for (int i = 1; i < 5; ++i)
        if (!t->CheckListBox1->item(i)->text().contains(QStringLiteral("L5/1")))
            t->CheckListBox1->item(i)->setCheckState(Qt::Checked);
    EXPECT_EQ(t->EdtTotal->text(), QStringLiteral("30,99"));
    t->CbxAssinante->setCurrentIndex(0);
    const auto paginas = zv::teste::previa([&] { zv::teste::clica(t->BtnMdImprimir); }, QString());
    ASSERT_TRUE(paginas);
    EXPECT_EQ(paginas->textosDe(QStringLiteral("QRMemoSaldo")), (QStringList{"10,33", "10,33", "10,33"}));
    EXPECT_EQ(paginas->textosDe(QStringLiteral("QRLblTotal")), QStringList{QStringLiteral("30,99")});
}

} // namespace

// A name typed over the chosen customer, as the clerk types it and leaves the box for the print: a
// customer's name (in any case) lists and prints his own lines under his name; a name of nobody
// lists nothing and prints nothing; a customer's name typed and printed at once by the button's key
// (the box never left) prints nothing, where ANA's lines stayed listed and the letter sent them to
// the name typed.
TEST_F(ExtratoParcelasTeste, NomeDigitadoSobreOClienteEscolhido)
{
    devedor({3, "BRUNO"});
    parcela({"L6", 3, "E", "7", 2, {}, false, {}, "7"});
    auto* t = abre<TFrmExtrato>("MiExtratoParc", 414);
    ASSERT_NE(t, nullptr);
    struct Caso {
        const char* digitado;
        const char* saldo; // BRUNO's line printed; none: nothing listed nor printed
        bool sai = true;   // the box is left with a click; else the print's key clicks the button
    };
    for (const Caso& c : {Caso{"BRUNO", "7,00"}, Caso{"bruno", "7,00"}, Caso{"NINGUEM", nullptr}, Caso{"BRUNO", nullptr, false}}) {
        SCOPED_TRACE(c.digitado);
        // Typed into the active window, so that leaving the box is seen.
        t->window()->show();
        t->window()->activateWindow();
        zv::teste::processa();
        t->CbxNome->setCurrentIndex(t->CbxNome->findText(QStringLiteral("ANA")));
        ASSERT_EQ(t->EdtcdCliente->text(), QStringLiteral("1"));
        ASSERT_EQ(t->CheckListBox1->count(), 3);
        t->CheckListBox1->item(0)->setCheckState(Qt::Checked);
        zv::teste::digitaSobre(t->CbxNome, QString::fromUtf8(c.digitado));
        // The suggestions the box drops down are closed (Esc) before the user clicks elsewhere.
        if (t->CbxNome->completer()->popup()->isVisible())
            zv::teste::tecla(t->CbxNome->completer()->popup(), Qt::Key_Escape);
        if (c.sai)
            zv::teste::clicaComMouse(t->dtFinal);
        if (c.saldo) {
            EXPECT_EQ(t->EdtcdCliente->text(), QStringLiteral("3"));
            ASSERT_EQ(t->CheckListBox1->count(), 2);
            t->CheckListBox1->item(0)->setCheckState(Qt::Checked);
        } else {
            EXPECT_EQ(t->EdtcdCliente->text(), QString());
            EXPECT_EQ(t->CheckListBox1->count(), 0);
        }
        t->CbxAssinante->setCurrentIndex(0);
        mensagens().limpa();
        const auto paginas = zv::teste::previa(
            [&] {
                if (c.sai)
                    zv::teste::clicaComMouse(t->BtnMdImprimir);
                else
                    zv::teste::clica(t->BtnMdImprimir);
            },
            {});
        if (!c.saldo) {
            EXPECT_FALSE(paginas);
            EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Não existem parcelas a serem impressas!"));
            continue;
        }
        ASSERT_TRUE(paginas);
        EXPECT_EQ(paginas->textosDe(QStringLiteral("QRLblLinha1")), QStringList{QStringLiteral("Estamos enviando ao Sr. (a) BRUNO,")});
        EXPECT_EQ(paginas->textosDe(QStringLiteral("QRMemoSaldo")), QStringList{QString::fromUtf8(c.saldo)});
    }
}
