// The collection letter: which installments a debtor owes, their total in figures and words in
// place of "@valor", the stored letter text, and the screen that picks the debtor by its row.
#include "reports/finance/cobranca/CartaCobranca.h"
#include "reports/finance/cobranca/DevedoresCarta.h"
#include "PreviaRelatorio.h"
#include "TesteCobranca.h"
#include "Tela.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"

#include "frame/util/FuncoesNumero.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>

using namespace zv::relfinanceiro;
using zv::Currency;

namespace {

class CartaTeste : public TesteCobranca {
protected:
    void SetUp() override
    {
        TesteCobranca::SetUp();
        // Two customers of one name; the first owes three sale installments, beside a card sale,
        // a customer credit, a paid one and one due after the window.
        devedor({1, "ANA"});
        devedor({2, "ANA", "J"});
        parcela({"L1", 1, "E", "1000"});
        parcela({"L2", 1, "F", "200"});
        parcela({"L3", 1, "X", "34.5"});
        parcela({"L4", 1, "X", "50", -5, 7});
        parcela({"L5", 1, "Y", "60"});
        parcela({"L6", 1, "E", "70", -5, {}, true});
        parcela({"L7", 1, "E", "80", 40});
        parcela({"L8", 2, "E", "77"});
    }
    QStringList documentos(const QList<ParcelaCarta>& ps)
    {
        QStringList r;
        for (const ParcelaCarta& p : ps)
            r << p.documento;
        return r;
    }
};

// Each debtor, by code, lists only his own unpaid sale installments of the window and their sum;
// two customers of one name are two entries of the debtor list.
TEST_F(CartaTeste, ParcelasDoDevedorPeloCodigo)
{
    const struct { int cd; QStringList docs; const char* total; } casos[] = {
        {1, {QStringLiteral("L1/1"), QStringLiteral("L2/1"), QStringLiteral("L3/1")}, "1234,50"},
        {2, {QStringLiteral("L8/1")}, "77,00"},
    };
    for (const auto& c : casos) {
        const auto ps = parcelasCarta(db(), c.cd, hoje.addDays(-30), hoje);
        EXPECT_EQ(documentos(ps), c.docs) << c.cd;
        EXPECT_EQ(totalCarta(ps), Currency::deTexto(QString::fromLatin1(c.total))) << c.cd;
    }
    const auto devedores = devedoresCarta(db());
    ASSERT_EQ(devedores.size(), 2);
    EXPECT_EQ(devedores[0].cdPessoa, 1);
    EXPECT_EQ(devedores[1].cdPessoa, 2);
    EXPECT_EQ(devedores[1].razao, QStringLiteral("ANA LTDA"));
}

// The total is the sum of the open amounts as the grid shows them: three of 10,3333 show 10,33
// each and total 30,99, on the screen and in the letter's figures.
TEST_F(CartaTeste, TotalSomaOsValoresComoAparecem)
{
    devedor({3, "BRUNO"});
    for (const char* ds : {"M1", "M2", "M3"})
        parcela({ds, 3, "E", "10.3333"});
    auto* t = abre<TfrmCarta>("MiCarta", 829);
    ASSERT_NE(t, nullptr);
    t->CbxDevedor->setCurrentIndex(t->CbxDevedor->findText(QStringLiteral("BRUNO")));
    ASSERT_EQ(t->modeloParcelas->rowCount(), 3);
    EXPECT_EQ(t->modeloParcelas->item(0, 3)->text(), QStringLiteral("R$ 10,33"));
    EXPECT_EQ(t->LblTotal->text(), QStringLiteral("Total-----> 30,99"));
    EXPECT_TRUE(substituiValor(QStringLiteral("@valor"), t->total()).startsWith(QStringLiteral("R$ 30,99 (")));
}

// "@valor" in any case, twice in a line or not at all; the words only for figures up to 12
// characters.
TEST_F(CartaTeste, ValorNoLugarDaMarca)
{
    const Currency total = Currency::deTexto(QStringLiteral("1234,5"));
    const QString valor = QStringLiteral("R$ 1.234,50 (") + ValorPorExtenso(QStringLiteral("     1234,50")) + QLatin1Char(')');
    EXPECT_EQ(valorCarta(total), valor);
    const struct { const char* linha; QString esperado; } casos[] = {
        {"dívida de @valor, sujeito", QStringLiteral("dívida de ") + valor + QStringLiteral(", sujeito")},
        {"@VALOR e @Valor", valor + QStringLiteral(" e ") + valor},
        {"sem marca", QStringLiteral("sem marca")},
    };
    for (const auto& c : casos)
        EXPECT_EQ(substituiValor(QString::fromUtf8(c.linha), total), c.esperado) << c.linha;
    EXPECT_EQ(valorCarta(Currency::deTexto(QStringLiteral("1000000000"))), QStringLiteral("R$ 1.000.000.000,00 ()"));
    EXPECT_TRUE(valorCarta(Currency()).startsWith(QStringLiteral("R$ 0,00 (")));
}

// A text with quotes is stored and read back as it was; blanks only read as the default text.
TEST_F(CartaTeste, TextoDaCartaGuardado)
{
    EXPECT_EQ(textoCarta(db()), textoCartaPadrao());
    const QString texto = QStringLiteral("Prezado(a) 'cliente',\nsua dívida é de @valor; D'Ávila\n");
    gravaTextoCarta(db(), leTextoCarta(db()), texto);
    EXPECT_EQ(textoCarta(db()), texto);
    gravaTextoCarta(db(), leTextoCarta(db()), QStringLiteral("   \n "));
    EXPECT_EQ(textoCarta(db()), textoCartaPadrao());
}

// The screen: the second "ANA" lists only hers; the first gets her three installments and the
// letter prints the editor's text, unsaved, with the total in place of both marks. Editing: cancel
// puts the text back, save stores it.
TEST_F(CartaTeste, TelaPeloRegistroEscolhido)
{
    auto* t = abre<TfrmCarta>("MiCarta", 829);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->CbxDevedor->count(), 2);
    EXPECT_EQ(t->CbxDevedor->currentIndex(), -1);
    zv::teste::clica(t->BtnMdImprimir);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Escolha um cliente"));

    t->CbxDevedor->setCurrentIndex(1);
    EXPECT_EQ(t->cbCodigo->text(), QStringLiteral("2"));
    ASSERT_EQ(t->modeloParcelas->rowCount(), 1);
    EXPECT_EQ(t->modeloParcelas->item(0, 0)->text(), QStringLiteral("L8"));
    EXPECT_EQ(t->LblTotal->text(), QStringLiteral("Total-----> 77,00"));
    EXPECT_EQ(t->LblRazao->text(), QStringLiteral("Razão ........:ANA LTDA"));

    t->CbxDevedor->setCurrentIndex(0);
    EXPECT_EQ(t->cbCodigo->text(), QStringLiteral("1"));
    EXPECT_EQ(t->modeloParcelas->rowCount(), 3);
    EXPECT_EQ(t->lbListados->text(), QStringLiteral("Listados-> 3"));
    EXPECT_EQ(t->LblTotal->text(), QStringLiteral("Total-----> 1.234,50"));
    EXPECT_EQ(t->modeloParcelas->item(2, 3)->text(), QStringLiteral("R$ 34,50"));
    zv::teste::foto(t, QStringLiteral("financeiro-carta-devedor.png"));

    zv::teste::clica(t->BitBtn1);
    EXPECT_FALSE(t->RichEdit1->isReadOnly());
    t->RichEdit1->setPlainText(QStringLiteral("Devemos @VALOR e @valor."));
    const auto paginas = zv::teste::previa([&] { zv::teste::clica(t->BtnMdImprimir); }, QStringLiteral("financeiro-carta-rel.png"));
    ASSERT_TRUE(paginas);
    const QString valor = valorCarta(Currency::deTexto(QStringLiteral("1234,5")));
    EXPECT_EQ(paginas->textosDe(QStringLiteral("QRRichText2")), QStringList{QStringLiteral("Devemos ") + valor + QStringLiteral(" e ") + valor + QLatin1Char('.')});
    EXPECT_EQ(paginas->textosDe(QStringLiteral("QrlCPF")), QStringList{QStringLiteral("111.222.333-44")});

    zv::teste::clica(t->BitBtn3);
    EXPECT_EQ(t->RichEdit1->toPlainText(), textoCartaPadrao());
    EXPECT_TRUE(t->RichEdit1->isReadOnly());
    EXPECT_TRUE(t->BitBtn1->isEnabled());
    EXPECT_FALSE(t->btnSalvar->isEnabled());

    // A save the database refuses puts the text back and says so.
    zv::teste::clica(t->BitBtn1);
    t->RichEdit1->setPlainText(QStringLiteral("com um nulo ") + QChar(0));
    mensagens().responde({true});
    zv::teste::clica(t->btnSalvar);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Não foi possível salvar os dados: "));
    EXPECT_EQ(t->RichEdit1->toPlainText(), textoCartaPadrao());
    EXPECT_TRUE(t->RichEdit1->isReadOnly());

    zv::teste::clica(t->BitBtn1);
    t->RichEdit1->setPlainText(QStringLiteral("Sr. 'X', pague @valor."));
    mensagens().responde({false});
    zv::teste::clica(t->btnSalvar);
    EXPECT_FALSE(t->RichEdit1->isReadOnly());
    EXPECT_EQ(textoCarta(db()), textoCartaPadrao());
    mensagens().responde({true});
    zv::teste::clica(t->btnSalvar);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Deseja realmente salvar esta mensagem?"));
    EXPECT_TRUE(t->RichEdit1->isReadOnly());
    EXPECT_EQ(textoCarta(db()), QStringLiteral("Sr. 'X', pague @valor."));
}

// A window moved to where the debtor owes nothing lists nothing and the total shown is gone with
// the lines (it kept the window before's 1.234,50 while the letter printed R$ 0,00).
TEST_F(CartaTeste, JanelaSemParcelasNaoMostraTotalAnterior)
{
    auto* t = abre<TfrmCarta>("MiCarta", 829);
    ASSERT_NE(t, nullptr);
    t->CbxDevedor->setCurrentIndex(0);
    ASSERT_EQ(t->LblTotal->text(), QStringLiteral("Total-----> 1.234,50"));
    t->dtInicial->setDate(hoje.addDays(-90));
    t->dtFinal->setDate(hoje.addDays(-60));
    EXPECT_EQ(t->modeloParcelas->rowCount(), 0);
    EXPECT_EQ(t->lbListados->text(), QStringLiteral("Listados-> 0"));
    EXPECT_EQ(t->LblTotal->text(), QStringLiteral("Total: "));
    EXPECT_EQ(t->total(), Currency());
}

// Another station saves its letter text between this one's load and its save: this one's text is
// refused and the other's stays stored; the letter typed here stays in the editor, still being
// edited, so the user may compare it, copy it or save it on purpose; Cancelar shows the stored one.
TEST_F(CartaTeste, TextoSalvoEmOutraEstacaoNaoESobrescrito)
{
    auto* t = abre<TfrmCarta>("MiCarta", 829);
    ASSERT_NE(t, nullptr);
    t->PageControl1->setCurrentWidget(t->tbMensagem);
    zv::teste::processa();
    zv::teste::clica(t->BitBtn1);
    t->RichEdit1->setFocus();
    t->RichEdit1->selectAll();
    zv::teste::digita(t->RichEdit1, QStringLiteral("Pague @valor."));
    zv::db::executa(outraEstacao(), QStringLiteral("UPDATE Configuracao SET memoCartaCobranca = 'Quite @valor hoje.'"));
    mensagens().responde({true});
    zv::teste::clica(t->btnSalvar);
    EXPECT_EQ(mensagens().ultimo(), zv::db::mensagemCopiaAlterada(QStringLiteral("o texto da carta de cobrança")));
    EXPECT_EQ(zv::db::escalar(db(), QStringLiteral("SELECT memoCartaCobranca FROM Configuracao")).toString(),
              QStringLiteral("Quite @valor hoje."));
    EXPECT_EQ(t->RichEdit1->toPlainText(), QStringLiteral("Pague @valor."));
    EXPECT_FALSE(t->RichEdit1->isReadOnly());
    EXPECT_TRUE(t->btnSalvar->isEnabled());
    zv::teste::foto(t, QStringLiteral("carta-recusada.png"));
    // Saved again, knowing of the other's text: this one is stored.
    mensagens().responde({true});
    zv::teste::clica(t->btnSalvar);
    EXPECT_EQ(zv::db::escalar(db(), QStringLiteral("SELECT memoCartaCobranca FROM Configuracao")).toString(),
              QStringLiteral("Pague @valor."));
    EXPECT_TRUE(t->RichEdit1->isReadOnly());
    // Refused again, then Cancelar: the text another station stored is shown.
    zv::teste::clica(t->BitBtn1);
    zv::teste::digita(t->RichEdit1, QStringLiteral(" Obrigado."));
    zv::db::executa(outraEstacao(), QStringLiteral("UPDATE Configuracao SET memoCartaCobranca = 'Quite @valor hoje.'"));
    mensagens().responde({true});
    zv::teste::clica(t->btnSalvar);
    EXPECT_FALSE(t->RichEdit1->isReadOnly());
    zv::teste::clica(t->BitBtn3);
    EXPECT_EQ(t->RichEdit1->toPlainText(), QStringLiteral("Quite @valor hoje."));
    EXPECT_TRUE(t->RichEdit1->isReadOnly());
}

} // namespace
