/*
 * Drives the order reformulation screen as a clerk would, by clicks, typed text and queued
 * answers, and checks both what it shows and what reached the database. The fixture writes order
 * 000005 and replaces the screen's text prompt with a queue, so an answer has to be queued before
 * the action that asks for it. A typical test opens the form, lists and opens the order, presses
 * the alter button, types removals and saves. The prompt and the print preview are static hooks
 * that outlive a form, so they are put back afterwards.
 */
#include "TesteReformulaPedido.h"
#include "frame/shell/RegistroTelas.h"
#include "platform/report/Modelo.h"
#include "platform/report/Pintor.h"
#include "receivables/RegistroReceber.h"
#include "receivables/reformulacao/Reformula_Pedido.h"
#include "sales/relatorios/RelPedidos.h"

#include <QComboBox>
#include <QDir>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <deque>

using namespace zv::teste;

namespace {

class TelaReformula : public TesteReformulaPedido {
protected:
    void SetUp() override
    {
        TesteReformulaPedido::SetUp();
        // The permission row is a reference into the login state, so these marks take effect
        // directly. They are set before abre creates the form.
        auto& linha = EstadoLogin().Permissoes[0];
        linha[0] = u("83");
        for (int i = 1; i <= 6; ++i)
            linha[i] = u("X");
        insere(u("TP_COBRANCA"), {{"cdCobranca", 1}, {"dsDescricao", u("Carteira")}});
        pedido(u("000005"), 10, {{1, 2, 10.0}, {2, 1, 5.0}}, 3);
        m_pede = TFrmReform_Pedido::pedeTexto();
        // An empty queue answers nullopt, the same as no text given. The lambda holds this
        // fixture's address, which is why TearDown has to put the saved function back.
        TFrmReform_Pedido::pedeTexto() = [this](QWidget*, const QString&, const QString&) -> std::optional<QString> {
            if (respostas.empty())
                return std::nullopt;
            QString r = respostas.front();
            respostas.pop_front();
            return r;
        };
    }
    void TearDown() override
    {
        // The form goes first, while the hook and the database still exist, and pending events are
        // run before either is taken away. A test that opened no form deletes a null pointer,
        // which does nothing.
        delete t;
        processa();
        TFrmReform_Pedido::pedeTexto() = m_pede;
        TesteReformulaPedido::TearDown();
    }
    void abre()
    {
        t = new TFrmReform_Pedido;
        t->mostra();
        processa();
    }
    // The customer chosen by name, as the user does in the list page's combo.
    void escolheCliente(const QString& nome)
    {
        // The match ignores case. Setting the index from code does not emit activated, which Qt
        // keeps for the user's own choice, so the signal is sent by hand.
        const int i = t->CmbConsulta->findText(nome, Qt::MatchFixedString);
        ASSERT_GE(i, 0);
        t->CmbConsulta->setCurrentIndex(i);
        Q_EMIT t->CmbConsulta->activated(i);
        processa();
    }
    void abrePedido()
    {
        // The order is dated 10/03/2026, so a period starting on 1 March takes it in. The row
        // count is checked before the double click, which needs a row to open.
        t->DtInicial->setDate(QDate(2026, 3, 1));
        escolheCliente(u("Ana Cliente"));
        ASSERT_EQ(t->ADOQryConsulta->rowCount(), 1);
        abreLinha();
        ASSERT_EQ(t->PgCtrolMdCadastro->currentWidget(), t->TBSheetMdCadastroDados);
    }
    // A double click on the order list's first row.
    void abreLinha()
    {
        const QModelIndex i = t->ADOQryConsulta->index(0, 2);
        t->DBGrid1->setCurrentIndex(i);
        Q_EMIT t->DBGrid1->doubleClicked(i);
        processa();
    }
    void remove(int linha, const char* quantidade)
    {
        // The answer is queued first because the prompt is called while the double click is being
        // handled. Lines count from 0, so 0 is Produto A and 1 is the second product.
        respostas.push_back(u(quantidade));
        t->StringGrid1->setCurrentCell(linha, 0);
        Q_EMIT t->StringGrid1->cellDoubleClicked(linha, 0);
        processa();
    }

    TFrmReform_Pedido* t = nullptr;
    std::deque<QString> respostas;
    TFrmReform_Pedido::PedeTexto m_pede;
};

TEST_F(TelaReformula, ReducingOneOfAThroughTheScreenSavesAndListsAgain)
{
    abre();
    EXPECT_EQ(t->windowTitle(), u("Exclusão de itens vendidos - Não poderá reformular pedido que já tenha quitação parcial ou total"));
    abrePedido();
    EXPECT_EQ(t->Edit1->text(), u("25,00"));
    EXPECT_EQ(t->Edit5->text(), u("ANA CLIENTE"));
    EXPECT_EQ(t->Edit4->text(), u("Vendedor Um"));
    EXPECT_TRUE(t->Label2->text().contains(u("Pedido n° 000005  de  10/03/2026")));
    EXPECT_EQ(t->DBGrid2->rowCount(), 2);

    // Outside editing a removal is refused before any quantity is asked.
    t->StringGrid1->setCurrentCell(0, 0);
    Q_EMIT t->StringGrid1->cellDoubleClicked(0, 0);
    processa();
    EXPECT_EQ(mensagens().ultimo(), u("Você deve primeiro, clicar no botão alterar!"));
    clica(t->BtnMdAlterar);
    ASSERT_TRUE(t->BtnMdSalvar->isEnabled());
    // 3 is more than the 2 sold and is refused on typing. The order stays in editing, so the next
    // try with 1 is accepted and the totals become 25,00 − 10,00 = 15,00.
    remove(0, "3");
    EXPECT_EQ(mensagens().ultimo(), u("Quantidade maior que a permitida!"));
    remove(0, "1");
    EXPECT_EQ(t->StringGrid1->item(0, 6)->text(), u("1,00")); // the configured two quantity decimals
    EXPECT_EQ(t->Edit2->text(), u("15,00"));
    EXPECT_EQ(t->Edit3->text(), u("10,00"));
    foto(t, u("FrmReform_Pedido.png"));

    clica(t->BtnMdSalvar);
    EXPECT_EQ(mensagens().ultimo(), u("Alteração dos itens Ok!"));
    EXPECT_EQ(valoresParcelas(u("000005"), 10), (QStringList{u("5,00"), u("5,00"), u("5,00")}));
    EXPECT_EQ(dinheiroDe(u("SELECT vlValor FROM Caixa WHERE dsLancamento = '000005' AND dsExtenso = 'Vend Prazo'")),
              u("15,00"));
    // A completed save leads back to the list page and ends the editing, so the save button is off
    // until the alter button is pressed again.
    EXPECT_EQ(t->PgCtrolMdCadastro->currentWidget(), t->TBSheetMdCadastroConsulta);
    EXPECT_FALSE(t->BtnMdSalvar->isEnabled());
}

// An order whose instalments were typed unequal (20,00 + 2,50 + 2,50): the removed 10,00 lowers each
// in proportion to its value, none goes below zero and they still add up to the order.
TEST_F(TelaReformula, RemovedValueSharedInProportionToUnequalInstalments)
{
    zv::db::executa(db(), u("UPDATE Parcela SET vlValor = 20 WHERE dsDocumento = '000005-1/3'"));
    zv::db::executa(db(), u("UPDATE Parcela SET vlValor = 2.5 WHERE dsDocumento IN ('000005-2/3', '000005-3/3')"));
    abre();
    abrePedido();
    clica(t->BtnMdAlterar);
    remove(0, "1");
    clica(t->BtnMdSalvar);
    EXPECT_EQ(mensagens().ultimo(), u("Alteração dos itens Ok!"));
    // 20,00 gives 10,00 × 20 / 25 = 8,00 and each 2,50 gives 1,00, which leaves 12,00 + 1,50 +
    // 1,50 = 15,00.
    EXPECT_EQ(valoresParcelas(u("000005"), 10), (QStringList{u("12,00"), u("1,50"), u("1,50")}));
}

TEST_F(TelaReformula, HalfOfAWholeUnitIsRefusedAtSave)
{
    abre();
    abrePedido();
    clica(t->BtnMdAlterar);
    // Half a unit lies within the 2 sold, so the typing check lets it through; whether the product
    // may be split is decided at the save.
    remove(0, "0,5");
    clica(t->BtnMdSalvar);
    EXPECT_EQ(mensagens().ultimo(),
              u("Incompatibilidade na quantidade digitada no produto Produto A.\nEste item não pode ser vendido fracionado!"));
    EXPECT_DOUBLE_EQ(um(u("SELECT nrQtd FROM IteLcto WHERE dsLancamento = '000005' AND cdProduto = 1")).toDouble(), 2.0);
}

TEST_F(TelaReformula, NewCustomerConfirmedMovesTheOrderBeforeTheItems)
{
    abre();
    abrePedido();
    clica(t->BtnMdAlterar);
    // The code box is filled by hand because choosing the name from code sends no activated
    // signal.
    t->EdtCdCliente->setText(u("11"));
    t->CmbCliente->setCurrentIndex(t->CmbCliente->findText(u("Bruno Cliente"), Qt::MatchFixedString));
    remove(1, "1");
    // The answer to the confirmation is queued before the click that raises it. The customer is
    // changed first and the items are then saved under customer 11, where the remaining line is
    // found.
    mensagens().responde({true});
    clica(t->BtnMdSalvar);
    EXPECT_TRUE(mensagens().contem(u("Alteração do cliente Ok!")));
    EXPECT_EQ(mensagens().ultimo(), u("Alteração dos itens Ok!"));
    // Line B's 5,00 is taken off: the instalments add up to 20,00 under the new customer.
    EXPECT_EQ(valoresParcelas(u("000005"), 11), (QStringList{u("6,66"), u("6,66"), u("6,68")}));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM IteLcto WHERE dsLancamento = '000005' AND cdPessoa = 11")), 1);
    EXPECT_EQ(t->edtConsulta->text(), u("11"));
}

TEST_F(TelaReformula, NewSalesmanWithoutRemovalChangesOnlyTheSalesman)
{
    abre();
    abrePedido();
    clica(t->BtnMdAlterar);
    t->EdtcdVendedor->setText(u("41"));
    t->CmbVendedor->setCurrentIndex(t->CmbVendedor->findText(u("Vendedor Dois")));
    mensagens().responde({true});
    clica(t->BtnMdSalvar);
    EXPECT_TRUE(mensagens().contem(u("Alteração do vendedor Ok!")));
    // With no quantity to remove, the item part ends in this notice after the salesman was already
    // saved. The single log row below therefore belongs to the salesman change.
    EXPECT_EQ(mensagens().ultimo(),
              u("Este pedido está com as quantidades iguais ao original, com isso, não será alterado as mesmas!"));
    EXPECT_EQ(um(u("SELECT cdComissao FROM Lancto WHERE dsLancamento = '000005'")).toInt(), 41);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM LogEventos WHERE cdOpcao = '10' AND dsLancamento = '000005'")), 1);
    EXPECT_EQ(valoresParcelas(u("000005"), 10), (QStringList{u("8,33"), u("8,33"), u("8,34")}));
}

TEST_F(TelaReformula, FindByTypedNumberAndPrintTheReformulatedOrder)
{
    abre();
    // Read as 000042, an order that does not exist; 0.0.5 below is read as 000005 and brings up
    // customer 10 with the order.
    respostas.push_back(u("4-2"));
    clica(t->BtnLocalizar);
    EXPECT_EQ(mensagens().ultimo(), u("Lançamento não encontrado ou o pedido já foi transformado em nota."));
    respostas.push_back(u("0.0.5"));
    clica(t->BtnLocalizar);
    ASSERT_EQ(t->ADOQryConsulta->rowCount(), 1);
    EXPECT_EQ(t->edtConsulta->text(), u("10"));
    EXPECT_EQ(t->DBGrid2->rowCount(), 2);
    foto(t, u("FrmReform_Pedido_lista.png"));

    QStringList textos, faturado;
    const auto anterior = TFrmReform_Pedido::visualizacao();
    // Takes the place of the preview window: the pages are built and their texts kept for the
    // checks below. It captures local variables by reference, so the former hook is restored
    // before they go out of scope.
    TFrmReform_Pedido::visualizacao() = [&](zv::vendas::TfrmRelPedidos& rel, QWidget*) {
        const auto paginas = rel.monta();
        textos = paginas->textos();
        faturado = paginas->textosDe(u("QrlCartao"));
        if (qEnvironmentVariableIsSet("ZV_FOTOS"))
            zv::rel::imagemPagina(*paginas, 0).save(QDir(pastaFotos()).filePath(u("RelPedidoReformulado.png")));
    };
    abreLinha();
    clica(t->BtnMdImprimir);
    TFrmReform_Pedido::visualizacao() = anterior;
    EXPECT_TRUE(textos.contains(u("Reformulação")));
    EXPECT_TRUE(textos.contains(u("Produto A")));
    EXPECT_TRUE(textos.contains(u("Cobrança: Carteira")));
    EXPECT_TRUE(textos.contains(u("000005-3/3")));
    // The instalment block is captioned as billed, not as a card payment, beside the order's
    // billed value (its three instalments, 25,00).
    EXPECT_TRUE(textos.contains(u("Faturado R$: ")));
    EXPECT_FALSE(textos.contains(u("Cartão     R$:")));
    EXPECT_EQ(faturado, QStringList{u("25,00")});
}

TEST_F(TelaReformula, OpensFromTheMenuItem)
{
    // The entries are emptied first, so the form found under DePedidos1 can come from
    // registraTelas alone. They are emptied again at the end to leave nothing for later tests.
    for (const char* item : {"MiReceber", "DePedidos1", "DoFinanceiro1", "miConsParReformuladas"})
        registraTela(u(item), {});
    zv::receber::registraTelas();
    QWidget* tela = CriaTela(u("DePedidos1"), nullptr);
    ASSERT_NE(tela, nullptr);
    EXPECT_NE(qobject_cast<TFrmReform_Pedido*>(tela), nullptr);
    delete tela;
    for (const char* item : {"MiReceber", "DePedidos1", "DoFinanceiro1", "miConsParReformuladas"})
        registraTela(u(item), {});
    zv::receber::retiraGanchos();
}

} // namespace

// A name typed over the new customer chosen (no customer of the list) forgets him: the order stays
// with its customer instead of moving to the one chosen before.
TEST_F(TelaReformula, NomeDigitadoSobreONovoClienteNaoMudaOPedido)
{
    abre();
    abrePedido();
    clica(t->BtnMdAlterar);
    const int i = t->CmbCliente->findText(u("Bruno Cliente"), Qt::MatchFixedString);
    ASSERT_GE(i, 0);
    t->CmbCliente->setCurrentIndex(i);
    Q_EMIT t->CmbCliente->activated(i);
    ASSERT_EQ(t->EdtCdCliente->text(), u("11"));
    t->CmbCliente->setFocus();
    // With the old name selected, typing replaces it instead of adding to it.
    t->CmbCliente->lineEdit()->selectAll();
    digita(t->CmbCliente, u("Xavier"));
    EXPECT_EQ(t->EdtCdCliente->text(), QString());
    remove(1, "1");
    mensagens().limpa();
    // A yes is waiting on purpose: if the screen still asked about the customer, the order would
    // move and the checks below would fail.
    mensagens().responde({true});
    clica(t->BtnMdSalvar);
    EXPECT_FALSE(mensagens().contem(u("Alteração do cliente Ok!")));
    EXPECT_EQ(mensagens().ultimo(), u("Alteração dos itens Ok!"));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM IteLcto WHERE dsLancamento = '000005' AND cdPessoa = 10")), 1);
}

// A name typed over the customer of the list page, chosen from the list or found by "Localizar", as
// the clerk types it and leaves the box: another customer's name lists and prints his orders; a
// name of nobody lists nothing (no order to open or print) where the code of the one before stayed
// behind the typed text and listed and printed his orders.
TEST_F(TelaReformula, NomeDigitadoSobreOClienteDaConsulta)
{
    pedido(u("000006"), 11, {{1, 1, 7.0}}, 1);
    abre();
    t->DtInicial->setDate(QDate(2026, 3, 1));
    QStringList textos;
    const auto anterior = TFrmReform_Pedido::visualizacao();
    TFrmReform_Pedido::visualizacao() = [&](zv::vendas::TfrmRelPedidos& rel, QWidget*) { textos = rel.monta()->textos(); };
    struct Caso {
        bool localiza; // the customer found by the order's number, else chosen from the list
        const char* digitado;
        const char* pedido; // the order listed and printed; none: nothing listed
    };
    // The second case differs from the first in letter case alone and has to find the same
    // customer. The last two begin with the customer chosen in different ways, and a name of
    // nobody must clear both.
    for (const Caso& c : {Caso{false, "Bruno Cliente", "000006"}, Caso{false, "bruno cliente", "000006"},
                          Caso{false, "Ninguem", nullptr}, Caso{true, "Ninguem", nullptr}}) {
        SCOPED_TRACE(std::string(c.digitado) + (c.localiza ? " (Localizar)" : ""));
        if (c.localiza) {
            respostas.push_back(u("5"));
            clica(t->BtnLocalizar);
        } else {
            escolheCliente(u("Ana Cliente"));
        }
        ASSERT_EQ(t->ADOQryConsulta->rowCount(), 1);
        ASSERT_EQ(t->edtConsulta->text(), u("10"));
        digitaSobre(t->CmbConsulta, u(c.digitado));
        // Clicking another field takes the focus from the combo, which is how the clerk leaves the
        // box.
        clicaComMouse(t->DtInicial);
        // Emptied so that a page printed in an earlier case is not taken for this one's; when
        // nothing is printed the hook does not run and the list stays empty.
        textos.clear();
        if (!c.pedido) {
            EXPECT_EQ(t->ADOQryConsulta->rowCount(), 0);
            EXPECT_EQ(t->edtConsulta->text(), QString());
            clica(t->BtnMdImprimir);
            EXPECT_TRUE(textos.isEmpty());
            continue;
        }
        ASSERT_EQ(t->ADOQryConsulta->rowCount(), 1);
        EXPECT_EQ(t->edtConsulta->text(), u("11"));
        abreLinha();
        clica(t->BtnMdImprimir);
        EXPECT_TRUE(textos.contains(u("Bruno Cliente"))) << textos.join(u("|")).toStdString();
        EXPECT_FALSE(textos.contains(u("Ana Cliente")));
        // The number is looked for in the joined text because it can be part of a longer one, such
        // as an instalment's document number.
        EXPECT_TRUE(textos.join(u("|")).contains(u(c.pedido)));
        // Back to the list page, where the next case chooses its customer.
        t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroConsulta);
        processa();
    }
    TFrmReform_Pedido::visualizacao() = anterior;
}

// A salesman change the save committed is the order's salesman from then on: "Vendedor Atual"
// names him and the next save does not ask to change him again.
TEST_F(TelaReformula, VendedorTrocadoPassaASerOAtual)
{
    abre();
    abrePedido();
    clica(t->BtnMdAlterar);
    t->EdtcdVendedor->setText(u("41"));
    t->CmbVendedor->setCurrentIndex(t->CmbVendedor->findText(u("Vendedor Dois")));
    mensagens().responde({true});
    clica(t->BtnMdSalvar);
    ASSERT_TRUE(mensagens().contem(u("Alteração do vendedor Ok!")));
    EXPECT_EQ(t->Edit4->text(), u("Vendedor Dois"));
    mensagens().limpa();
    // No answer is queued this time, since the save should have no salesman question to ask. The
    // log count stays at 1, so the change was not written twice.
    clica(t->BtnMdSalvar);
    EXPECT_FALSE(mensagens().contem(u("Você mudou o vendedor deseja alterá-lo assim mesmo?")));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM LogEventos WHERE cdOpcao = '10' AND dsLancamento = '000005'")), 1);
}
