/*
 * Drives the cash screen through its own widgets on a test database and checks both what the user
 * sees and which rows get written. The fixture seeds two people, pins the station clock and swaps
 * the slip output and the reason prompt for in-memory ones, so slips land in a list and the reason
 * is answered without a dialog. One test goes through a withdrawal, the daily closing and the
 * balance page in that order, and the later figures depend on what the earlier steps stored. The
 * other walks a long cash book to its end. Both tests seed rows and grant rights before opening
 * the screen.
 */
#include "TesteCadastroMenu.h"
#include "NomeadosTeste.h"
#include "TelasCaixa.h"
#include "TextoTeste.h"
#include "cash/caixa/FrmCaixa.h"
#include "cash/cofre/OperacoesCofre.h"
#include "cash/cofre/PaginaFechamento.h"
#include "cash/cofre/PaginasSuprimento.h"
#include "frame/forms/GrupoOpcoes.h"
#include "platform/core/Currency.h"
#include "platform/db/Relogio.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

using namespace zv::teste;
using namespace zv::caixa;

namespace {

// Keeps a plain pointer to the fixture's list and does not own it, so the list must outlive this
// object.
struct SlipsGravados : TSaidasCofre {
    QStringList* slips;
    explicit SlipsGravados(QStringList* s) : slips(s) {}
    void imprimeBalcao(const QString& texto) override { *slips << texto; }
    // A report leaves just a marker in the same list, so a count of one entry plus a check of its
    // text proves that a slip came out and no report did.
    void visualizaMotivo(const PedidoSuprimento&, QWidget*) override { *slips << u("relatorio"); }
};

class TelaCofre : public TesteCadastroMenu {
protected:
    void SetUp() override
    {
        TesteCadastroMenu::SetUp();
        registraTelasCaixa();
        // Pins the station clock to the day used in the seeded rows, so they count as today's
        // whatever day the tests run.
        zv::db::Relogio::fixaEstacao(QDateTime(hoje, QTime(10, 0)));
        // Each person needs two rows under the same cdPessoa, one in Pessoa and one in
        // Funcionario. Number 1 is the logged-in user set below and 21 is the operator chosen on
        // the pages.
        for (auto [cd, nome] : {std::pair{1, "ANA GERENTE"}, std::pair{21, "OPERADOR A"}}) {
            insere(db(), u("Pessoa"), {{u("cdPessoa"), cd}, {u("nmPessoa"), u(nome)}, {u("Ser"), u("U")}, {u("dsAtivo"), u("S")}});
            insere(db(), u("Funcionario"), {{u("cdPessoa"), cd}, {u("nmFuncionario"), u(nome)}});
        }
        EstadoLogin().cdUsuario = u("1");
        TSaidasCofre::troca(std::make_unique<SlipsGravados>(&slips));
        // pedeMotivo() hands out a shared function by reference. The previous one is saved here
        // and put back in TearDown, otherwise the fixed answer would stay in place for later tests
        // in the same process.
        m_pede = TPaginaSuprimento::pedeMotivo();
        TPaginaSuprimento::pedeMotivo() = [](QWidget*, const QString&, const QString&) { return std::optional<QString>(u("Excesso")); };
        zv::teste::poeCentrosDaLoja(db());
    }
    void TearDown() override
    {
        // The shared hooks are released before the base class tears down, and the slip recorder is
        // replaced while the list it points to still exists.
        TPaginaSuprimento::pedeMotivo() = m_pede;
        TSaidasCofre::troca(nullptr);
        registraTela(u("MiCaixa"), {});
        TesteCadastroMenu::TearDown();
    }
    // Setting a text by code does not make a field lose focus, so the event is sent directly. That
    // runs the field's leave handling without depending on which window really has the focus.
    static void sai(QWidget* campo)
    {
        QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(campo, &e);
    }
    const QDate hoje{2026, 3, 16};
    QStringList slips;
    TPaginaSuprimento::PedeMotivo m_pede;
};

// Operator A sold 400,00 in cash; the back office withdraws 200,00 through the screen and prints
// the slip; the daily closing shows the shortage of 5,00 when 195,00 is handed in, and carries the
// day for "<Todos>".
TEST_F(TelaCofre, SangriaEFechamentoPelaTela)
{
    // The operator's cash sale, a credit of 400,00. The closing page later shows this figure as
    // the expected amount.
    insere(db(), u("Caixa"), {{u("dsLancamento"), u("000100")}, {u("cdPessoa"), 21}, {u("dsStatus"), u("E")}, {u("cdPessoa_1"), 21},
                              {u("dtData"), hoje}, {u("vlValor"), zv::Currency::deTexto(u("400")).paraVariant()},
                              {u("dsDeb_Cred"), u("C")}, {u("dsExtenso"), u("Dinheiro")}, {u("dsCaixa"), u("Venda de Produtos")},
                              {u("dsFlag"), u("F")}, {u("cdTurno"), 1}});
    permite(833, u("V"));
    permite(834, u("VN"));
    permite(836, u("V"));
    EstadoLogin().LiberaCaixaOperadores = u("S");
    auto* t = abreItem<TFrmCaixa>("MiCaixa", 32, u("V"));
    ASSERT_TRUE(t);
    // Shown as the user sees it: the main window with the screen's window filling it.
    p->show();
    if (QWidget* janela = t->parentWidget())
        janela->setGeometry(0, 0, 1240, 740);
    processa();

    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
    auto* sup = acha<TPaginaSuprimento>(t, u("PaginaSuprimento"));
    EXPECT_FALSE(sup->Edit3->isEnabled());
    botao(t, "BtnMdNovo")->click();
    processa();
    ASSERT_TRUE(sup->Edit3->isEnabled());
    // The amount box starts at "0,00" and takes an amount typed key by key, shown "#,##0.00".
    EXPECT_EQ(sup->Edit3->text(), u("0,00"));
    // Option 1 is the withdrawal, as the "Sangria" text stored by the save confirms further down.
    sup->RgOpcoes->setItemIndex(1);
    sup->CbxCaixa->setCurrentIndex(sup->CbxCaixa->findText(u("OPERADOR A")));
    sup->Edit3->setFocus();
    // Selecting the text first makes the typed digits replace "0,00" instead of being inserted
    // into it.
    sup->Edit3->selectAll();
    digita(sup->Edit3, u("1500"));
    sai(sup->Edit3);
    EXPECT_EQ(sup->Edit3->text(), u("1.500,00"));
    sup->Edit3->setText(u("200"));
    foto(p, u("caixa_suprimento.png"));
    // The answer is queued before the click because the question is asked while the click is being
    // handled.
    mensagens().responde({zv::Mensagens::Botao::Sim});
    botao(t, "BtnMdSalvar")->click();
    processa();
    // One save leaves a row in Lancto, a debit in the operator's Caixa and an entry in MovCaixa,
    // besides the logged event.
    EXPECT_EQ(um(u("SELECT COUNT(*) FROM Lancto")).toInt(), 1);
    EXPECT_EQ(um(u("SELECT dsCaixa FROM Caixa WHERE dsDeb_Cred = 'D'")).toString(), u("Sangria"));
    EXPECT_EQ(um(u("SELECT dsHistorico FROM MovCaixa")).toString(), u("Sangria Zivavideze"));
    EXPECT_EQ(eventos(), QStringList{u("Sangria Zivavideze R$ 200,00||8|1")});
    // Stops the test here if the slip is missing, since the next line indexes the list.
    ASSERT_EQ(slips.size(), 1);
    EXPECT_TRUE(slips[0].contains(u("OPERADOR A")));
    // The save ends with the page reset and locked.
    EXPECT_FALSE(sup->Edit3->isEnabled());
    EXPECT_EQ(sup->RgOpcoes->ItemIndex(), -1);
    EXPECT_TRUE(botao(t, "BtnMdNovo")->isEnabled());

    pagina(t->PgCtrolMdCadastro, t->TbsImprota);
    auto* f = acha<TPaginaFechamento>(t, u("PaginaFechamento"));
    EXPECT_FALSE(f->Button2->isEnabled());
    f->ComboBox1->setCurrentIndex(f->ComboBox1->findText(u("OPERADOR A")));
    f->Button1->click();
    EXPECT_EQ(f->LblLED->text(), u("400,00"));
    EXPECT_EQ(f->LblLRD->text(), u("-200,00"));
    // The 400,00 sold less the 200,00 withdrawn leaves 200,00 due, so handing in 195,00 is 5,00
    // short.
    f->Edit16->setText(u("195"));
    sai(f->Edit16);
    EXPECT_EQ(f->LblDinheiro->text(), u("FALTA DE"));
    EXPECT_EQ(f->Label63->text(), u("5,00"));
    foto(p, u("caixa_fechamento.png"));
    EXPECT_FALSE(f->Button2->isEnabled());

    f->ComboBox1->setCurrentIndex(f->ComboBox1->findText(u("<Todos>")));
    f->Button1->click();
    ASSERT_TRUE(f->Button2->isEnabled());
    f->Button2->click();
    EXPECT_EQ(mensagens().ultimo(), u("Lançamento confirmado com sucesso!"));
    EXPECT_EQ(um(u("SELECT dsTipo FROM MovCaixa WHERE dsHistorico = 'Saldo Transp.. de Caixa'")).toString(), u("C"));

    pagina(t->PgCtrolMdCadastro, t->TbsCaixa);
    EXPECT_EQ(acha<QLineEdit>(t, u("EdtSaldoCaixa"))->text(), u("400,00"));
    foto(p, u("caixa_saldos.png"));
}

// A book of 300 rows in the period: the last button reaches its last row, the next one stops there.
TEST_F(TelaCofre, UltimoDoLivroDoCofreEALinhaReal)
{
    // Each row is worth 1,00, so the balance of 300,00 at the end also proves that the whole
    // period was added up. The number in the text identifies the row the cursor reaches.
    for (int i = 1; i <= 300; ++i)
        insere(db(), u("MovCaixa"), {{u("cdPessoa"), 1}, {u("dtData"), hoje}, {u("dsHistorico"), u("ENTRADA %1").arg(i)},
                                     {u("vlValor"), zv::Currency::deTexto(u("1")).paraVariant()}, {u("dsFlag"), u("Dinheiro")},
                                     {u("dsTipo"), u("C")}});
    permite(833, u("V"));
    EstadoLogin().LiberaCaixaOperadores = u("S");
    auto* t = abreItem<TFrmCaixa>("MiCaixa", 32, u("V"));
    ASSERT_TRUE(t);
    pagina(t->PgCtrolMdCadastro, t->TbsCaixa);
    auto* grade = acha<QTableView>(t, u("DBGrid2"));
    botao(t, "BtnMdUltimo")->click();
    botao(t, "BtnMdProximo")->click();
    // Rows count from zero, so 299 is the 300th. "Next" after "last" must leave the cursor there.
    EXPECT_EQ(grade->currentIndex().row(), 299);
    EXPECT_EQ(grade->currentIndex().siblingAtColumn(2).data().toString(), u("ENTRADA 300"));
    EXPECT_EQ(acha<QLineEdit>(t, u("EdtSaldoCaixa"))->text(), u("300,00"));
}

} // namespace
