/*
 * Exercises the payables screen from its buttons: deleting a document, changing its creditor,
 * settling one creditor's instalments and settling by date. Each test seeds documents, opens the
 * screen, brings one up and then compares the messages shown and the rows left in the tables.
 * Messages are cleared and the replies set before a click, because a question is answered while
 * the click is still being handled. Modal dialogs are driven by a zero timer queued before the
 * click, which fires inside the dialog's own event loop. The shared batch settlement is reached
 * through a registered handler that each test removes again.
 */
#include "NomeadosTeste.h"
#include "TesteTelaPagar.h"
#include "payables/pagar/ExclusaoPagar.h"
#include "receivables/altera/AlteraCredorDevedor.h"
#include "receivables/baixa/ReceberParcial.h"
#include "payables/baixadata/Baixa_Data.h"
#include "payables/baixadata/PagarData.h"
#include "platform/db/Relogio.h"
#include "receivables/receber/AcoesReceber.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

using namespace zv::teste;
using namespace zv::pagar;

namespace {

class AcoesPagarTela : public TesteTelaPagar {
protected:
    // The operator of the settlements below.
    void SetUp() override
    {
        // Person 7 is written through db(), so the base fixture is set up first.
        TesteTelaPagar::SetUp();
        zv::teste::poePessoas(db(), {7});
    }
    // Counts a document's rows in one table. The table name is spliced into the text because SQL
    // cannot bind an identifier, while the document number is bound as :l. A pessoa of 0 leaves
    // the creditor out of the filter; 21 adds " AND cdPessoa = 21", which is how the creditor
    // tests tell old rows from moved ones.
    int conta(const char* tabela, const char* lancamento, int pessoa = 0)
    {
        QString s = u("SELECT COUNT(*) FROM %1 WHERE dsLancamento = :l").arg(u(tabela));
        if (pessoa)
            s += u(" AND cdPessoa = %1").arg(pessoa);
        // The class name is required: this two-argument form hides the inherited conta, so an
        // unqualified call would not find it.
        return TesteDadosPagar::conta(s, {{"l", u(lancamento)}});
    }
    // Matches the whole event text, so a count of 1 proves both the wording and that the event was
    // logged once.
    int eventos(const QString& texto)
    {
        return TesteDadosPagar::conta(u("SELECT COUNT(*) FROM LogEventos WHERE dsEvento = :t AND cdOpcao = '4'"), {{"t", texto}});
    }
};

// A partly amortised instalment blocks the deletion; a typed document goes whole, instalments too.
TEST_F(AcoesPagarTela, ExclusaoRecusaAmortizadaEApagaDigitado)
{
    // The first instalment is untouched and the second has 20,00 of 50,00 paid; that single part
    // payment is enough to refuse the whole document.
    documento(u("4711"), 20, {{"50,00", "0", QDate(2024, 3, 31)}, {"50,00", "20,00", QDate(2024, 4, 30)}});
    documento(u("4713"), 20, {{"40,00", "0", QDate(2024, 3, 31)}, {"60,00", "0", QDate(2024, 4, 30)}});
    // A cash row under the same number lets the loop below show that the deletion reaches Caixa as
    // well as Lancto and Parcela.
    insere(u("Caixa"), {{"dsLancamento", u("4713")}, {"cdPessoa", 20}, {"dsStatus", u("A")}, {"dsCaixa", u("Outros")}});
    abre();
    mostraDocumento(u("4711"));
    ASSERT_EQ(t->EdtLancamento->text(), u("4711"));
    mensagens().limpa();
    clica(w<QPushButton>("BtnMdExcluir"));
    processa();
    // The complete list is compared, so a confirmation question asked before the refusal would
    // fail the test too.
    EXPECT_EQ(mensagens().textos(), QStringList{mensagemParcelaPaga()});
    EXPECT_EQ(conta("Lancto", "4711"), 1);
    EXPECT_EQ(conta("Parcela", "4711"), 2);

    mostraDocumento(u("4713"));
    ASSERT_EQ(t->EdtLancamento->text(), u("4713"));
    mensagens().limpa();
    mensagens().responde({true});
    clica(w<QPushButton>("BtnMdExcluir"));
    processa();
    // An assertion rather than an expectation, since the next lines index the first record.
    ASSERT_GE(mensagens().registros().size(), 2u);
    EXPECT_EQ(mensagens().registros()[0].texto, u("Confirma a exclusão deste lançamento e suas parcelas?"));
    // No is the default button, so pressing Enter by reflex deletes nothing.
    EXPECT_EQ(mensagens().registros()[0].padrao, zv::Mensagens::Botao::Nao);
    EXPECT_TRUE(mensagens().contem(u("Lançamento excluído com sucesso!")));
    for (const char* tabela : {"Lancto", "Parcela", "Caixa"})
        EXPECT_EQ(conta(tabela, "4713"), 0) << tabela;
    EXPECT_EQ(eventos(u("Exclusão de contas a pagar. Cod: 20")), 1);
    // The list no longer has it, and the data page shows a listed document.
    EXPECT_FALSE(listados(u("Lançamento")).contains(u("4713")));
}

// A document of the goods receipt loses only its instalments, and only when asked.
TEST_F(AcoesPagarTela, ExclusaoComItensSoAsParcelas)
{
    documento(u("4714"), 20, {{"40,00", "0", QDate(2024, 3, 31)}});
    // This item row is what sets 4714 apart from the typed document of the previous test, and it
    // turns the question into one about the instalments alone.
    insere(u("IteLcto"), {{"dsLancamento", u("4714")}, {"cdPessoa", 20}, {"dsStatus", u("A")}, {"cdIteLcto", u("1")}});
    abre();
    mostraDocumento(u("4714"));
    mensagens().limpa();
    // The same document is refused first and accepted afterwards, so the second half also shows
    // that answering no left it able to be deleted.
    mensagens().responde({false});
    clica(w<QPushButton>("BtnMdExcluir"));
    processa();
    EXPECT_TRUE(mensagens().ultimo().endsWith(u("Deseja excluir APENAS as parcelas agora?")));
    EXPECT_EQ(conta("Parcela", "4714"), 1);
    mensagens().responde({true});
    clica(w<QPushButton>("BtnMdExcluir"));
    processa();
    EXPECT_TRUE(mensagens().contem(u("Parcelas excluídas com sucesso!")));
    EXPECT_EQ(conta("Lancto", "4714"), 1);
    EXPECT_EQ(conta("Parcela", "4714"), 0);
    EXPECT_EQ(eventos(u("Exclusão de parcelas contas a pagar. Cod: 20")), 1);
}

// The creditor change moves the document; the next save finds it under the new creditor.
TEST_F(AcoesPagarTela, TrocaDeCredorEDepoisSalva)
{
    documento(u("4715"), 20, {{"40,00", "0", QDate(2024, 3, 31)}, {"60,00", "0", QDate(2024, 4, 30)}});
    abre();
    mostraDocumento(u("4715"));
    clica(w<QPushButton>("BtnMdAlterar"));
    processa();
    ASSERT_EQ(t->Status, TFrmMdContas::Alterar);
    bool viu = false;
    // The click on Button1 does not return while the dialog is open, so the dialog is handled from
    // a timer queued beforehand. If another window or none is active, the lambda leaves viu false
    // and the assertion after the click reports it.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<TFrmAlteraDevedorCredor*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        viu = true;
        EXPECT_EQ(dlg->Edit2->text(), u("20"));
        EXPECT_EQ(dlg->lblTipo->text(), u("P"));
        EXPECT_EQ(dlg->Label8->text(), u("Credor | Código ATUAL"));
        EXPECT_FALSE(dlg->cbxCartao->isEnabled());
        foto(dlg, u("altera_credor_pagar.png"));
        const int i = dlg->CbxCredDev->findText(u("Fornecedor Beta | 21"));
        dlg->CbxCredDev->setCurrentIndex(i);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // signal is sent by hand to run what a real choice would run.
        Q_EMIT dlg->CbxCredDev->activated(i);
        dlg->BtnMdSalvar->click();
    });
    mensagens().limpa();
    clica(w<QPushButton>("Button1"));
    processa();
    ASSERT_TRUE(viu);
    EXPECT_TRUE(mensagens().contem(u("Alteração OK!")));
    EXPECT_EQ(t->EdtCdCredDeb->text(), u("21"));
    // The screen's own creditor codes must follow the change, not just the visible field: the save
    // below works from the open screen without loading the document again.
    EXPECT_EQ(t->vcd_Pessoa_Baixa, 21);
    EXPECT_EQ(t->vcd_Pessoa, 21);
    EXPECT_EQ(t->Status, TFrmMdContas::Alterar);
    EXPECT_EQ(conta("Parcela", "4715", 21), 2);
    mensagens().limpa();
    clica(w<QPushButton>("BtnMdSalvar"));
    processa();
    EXPECT_TRUE(mensagens().contem(u("Alteração Ok!"))) << mensagens().textos().join(u(" / ")).toStdString();
    EXPECT_EQ(conta("Lancto", "4715", 21), 1);
    EXPECT_EQ(conta("Parcela", "4715", 21), 2);
    // Together with the counts for 21 this shows that the document was moved and not copied.
    EXPECT_EQ(conta("Lancto", "4715", 20), 0);
}

// Saving the creditor change with no creditor of the list chosen (a name typed over the chosen
// one) is refused: the document keeps its creditor instead of passing to person 0 or to the one
// chosen before.
TEST_F(AcoesPagarTela, TrocaDeCredorSemCredorDaListaRecusada)
{
    documento(u("4716"), 20, {{"40,00", "0", QDate(2024, 3, 31)}});
    abre();
    mostraDocumento(u("4716"));
    clica(w<QPushButton>("BtnMdAlterar"));
    processa();
    bool viu = false;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<TFrmAlteraDevedorCredor*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        viu = true;
        const int i = dlg->CbxCredDev->findText(u("Fornecedor Beta | 21"));
        dlg->CbxCredDev->setCurrentIndex(i);
        Q_EMIT dlg->CbxCredDev->activated(i);
        // With the old text selected, the typed name replaces it instead of being added to
        // "Fornecedor Beta | 21".
        dlg->CbxCredDev->lineEdit()->selectAll();
        digita(dlg->CbxCredDev, u("Xavier"));
        dlg->BtnMdSalvar->click();
        // The refused save is followed by the exit button, because the click on Button1 returns
        // only when the dialog's loop ends.
        dlg->BtnMdSair->click();
    });
    mensagens().limpa();
    clica(w<QPushButton>("Button1"));
    processa();
    ASSERT_TRUE(viu);
    EXPECT_EQ(mensagens().textos(), QStringList{u("Selecione um credor da lista!")});
    EXPECT_EQ(conta("Parcela", "4716", 20), 1);
}

// An NF-e's creditor stays in a store that reports SPED or Sintegra: only its instalments may go,
// and not while one was partly paid.
TEST_F(AcoesPagarTela, NotaEletronicaSoExcluiParcelas)
{
    // Both notes have model 55 and differ only in the amount paid: nothing on 4716, 5,00 of 40,00
    // on 4717.
    documento(u("4716"), 20, {{"40,00", "0", QDate(2024, 3, 31)}}, {{u("dsModelo"), u("55")}});
    documento(u("4717"), 20, {{"40,00", "5,00", QDate(2024, 3, 31)}}, {{u("dsModelo"), u("55")}});
    EstadoLogin().geraSintegra = true;
    abre();
    // The order matters to the check after the loop. Messages are cleared in each pass, so with
    // 4716 last the success text found there can only be its own.
    for (const char* lancamento : {"4717", "4716"}) {
        SCOPED_TRACE(lancamento);
        mostraDocumento(u(lancamento));
        clica(w<QPushButton>("BtnMdAlterar"));
        processa();
        mensagens().limpa();
        // Yes is offered for both notes, so 4717 keeps its instalment because of the part payment
        // and not because of the reply.
        mensagens().responde({true});
        clica(w<QPushButton>("Button1"));
        processa();
        ASSERT_FALSE(mensagens().registros().empty());
        EXPECT_TRUE(mensagens().registros()[0].texto.startsWith(u("Não é permitido alterar o Destinatário")));
        EXPECT_EQ(conta("Lancto", lancamento), 1);
    }
    EXPECT_TRUE(mensagens().contem(u("Parcelas excluídas com sucesso!")));
    EXPECT_EQ(conta("Parcela", "4716"), 0);
    EXPECT_EQ(conta("Parcela", "4717"), 1);
    EstadoLogin().geraSintegra = false;
}

// "&Baixas..." opens the shared settlement dialog on the creditor's open instalments;
// "&Baixas2..." the batch settlement in the payables modes.
TEST_F(AcoesPagarTela, BaixasDoCredorEPorData)
{
    // Three open instalments are expected in the dialog: two of 4718, one of them with 10,00
    // already paid, and one of 4719. The instalment of 4720 would make four, but its status 'Y'
    // keeps it out.
    documento(u("4718"), 20, {{"40,00", "0", QDate(2024, 3, 31)}, {"60,00", "10,00", QDate(2024, 4, 30)}});
    documento(u("4719"), 20, {{"25,00", "0", QDate(2024, 5, 31)}});
    // A supplier credit is settled only with "Somente crédito dos fornecedores" ticked.
    documento(u("4720"), 20, {{"15,00", "0", QDate(2024, 5, 31)}});
    sql(u("UPDATE Lancto SET dsStatus = 'Y' WHERE dsLancamento = '4720'"));
    sql(u("UPDATE Parcela SET dsStatus = 'Y' WHERE dsLancamento = '4720'"));
    abre();
    mostraDocumento(u("4718"));
    bool viu = false;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<zv::receber::TFrmReceberParcial*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        viu = true;
        EXPECT_EQ(dlg->Label4->text(), u("Credor"));
        EXPECT_EQ(dlg->Label6->text(), u("00020"));
        EXPECT_EQ(dlg->Label5->text(), u("Fornecedor Alfa | 20"));
        EXPECT_EQ(dlg->CheckListBox1->count(), 3);
        foto(dlg, u("baixa_pagar.png"));
        dlg->reject();
    });
    mensagens().limpa();
    // Answering no to "only this document?" widens the settlement to the creditor's other
    // documents; with yes, 4719 would not be counted.
    mensagens().responde({false});
    clica(w<QPushButton>("BtnMdBaixa"));
    processa();
    ASSERT_TRUE(viu);
    EXPECT_EQ(mensagens().registros()[0].texto, u("Baixa somente neste lançamento deste devedor?"));
    EXPECT_EQ(t->Status, TFrmMdContas::Baixa);
    EXPECT_EQ(t->EdtLancamento->text(), u("4718"));

    QStringList tipos;
    // This handler stands in for the batch dialog and records only the type and title it was asked
    // for. It captures a local list by reference, so it has to be removed before the test ends.
    const auto chave = zv::receber::baixasPorData().registra([&](const zv::receber::PedidoBaixaData& p) {
        tipos << p.vTipo + u("|") + p.titulo;
        return true;
    });
    pagina(t->PgControl, t->TbsLista);
    ASSERT_TRUE(w<QPushButton>("BitBtn1")->isEnabled());
    clica(w<QPushButton>("BitBtn1"));
    processa();
    zv::receber::baixasPorData().remove(chave);
    EXPECT_EQ(tipos, QStringList{u("P|Baixa nas contas a pagar de uma determinada data")});
}

// A document whose creditor the creditor list does not offer (an employee) shows its own
// creditor, also after another creditor's document, and the settlement opens under his name.
TEST_F(AcoesPagarTela, CredorForaDaListaMostradoPeloNome)
{
    // An ordinary supplier's document is shown first, so that a name left behind in the combo
    // would be noticed when 4723 comes up.
    documento(u("4722"), 20, {{"40,00", "0", QDate(2024, 3, 31)}});
    insere(u("Pessoa"), {{"cdPessoa", 50}, {"nmPessoa", u("Funcionário Zeta")}, {"Ser", u("U")}, {"dsAtivo", u("S")}});
    insere(u("Endereco"), {{"cdPessoa", 50}, {"dsUf", u("SE")}});
    documento(u("4723"), 50, {{"30,00", "0", QDate(2024, 4, 30)}});
    abre();
    mostraDocumento(u("4722"));
    ASSERT_EQ(t->CbxCredDev->currentText(), u("Fornecedor Alfa | 20"));
    mostraDocumento(u("4723"));
    ASSERT_EQ(t->EdtLancamento->text(), u("4723"));
    EXPECT_EQ(t->EdtCdCredDeb->text(), u("50"));
    EXPECT_EQ(t->CbxCredDev->currentText(), u("Funcionário Zeta | 50"));
    QString nome;
    QTimer::singleShot(0, [&] {
        if (auto* dlg = qobject_cast<zv::receber::TFrmReceberParcial*>(QApplication::activeModalWidget())) {
            nome = dlg->Label5->text();
            dlg->reject();
        }
    });
    mensagens().responde({true});
    clica(w<QPushButton>("BtnMdBaixa"));
    processa();
    // The name stays empty if the settlement dialog never opened, so this line also proves that it
    // did.
    EXPECT_EQ(nome, u("Funcionário Zeta | 50"));
}

// What "&Baixas2..." settled leaves the list it was pressed on: the paid instalment is no longer
// listed to pay and the total shows what is still owed.
TEST_F(AcoesPagarTela, BaixaPorDataRelistaAsContas)
{
    // The due dates follow the program's own clock: one instalment falls due today and the other
    // 30 days later, which separates them for the batch settlement.
    const QDate hoje = zv::db::Relogio::dataExecucao();
    documento(u("4721"), 20, {{"40,00", "0", hoje}, {"60,00", "0", hoje.addDays(30)}});
    abre();
    pagina(t->PgControl, t->TbsLista);
    escolhe(t->CbxOrdem, u("(Todos)"));
    t->ChBxTotal->setChecked(true);
    situacao(spAPagar);
    ASSERT_EQ(listados(), (QStringList{u("4721-1/2"), u("4721-2/2")}));
    ASSERT_EQ(t->EdtTotal->text(), u("100,00"));

    // Here the handler opens the real dialog, unlike the recording one in the test above, so the
    // instalment is really settled.
    const auto chave = zv::receber::baixasPorData().registra(
        [](const zv::receber::PedidoBaixaData& p) { return exibeBaixaPorData(p.tela, p.vTipo, p.titulo); });
    bool viu = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TFrmPagar_Data*>(QApplication::activeModalWidget());
        if (!d)
            return;
        viu = true;
        // Only the instalment due today is offered; the one due in 30 days is not.
        EXPECT_EQ(d->CheckListBox1->rowCount(), 1);
        d->escolheForma(0);
        d->BtnConfirmar->click();
        // Closes the dialog after the confirmation, so that the click on BitBtn1 can return and
        // the list be read again.
        d->BtnCancelar->click();
    });
    mensagens().limpa();
    clica(w<QPushButton>("BitBtn1"));
    processa();
    zv::receber::baixasPorData().remove(chave);
    ASSERT_TRUE(viu);
    EXPECT_TRUE(mensagens().contem(u("Baixa OK!")));
    EXPECT_EQ(listados(), QStringList{u("4721-2/2")});
    EXPECT_EQ(t->LblListados->text(), u("Listados--> 1"));
    // 100,00 less the 40,00 just settled. The filter and the total box were not touched in
    // between, so the new figures come from the relisting.
    EXPECT_EQ(t->EdtTotal->text(), u("60,00"));
}

} // namespace
