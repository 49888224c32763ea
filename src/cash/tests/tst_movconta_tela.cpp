// The bank movement screen opened from "Controle Bancário...": the account's list with its balances,
// the statement, the export and the typed movements of the data page.
#include "PreviaRelatorio.h"
#include "SementesBanco.h"
#include "SobreposicaoTextos.h"
#include "TesteCadastroMenu.h"
#include "TelasCaixa.h"
#include "cash/movimento/MiBancoConta.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/store/NEGLoja.h"
#include "platform/spreadsheet/LeitorXlsx.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

using namespace zv::caixa;
using zv::Currency;

namespace {

// The screen's dates are expected to open on this day, so it has to agree with the current date
// that the test base supplies.
const QDate Hoje(2026, 3, 16);

// Drives the real screen, opened through the menu, against a seeded database. The helpers below
// act as a user would, by choosing, clicking and typing, so the screen's own handlers do the work
// and the tests read the result from widgets, messages and tables.
class TelaMovConta : public TesteCadastroMenu {
protected:
    void SetUp() override
    {
        // The base prepares the database and the main window used below, and the cash screens have
        // to be registered before a menu item can open one of them.
        TesteCadastroMenu::SetUp();
        registraTelasCaixa();
        EstadoLogin().cdUsuario = QStringLiteral("7");
        sementes::banco(db(), 341, QStringLiteral("ITAU"));
        sementes::banco(db(), 1, QStringLiteral("BANCO DO BRASIL"));
        sementes::banco(db(), 237, QStringLiteral("BRADESCO")); // no account: never offered
        sementes::conta(db(), 10, 341, QStringLiteral("1234"), QStringLiteral("Conta-Movimento"));
        sementes::conta(db(), 11, 1, QStringLiteral("5678"), QStringLiteral("Conta B"));
        // A null description, typed as a string. The account must still be offered, and the first
        // test checks the text shown in its place.
        sementes::conta(db(), 12, 341, QStringLiteral("9999"), QVariant(QMetaType(QMetaType::QString)));
        // The closing 0 marks the account as inactive, so it must not appear in the account list
        // even though it has a description.
        sementes::conta(db(), 13, 341, QStringLiteral("4444"), QStringLiteral("Encerrada"), 0);
        // The window is shown and made active because QApplication::focusWidget() returns null
        // without an active window, and several tests check where the focus lands.
        p->show();
        QApplication::setActiveWindow(p);
        zv::teste::processa();
    }
    void TearDown() override
    {
        // The opener is a static hook, and the tests set it to lambdas that hold references to
        // their local variables. It is emptied here because a later export would otherwise write
        // into a variable that no longer exists.
        TNEGLoja::defineAbridorPlanilha({});
        TesteCadastroMenu::TearDown();
    }

    // The letters are the rights granted on menu tag 27. With "V" alone the screen opens, lists
    // and exports, but Novo, Alterar and Excluir answer "Acesso Negado!".
    TFrmMiBancoConta* abre(const QString& modos = QStringLiteral("VNAE"))
    {
        return abreItem<TFrmMiBancoConta>("MiControle", 27, modos);
    }

    // Chooses an entry as the user does (the list's "activated" follows the change).
    static void escolhe(QComboBox* c, const QString& inicio)
    {
        // The loop does not stop at the first match, so with several entries of the same beginning
        // the last one is chosen. Pass enough text to be unique: "1 |" cannot match a longer code
        // that starts with 1.
        int i = -1;
        for (int k = 0; k < c->count(); ++k)
            if (c->itemText(k).startsWith(inicio))
                i = k;
        // A failed ASSERT leaves this helper and not the test that called it. The test records the
        // failure and goes on with the choice not made.
        ASSERT_GE(i, 0) << inicio.toStdString() << " em " << c->objectName().toStdString();
        c->setCurrentIndex(i);
        // Qt emits activated when the user picks an entry, not when code sets the index. Without
        // emitting it here, the screen's reaction to the choice would not run.
        Q_EMIT c->activated(i);
        zv::teste::processa();
    }
    static void escolhe(TGrupoOpcoes* g, int item)
    {
        // The group names its buttons after itself, with "Item" and the option's number. The click
        // goes to the real button, so the group's own signals fire.
        auto* r = zv::teste::acha<QRadioButton>(g, g->objectName() + QStringLiteral("Item%1").arg(item));
        ASSERT_NE(r, nullptr);
        r->click();
        zv::teste::processa();
    }
    static QStringList itens(const QComboBox* c)
    {
        QStringList r;
        for (int k = 0; k < c->count(); ++k)
            r << c->itemText(k);
        return r;
    }
    // The account's list for a period.
    static void lista(TFrmMiBancoConta* t, const QString& banco, const QString& conta, const QDate& de, const QDate& ate)
    {
        pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroConsulta);
        // The dates are set before the account so that the list loaded on choosing the account
        // already covers the period. The bank comes before the account because its choice fills
        // CbConta.
        t->DTinicial->setDate(de);
        t->DTfinal->setDate(ate);
        escolhe(t->CBnmBanco, banco);
        escolhe(t->CbConta, conta);
    }
    // A double click on a list row opens it on the data page (the first click picks the row).
    static void abreLinha(TFrmMiBancoConta* t, int linha)
    {
        const QModelIndex i = t->modelo()->index(linha, ModeloExtrato::cHistorico);
        zv::teste::duploClique(t->DBGrid1, i);
        // When the first double click did no more than select the row, the data page is not in
        // front yet and a second one is needed. It is skipped once the page has opened, so the
        // movement is not opened twice.
        if (t->PgCtrolMdCadastro->currentWidget() != t->TBSheetMdCadastroDados)
            zv::teste::duploClique(t->DBGrid1, i);
    }
    QStringList movimentos()
    {
        // Gives each row as "number|account|type|history". The amount is left out, and tests that
        // care about it read it separately.
        return coluna(QStringLiteral("SELECT CAST(cdlancto AS VARCHAR(10)) || '|' || nrConta || '|' || dstipo || '|' || dsHistorico "
                                     "FROM MovConta ORDER BY cdlancto"));
    }
    // The transfer of 1.000,00 from A to B typed on the data page.
    void digitaTransferencia(TFrmMiBancoConta* t)
    {
        pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
        // Everything below is typed in entry mode. The origin bank comes before its account
        // because the account list depends on the bank.
        zv::teste::clica(t->BtnMdNovo);
        escolhe(t->CBBanco, QStringLiteral("341"));
        escolhe(t->CBNconta, QStringLiteral("1234"));
        t->EdtDocumento->setText(QStringLiteral("TED01"));
        // The type has to be chosen before the destination, whose fields are disabled for anything
        // but a transfer. Choosing the destination then leads to the history text that the
        // transfer test expects.
        escolhe(t->RGCredDeb, tlTransferencia);
        escolhe(t->CBBanco2, QStringLiteral("1 |"));
        escolhe(t->CBNconta2, QStringLiteral("5678"));
        // The amount is formatted when the field loses the focus. It therefore gets the focus
        // first, and moving on to the document is what turns "1000" into "1.000,00".
        t->EdtValor->setFocus();
        t->EdtValor->setText(QStringLiteral("1000"));
        t->EdtDocumento->setFocus(); // leaving the value
        zv::teste::processa();
    }
};

TEST_F(TelaMovConta, AbreSemContaEscolhidaComBancosQueTemContas)
{
    TFrmMiBancoConta* t = abre(QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Banco Conta Movimento"));
    EXPECT_EQ(t->PgCtrolMdCadastro->currentWidget(), t->TBSheetMdCadastroConsulta);
    // No bank is preselected, so there is no account to query: the list is empty and both balances
    // show 0,00.
    EXPECT_EQ(t->CBnmBanco->currentIndex(), -1);
    EXPECT_EQ(t->modelo()->rowCount(), 0);
    EXPECT_EQ(t->EdtSaldoAnterior->text(), QStringLiteral("0,00"));
    EXPECT_EQ(t->EdtSaldoAtual->text(), QStringLiteral("0,00"));
    EXPECT_EQ(t->DTinicial->date(), Hoje);
    EXPECT_EQ(t->DTfinal->date(), Hoje);
    // BRADESCO was seeded without an account and is missing from all three bank lists.
    EXPECT_EQ(itens(t->CBnmBanco), (QStringList{QStringLiteral("1 | BANCO DO BRASIL"), QStringLiteral("341 | ITAU")}));
    EXPECT_EQ(itens(t->CBBanco), itens(t->CBnmBanco));
    EXPECT_EQ(itens(t->CBBanco2), itens(t->CBnmBanco));
    // Printing and exporting stay enabled with nothing listed. An export without rows answers with
    // a message, as a test further down shows.
    EXPECT_TRUE(t->BtnMdImprimir->isEnabled());
    EXPECT_TRUE(t->BtnExcel->isEnabled());
    // These buttons are off while the list page is in front. The test of the rights clicks three
    // of them on the data page with the same "V", where they respond and refuse.
    for (QPushButton* b : {t->BtnMdNovo, t->BtnMdAlterar, t->BtnMdExcluir, t->BtnMdSalvar})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), t->CBnmBanco);
    // A current balance of exactly zero shows in red.
    EXPECT_EQ(t->EdtSaldoAtual->palette().color(QPalette::Text), QColor(Qt::red));
    // The same amount of zero stays black in the previous balance, so the red belongs to the
    // current balance alone.
    EXPECT_EQ(t->EdtSaldoAnterior->palette().color(QPalette::Text), QColor(Qt::black));

    // Active accounts only, by number, "Nenhuma descrição encontrada" for one without a description.
    escolhe(t->CBnmBanco, QStringLiteral("341"));
    EXPECT_EQ(itens(t->CbConta),
              (QStringList{QStringLiteral("1234 | Conta-Movimento"), QStringLiteral("9999 | Nenhuma descrição encontrada")}));
    zv::teste::foto(t, QStringLiteral("movconta_lista_vazia.png"));

    // The safe is offered once an account is kept under it.
    sementes::conta(db(), 14, BancoCofre, QStringLiteral("0001"), QStringLiteral("Cofre da loja"));
    // The screen is closed and opened again because the bank list on display was filled before the
    // safe had an account.
    fecha(QStringLiteral("MiControle"));
    t = abre(QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(itens(t->CBnmBanco).contains(QStringLiteral("200 | COFRE")));
    // The safe can be chosen when listing a statement, but it is not offered as the destination of
    // a transfer.
    EXPECT_FALSE(itens(t->CBBanco2).contains(QStringLiteral("200 | COFRE")));
}

TEST_F(TelaMovConta, TransferenciaExtratoComChequeCompensadoEExportacao)
{
    // Turns on the listing of cleared cheques. Without it the cheque of 250 would be missing from
    // the list, the export and the printed statement checked below.
    EstadoLogin().ControleBancario = true;
    sementes::movimento(db(), 1, QStringLiteral("1234"), QDate(2026, 3, 10), "C", "5000", QStringLiteral("Saldo inicial"));
    sementes::cheque(db(), 70, 341, QStringLiteral("1234"), Hoje, "P", "C", "250", QStringLiteral("Cheque do cliente"));
    TFrmMiBancoConta* t = abre();
    ASSERT_NE(t, nullptr);

    // The answer is queued before the click because the question comes up while the click on
    // Salvar is still being handled.
    mensagens().responde({false}); // "Deseja continuar a incluir com este banco?" after the save: No
    digitaTransferencia(t);
    EXPECT_EQ(t->EdtValor->text(), QStringLiteral("1.000,00"));
    EXPECT_EQ(t->EdtHistorico->text(), QStringLiteral("Transferência emitida para o Banco: BANCO DO BRASIL Conta: 5678"));
    zv::teste::foto(t, QStringLiteral("movconta_transferencia.png"));
    zv::teste::clica(t->BtnMdSalvar);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Inclusão Ok!"))) << mensagens().textos().join(" / ").toStdString();
    EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
    // One save wrote two rows: the debit typed on the page and the matching credit on account
    // 5678, numbered after the seeded movement 1.
    EXPECT_EQ(movimentos(), (QStringList{QStringLiteral("1|1234|C|Saldo inicial"),
                                         QStringLiteral("2|1234|D|Transferência emitida para o Banco: BANCO DO BRASIL Conta: 5678"),
                                         QStringLiteral("3|5678|C|Transferência recebida do Banco: ITAU Conta: 1234")}));
    // The transfer leaves a single event, and it names row 3, the credit.
    EXPECT_EQ(eventos(), QStringList{QStringLiteral("Inclusão de Movimenteção Bancária |3|21|7")});

    lista(t, QStringLiteral("341"), QStringLiteral("1234"), Hoje, Hoje);
    // Both rows are dated today, and the movement comes before the cheque.
    EXPECT_EQ(textos(t->modelo(), ModeloExtrato::cHistorico),
              (QStringList{QStringLiteral("Transferência emitida para o Banco: BANCO DO BRASIL Conta: 5678"),
                           QStringLiteral("Cheque do cliente")}));
    EXPECT_EQ(textos(t->modelo(), ModeloExtrato::cValor), (QStringList{QStringLiteral("1.000,00"), QStringLiteral("250,00")}));
    EXPECT_EQ(textos(t->modelo(), ModeloExtrato::cTipo), (QStringList{QStringLiteral("D"), QStringLiteral("C")}));
    // The two balances use different formats: the previous one has neither thousands point nor
    // forced decimals, the current one has both. The figures are 5000 before today, then 5000 -
    // 1000 + 250 = 4250.
    EXPECT_EQ(t->EdtSaldoAnterior->text(), QStringLiteral("5000"));
    EXPECT_EQ(t->EdtSaldoAtual->text(), QStringLiteral("4.250,00"));
    EXPECT_EQ(t->LblSaldoAtual->text(), QStringLiteral("  Saldo Atual"));
    EXPECT_EQ(t->EdtSaldoAtual->palette().color(QPalette::Text), QColor(Qt::black));
    zv::teste::foto(t, QStringLiteral("movconta_extrato.png"));

    // The debit side alone.
    escolhe(t->RGTipo, etDebito);
    // With one side selected, the field stops being a balance: it shows the sum of the debits in
    // the period, 1.000,00, and its label changes with it.
    EXPECT_EQ(t->LblSaldoAtual->text(), QStringLiteral(" Saldo Débito"));
    EXPECT_EQ(t->EdtSaldoAtual->text(), QStringLiteral("1.000,00"));
    // Back to both types before exporting, because the workbook and the printout are expected to
    // hold the debit and the cheque.
    escolhe(t->RGTipo, etTodos);

    // The export: a workbook named after the bank and the account, opened for the user.
    QString aberto;
    // The hook receives the path of the finished workbook and no program is started. It captures a
    // local variable by reference, which is why TearDown removes it.
    TNEGLoja::defineAbridorPlanilha([&](const QString& a) { aberto = a; });
    zv::teste::clica(t->BtnExcel);
    ASSERT_FALSE(aberto.isEmpty());
    EXPECT_TRUE(aberto.endsWith(QStringLiteral(".xlsx")));
    const zv::planilha::LeitorXlsx x(aberto);
    // The sheet name loses the hyphen of "Conta-Movimento", by the rule tested for
    // nomePlanilhaExtrato.
    EXPECT_EQ(x.planilhas(), QStringList{QStringLiteral("ITAU CC ContaMovimento")});
    // One heading row, the transfer in row 2 and the cheque in row 3.
    EXPECT_EQ(x.ultimaLinha(), 3);
    EXPECT_EQ(x.texto(2, 5), QStringLiteral("Transferência emitida para o Banco: BANCO DO BRASIL Conta: 5678"));
    EXPECT_DOUBLE_EQ(x.valor(3, 3).toDouble(), 250.0);
    // The export leaves its file on disk for the user, so the test has to delete it.
    QFile::remove(aberto);

    // The printed statement.
    const auto paginas = zv::teste::previa([&] { zv::teste::clica(t->BtnMdImprimir); }, QStringLiteral("movconta_extrato_rel.png"));
    ASSERT_NE(paginas, nullptr);
    const QString texto = paginas->textos().join(QLatin1Char('\n'));
    // Looks for pieces of text and not for a layout. The balances are printed as on the screen,
    // "5000" and "4.250,00", each in its own format.
    for (const char* esperado : {"Extrato Bancário", "Período: 16/03/2026 á 16/03/2026", "Banco: 341 | ITAU",
                                 "Conta Corrente:1234 | Conta-Movimento", "5000", "Cheque do cliente", "Saldo Atual: ", "4.250,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
}

// A long history (a payment naming the invoices it paid) prints whole, wrapped in its column.
TEST_F(TelaMovConta, HistoricoLongoSaiInteiroNoExtratoImpresso)
{
    QString historico = QStringLiteral("PAGAMENTO FORNECEDOR REF NOTAS");
    // Each number adds five characters to the 30 of the opening words, so the loop ends with 1038
    // at exactly 220 characters. As the numbers all differ, a lost or repeated piece of the text
    // shows up in the comparison.
    for (int n = 1001; historico.size() < 220; ++n)
        historico += QStringLiteral(" %1").arg(n);
    sementes::movimento(db(), 1, QStringLiteral("1234"), Hoje, "D", "100", historico);
    TFrmMiBancoConta* t = abre();
    ASSERT_NE(t, nullptr);
    lista(t, QStringLiteral("341"), QStringLiteral("1234"), Hoje, Hoje);
    const auto paginas = zv::teste::previa([&] { zv::teste::clica(t->BtnMdImprimir); }, QStringLiteral("movconta_extrato_longo.png"));
    ASSERT_NE(paginas, nullptr);
    // Wrapping may split the text into several pieces, so they are joined with blanks and extra
    // spaces removed. What remains must equal the seeded history from end to end.
    EXPECT_EQ(paginas->textosDe(QStringLiteral("QRDBHistorico")).join(QLatin1Char(' ')).simplified(), historico);
    EXPECT_EQ(zv::teste::textosCortados(*paginas), QStringList());
}

TEST_F(TelaMovConta, ExportacaoSemLancamentosAvisa)
{
    TFrmMiBancoConta* t = abre(QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    QString aberto;
    TNEGLoja::defineAbridorPlanilha([&](const QString& a) { aberto = a; });
    lista(t, QStringLiteral("341"), QStringLiteral("1234"), Hoje, Hoje);
    zv::teste::clica(t->BtnExcel);
    // The account has no movements today, so the button answers with a message and the opener is
    // not called: no path ever reaches the variable.
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Nenhum lançamento encontrado."));
    EXPECT_TRUE(aberto.isEmpty());
}

TEST_F(TelaMovConta, FiltrosDoHistoricoEDoValorMarcamOCampo)
{
    // Three amounts chosen around one prefix: "12" fits both 12,50 and 125,00, so the comma typed
    // later has to tell them apart.
    sementes::movimento(db(), 1, QStringLiteral("1234"), Hoje, "C", "100", QStringLiteral("Depósito"));
    sementes::movimento(db(), 2, QStringLiteral("1234"), Hoje, "D", "12,5", QStringLiteral("Tarifa"));
    sementes::movimento(db(), 3, QStringLiteral("1234"), Hoje, "D", "125", QStringLiteral("Tarifa anual"));
    TFrmMiBancoConta* t = abre(QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    lista(t, QStringLiteral("341"), QStringLiteral("1234"), Hoje, Hoje);
    ASSERT_EQ(t->modelo()->rowCount(), 3);
    // A filtered field is marked by a frame named after it, with "Destaque" added. The lookup
    // gives null when no such frame exists, which is how the test sees that the mark is gone.
    const auto moldura = [&](QWidget* w) { return t->findChild<QWidget*>(w->objectName() + QStringLiteral("Destaque")); };

    zv::teste::digita(t->EdtConsultaHistorico, QStringLiteral("tar"));
    EXPECT_EQ(textos(t->modelo(), ModeloExtrato::cHistorico), (QStringList{QStringLiteral("Tarifa"), QStringLiteral("Tarifa anual")}));
    EXPECT_NE(moldura(t->EdtConsultaHistorico), nullptr);
    // The point typed by the user arrives in the field as a comma, so "12." becomes the prefix
    // "12,". That fits "12,50" and not "125,00", and the history filter "tar" still applies at the
    // same time.
    zv::teste::digita(t->edtvlConsulta, QStringLiteral("12."));
    EXPECT_EQ(t->edtvlConsulta->text(), QStringLiteral("12,"));
    EXPECT_EQ(textos(t->modelo(), ModeloExtrato::cHistorico), QStringList{QStringLiteral("Tarifa")});
    t->EdtConsultaHistorico->clear();
    t->edtvlConsulta->clear();
    zv::teste::processa();
    // With both texts empty the full list is back, without the account or the period being chosen
    // again.
    EXPECT_EQ(t->modelo()->rowCount(), 3);

    EXPECT_EQ(moldura(t->EdtConsultaHistorico), nullptr);
    EXPECT_EQ(moldura(t->edtvlConsulta), nullptr);
}

// A value of thousands typed as the list shows it ("1.000", the point arriving as a comma) or
// without its point finds its row.
TEST_F(TelaMovConta, FiltroDoValorComPontoDeMilhar)
{
    sementes::movimento(db(), 1, QStringLiteral("1234"), Hoje, "C", "1000", QStringLiteral("Aporte"));
    sementes::movimento(db(), 2, QStringLiteral("1234"), Hoje, "D", "100", QStringLiteral("Tarifa"));
    TFrmMiBancoConta* t = abre(QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    lista(t, QStringLiteral("341"), QStringLiteral("1234"), Hoje, Hoje);
    ASSERT_EQ(t->modelo()->rowCount(), 2);
    // The first text reaches the filter as "1,000", which read as a decimal would mean one. It
    // still has to find 1.000,00, and none of the three texts may match the fee, shown as
    // "100,00".
    for (const char* digitado : {"1.000", "1000", "1.000,0"}) {
        SCOPED_TRACE(digitado);
        // Emptied in each turn because typing adds to what the field already holds.
        t->edtvlConsulta->clear();
        zv::teste::digita(t->edtvlConsulta, QString::fromLatin1(digitado));
        EXPECT_EQ(textos(t->modelo(), ModeloExtrato::cHistorico), QStringList{QStringLiteral("Aporte")});
    }
}

// A cheque appears in the statement but is not a row of MovConta, so the data page can show it and
// must refuse to change or delete it.
TEST_F(TelaMovConta, ChequeCompensadoNaoSeAlteraNemSeExcluiComoLancamento)
{
    EstadoLogin().ControleBancario = true;
    // The cheque's code is the number of a movement of another account.
    sementes::movimento(db(), 70, QStringLiteral("5678"), Hoje, "C", "300", QStringLiteral("Movimento 70"));
    // The cheque gets code 70, the number of a movement on account 5678. If the screen went by the
    // number alone, Excluir here would delete that unrelated movement.
    sementes::cheque(db(), 70, 341, QStringLiteral("1234"), Hoje, "P", "C", "250", QStringLiteral("Cheque do cliente"));
    TFrmMiBancoConta* t = abre();
    ASSERT_NE(t, nullptr);
    lista(t, QStringLiteral("341"), QStringLiteral("1234"), Hoje, Hoje);
    // One row: the cheque. Movement 70 lies on another account and is not listed.
    ASSERT_EQ(t->modelo()->rowCount(), 1);
    abreLinha(t, 0);
    ASSERT_EQ(t->PgCtrolMdCadastro->currentWidget(), t->TBSheetMdCadastroDados);
    EXPECT_EQ(t->EdtHistorico->text(), QStringLiteral("Cheque do cliente"));

    zv::teste::clica(t->BtnMdAlterar);
    EXPECT_TRUE(mensagens().ultimo().contains(QStringLiteral("cheque compensado")));
    EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
    // Emptied so that the next check sees the answer to Excluir and not the one already given to
    // Alterar.
    mensagens().limpa();
    zv::teste::clica(t->BtnMdExcluir);
    EXPECT_TRUE(mensagens().ultimo().contains(QStringLiteral("cheque compensado")));
    // The refusal comes before the usual question, so the user is not asked to confirm something
    // that cannot be done.
    EXPECT_FALSE(mensagens().contem(QStringLiteral("Confirma a exclusão deste lançamento?")));
    // The movement that shares the number is still there, and no event was logged for either
    // attempt.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM MovConta WHERE cdlancto = 70")).toInt(), 1);
    EXPECT_TRUE(eventos().isEmpty());
}

TEST_F(TelaMovConta, AlteracaoEExclusaoPelaPaginaDeDados)
{
    sementes::movimento(db(), 1, QStringLiteral("1234"), Hoje, "C", "100", QStringLiteral("Depósito"));
    sementes::movimento(db(), 2, QStringLiteral("1234"), Hoje, "D", "30", QStringLiteral("Tarifa"));
    TFrmMiBancoConta* t = abre();
    ASSERT_NE(t, nullptr);
    lista(t, QStringLiteral("341"), QStringLiteral("1234"), Hoje, Hoje);
    abreLinha(t, 0);
    EXPECT_EQ(t->CodigoLancamento, 1);
    // Opening a row fills bank, account, amount and type from the movement, which is what the
    // change below is later compared with.
    EXPECT_EQ(t->CBBanco->currentText(), QStringLiteral("341 | ITAU"));
    EXPECT_EQ(t->CBNconta->currentText(), QStringLiteral("1234 | Conta-Movimento"));
    EXPECT_EQ(t->EdtValor->text(), QStringLiteral("100,00"));
    EXPECT_EQ(t->RGCredDeb->ItemIndex(), tlCredito);
    // Outside entry and change mode the history cannot be edited. The check accepts either way of
    // achieving it, a disabled field or a read-only one.
    EXPECT_FALSE(t->EdtHistorico->isEnabled() && !t->EdtHistorico->isReadOnly());

    zv::teste::clica(t->BtnMdAlterar);
    ASSERT_EQ(t->Status, TFrmMdCadastro::Alterar);
    t->EdtHistorico->setText(QStringLiteral("Depósito corrigido"));
    // The amount is not left before saving, so Salvar has to read the raw "110" and cannot count
    // on the formatting done when the focus moves.
    t->EdtValor->setText(QStringLiteral("110"));
    zv::teste::clica(t->BtnMdSalvar);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Alteração Ok!")));
    EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
    EXPECT_EQ(um(QStringLiteral("SELECT dsHistorico FROM MovConta WHERE cdlancto = 1")).toString(), QStringLiteral("Depósito corrigido"));
    EXPECT_EQ(Currency::deVariant(um(QStringLiteral("SELECT vlValor FROM MovConta WHERE cdlancto = 1"))), Currency::deInteiro(110));
    // The balance is brought up to date by the save itself: 110 - 30 = 80, without choosing the
    // account again.
    EXPECT_EQ(t->EdtSaldoAtual->text(), QStringLiteral("80,00"));

    // Deleting the first row: asked first, then the next row takes its place.
    ASSERT_EQ(t->CodigoLancamento, 1);
    mensagens().responde({true});
    zv::teste::clica(t->BtnMdExcluir);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Confirma a exclusão deste lançamento?")));
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Lançamento excluído com sucesso!")));
    EXPECT_EQ(movimentos(), QStringList{QStringLiteral("2|1234|D|Tarifa")});
    // After the deletion the page shows the following row, so another click on Excluir would
    // concern movement 2.
    EXPECT_EQ(t->CodigoLancamento, 2);
    EXPECT_EQ(t->EdtHistorico->text(), QStringLiteral("Tarifa"));
    // The events follow the order of the actions and both name movement 1, the second one after
    // the row itself has gone.
    EXPECT_EQ(eventos(), (QStringList{QStringLiteral("Alteração de Movimenteção Bancária |1|21|7"),
                                      QStringLiteral("Exclusão de Movimenteção Bancária |1|21|7")}));
}

TEST_F(TelaMovConta, NovoExigeContaDeOrigemEContinuaComOMesmoBanco)
{
    TFrmMiBancoConta* t = abre();
    ASSERT_NE(t, nullptr);
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
    zv::teste::clica(t->BtnMdNovo);
    ASSERT_EQ(t->Status, TFrmMdCadastro::Novo);
    EXPECT_EQ(t->EdtValor->text(), QStringLiteral("0,00"));
    EXPECT_EQ(t->DTData->date(), Hoje);
    EXPECT_EQ(QApplication::focusWidget(), t->CBBanco);
    // Novo starts with the destination disabled. It is opened further down by choosing a transfer.
    EXPECT_FALSE(t->CBBanco2->isEnabled());

    // Typing 12,5 and leaving shows 12,50; leaving it empty shows 0,00.
    t->EdtValor->setFocus();
    t->EdtValor->setText(QStringLiteral("12,5"));
    t->EdtDocumento->setFocus();
    zv::teste::processa();
    // Leaving the field completes the decimals, and an empty field becomes a zero amount instead
    // of staying blank.
    EXPECT_EQ(t->EdtValor->text(), QStringLiteral("12,50"));
    t->EdtValor->setFocus();
    t->EdtValor->clear();
    t->EdtDocumento->setFocus();
    zv::teste::processa();
    EXPECT_EQ(t->EdtValor->text(), QStringLiteral("0,00"));

    // Document and history without an account: refused, nothing written.
    t->EdtDocumento->setText(QStringLiteral("DEP1"));
    t->EdtHistorico->setText(QStringLiteral("Depósito"));
    t->EdtValor->setText(QStringLiteral("50,00"));
    // Bank and account are still unchosen. The screen refuses the entry and stays in entry mode,
    // so the user can complete what is typed.
    zv::teste::clica(t->BtnMdSalvar);
    EXPECT_TRUE(mensagens().ultimo().startsWith(QStringLiteral("Você não preencheu os campos obrigatórios!")));
    EXPECT_EQ(t->Status, TFrmMdCadastro::Novo);
    EXPECT_TRUE(movimentos().isEmpty());

    // Same bank and account as destination: refused.
    escolhe(t->CBBanco, QStringLiteral("341"));
    escolhe(t->CBNconta, QStringLiteral("1234"));
    escolhe(t->RGCredDeb, tlTransferencia);
    EXPECT_TRUE(t->CBBanco2->isEnabled());
    escolhe(t->CBBanco2, QStringLiteral("341"));
    escolhe(t->CBNconta2, QStringLiteral("1234"));
    zv::teste::clica(t->BtnMdSalvar);
    // The destination is compared by bank and account together, and the refusal comes before any
    // row is written.
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Banco e conta de origem igual a de destino."));
    EXPECT_TRUE(movimentos().isEmpty());

    // A credit, then Yes: the page stays as it was with the value at 0,00.
    escolhe(t->RGCredDeb, tlCredito);
    // Going from transfer to credit disables the destination and also clears its choice, so the
    // account picked a moment ago does not stay on the page.
    EXPECT_FALSE(t->CBBanco2->isEnabled());
    EXPECT_EQ(t->CBBanco2->currentIndex(), -1);
    // Set again because choosing a transfer can fill in the history by itself.
    t->EdtHistorico->setText(QStringLiteral("Depósito"));
    mensagens().responde({true});
    zv::teste::clica(t->BtnMdSalvar);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Inclusão Ok!")));
    // The table was empty, so the numbering starts at 1. The refused attempts above used up no
    // number.
    EXPECT_EQ(movimentos(), QStringList{QStringLiteral("1|1234|C|Depósito")});
    EXPECT_EQ(t->Status, TFrmMdCadastro::Novo);
    // After Yes the account, document and history stay and the amount goes back to zero. Since a
    // zero amount is refused, the next entry needs an amount of its own.
    EXPECT_EQ(t->EdtValor->text(), QStringLiteral("0,00"));
    EXPECT_EQ(t->CBNconta->currentText(), QStringLiteral("1234 | Conta-Movimento"));
    EXPECT_EQ(t->EdtDocumento->text(), QStringLiteral("DEP1"));
    EXPECT_EQ(t->EdtHistorico->text(), QStringLiteral("Depósito"));
    EXPECT_EQ(QApplication::focusWidget(), t->CBNconta);
}

TEST_F(TelaMovConta, NovoAlterarEExcluirPedemOsDireitosDaEtiqueta27)
{
    sementes::movimento(db(), 1, QStringLiteral("1234"), Hoje, "C", "100", QStringLiteral("Depósito"));
    TFrmMiBancoConta* t = abre(QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    lista(t, QStringLiteral("341"), QStringLiteral("1234"), Hoje, Hoje);
    abreLinha(t, 0);
    // The right is checked at the click and not by disabling the button: each one answers with a
    // message and the screen stays out of entry and change mode.
    for (QPushButton* b : {t->BtnMdNovo, t->BtnMdAlterar, t->BtnMdExcluir}) {
        SCOPED_TRACE(b->objectName().toStdString());
        mensagens().limpa();
        zv::teste::clica(b);
        EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Acesso Negado!"));
        EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
    }
    EXPECT_EQ(movimentos(), QStringList{QStringLiteral("1|1234|C|Depósito")});
    EXPECT_TRUE(eventos().isEmpty());
}

TEST_F(TelaMovConta, NovoComBancoNaTelaPerguntaSeContinuaComEle)
{
    sementes::movimento(db(), 1, QStringLiteral("1234"), Hoje, "C", "100", QStringLiteral("Depósito"));
    TFrmMiBancoConta* t = abre();
    ASSERT_NE(t, nullptr);
    lista(t, QStringLiteral("341"), QStringLiteral("1234"), Hoje, Hoje);
    // Opening a movement puts its bank on the data page, and that is what makes Novo ask whether
    // to go on with it.
    abreLinha(t, 0);
    ASSERT_EQ(t->CBBanco->currentText(), QStringLiteral("341 | ITAU"));

    // Yes: bank and account stay, the rest starts again.
    mensagens().responde({true});
    zv::teste::clica(t->BtnMdNovo);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Deseja continuar a incluir com este banco?"));
    EXPECT_EQ(t->CBBanco->currentText(), QStringLiteral("341 | ITAU"));
    EXPECT_EQ(t->CBNconta->currentText(), QStringLiteral("1234 | Conta-Movimento"));
    EXPECT_TRUE(t->EdtHistorico->text().isEmpty());
    EXPECT_EQ(t->EdtValor->text(), QStringLiteral("0,00"));
    // Zero means that no stored movement is on the page, so the entry cannot be taken for a change
    // of the movement shown before.
    EXPECT_EQ(t->CodigoLancamento, 0);
    zv::teste::clica(t->BtnMdCancelar);
    // Cancelling puts back the movement that was open before Novo, not an empty page.
    EXPECT_EQ(t->EdtHistorico->text(), QStringLiteral("Depósito"));

    // No: the page is cleared.
    mensagens().responde({false});
    zv::teste::clica(t->BtnMdNovo);
    // Answering No clears bank and account but still enters entry mode, so the answer decides what
    // is kept and not whether an entry begins.
    EXPECT_EQ(t->CBBanco->currentIndex(), -1);
    EXPECT_EQ(t->CBNconta->currentIndex(), -1);
    EXPECT_EQ(t->Status, TFrmMdCadastro::Novo);
}

TEST_F(TelaMovConta, FalhaAoGravarDesfazEAvisa)
{
    sementes::movimento(db(), 1, QStringLiteral("1234"), Hoje, "C", "100", QStringLiteral("Depósito"));
    struct Caso {
        const char* operacao;
        const char* mensagem;
    };
    // Each kind of write has its own message. The refusal comes from the database, after the
    // screen's own checks have passed.
    const Caso casos[] = {{"INSERT", "Inclusão cancelada"},
                          {"UPDATE", "Não foi possivel alterar os dados!"},
                          {"DELETE", "Você não pode excluir este lançamento!"}};
    TFrmMiBancoConta* t = abre();
    ASSERT_NE(t, nullptr);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.operacao);
        // Each turn lists the account and opens the movement again, so the three operations start
        // from the same page whatever the previous failure left on it.
        lista(t, QStringLiteral("341"), QStringLiteral("1234"), Hoje, Hoje);
        abreLinha(t, 0);
        // The loop does not lift a refusal afterwards. Each turn depends on a different statement,
        // so an earlier refusal does not decide a later one.
        recusa(QStringLiteral("MovConta"), QString::fromLatin1(c.operacao));
        mensagens().limpa();
        const QString operacao = QString::fromLatin1(c.operacao);
        if (operacao == QLatin1String("INSERT")) {
            mensagens().responde({true}); // keeps the bank
            zv::teste::clica(t->BtnMdNovo);
            t->EdtDocumento->setText(QStringLiteral("D2"));
            t->EdtHistorico->setText(QStringLiteral("Outro depósito"));
            t->EdtValor->setText(QStringLiteral("5"));
            zv::teste::clica(t->BtnMdSalvar);
        } else if (operacao == QLatin1String("UPDATE")) {
            zv::teste::clica(t->BtnMdAlterar);
            t->EdtHistorico->setText(QStringLiteral("Mudado"));
            zv::teste::clica(t->BtnMdSalvar);
        } else {
            // Answers Yes to the confirmation, so that the deletion really reaches the database
            // and fails there.
            mensagens().responde({true});
            zv::teste::clica(t->BtnMdExcluir);
        }
        EXPECT_TRUE(mensagens().contem(QString::fromUtf8(c.mensagem))) << mensagens().textos().join(" / ").toStdString();
        // A failed write ends the entry or change, unlike a missing field, which leaves the screen
        // in entry mode. Movement and event log stay as they were, since both are undone together.
        EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
        EXPECT_EQ(movimentos(), QStringList{QStringLiteral("1|1234|C|Depósito")});
        EXPECT_TRUE(eventos().isEmpty());
    }
}

} // namespace

// A movement saved from the copy its screen loaded: another station's change of the value stays when
// the user changes the history, and refuses the save when the user changes the value too.
TEST_F(TelaMovConta, AlteracaoGuardaOQueOutraEstacaoFez)
{
    sementes::movimento(db(), 1, QStringLiteral("1234"), Hoje, "C", "100", QStringLiteral("Depósito"));
    // Runs on a second connection while the data page stays open, so the screen goes on holding
    // the values it loaded before.
    const auto outra = [&](const char* comando) { zv::db::executa(outraEstacao(), QString::fromUtf8(comando)); };
    // Reads value and history fresh from the table as "120,00|text", so the check does not depend
    // on what the screen shows.
    const auto guardado = [&] {
        return Currency::deVariant(um(QStringLiteral("SELECT vlValor FROM MovConta WHERE cdlancto = 1"))).formata() + QLatin1Char('|')
               + um(QStringLiteral("SELECT dsHistorico FROM MovConta WHERE cdlancto = 1")).toString();
    };
    TFrmMiBancoConta* t = abre();
    ASSERT_NE(t, nullptr);
    lista(t, QStringLiteral("341"), QStringLiteral("1234"), Hoje, Hoje);
    abreLinha(t, 0);
    zv::teste::clica(t->BtnMdAlterar);
    // The user touches the history alone. The save writes that column and leaves the value as the
    // other station set it, so both changes survive: 120,00 with the new history.
    substitui(t->EdtHistorico, QStringLiteral("Depósito em dinheiro"));
    outra("UPDATE MovConta SET vlValor = 120 WHERE cdlancto = 1");
    zv::teste::clica(t->BtnMdSalvar);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Alteração Ok!")});
    EXPECT_EQ(guardado(), QStringLiteral("120,00|Depósito em dinheiro"));

    // Lists and opens the movement again so that the loaded copy now holds 120. With the older
    // copy the second half would test a different conflict.
    lista(t, QStringLiteral("341"), QStringLiteral("1234"), Hoje, Hoje);
    abreLinha(t, 0);
    zv::teste::clica(t->BtnMdAlterar);
    // Three amounts meet here: 120 loaded, 130 typed and 125 stored meanwhile. Both sides changed
    // the same field, so the save is refused and 125 stays.
    substitui(t->EdtValor, QStringLiteral("130"));
    outra("UPDATE MovConta SET vlValor = 125 WHERE cdlancto = 1");
    mensagens().limpa();
    zv::teste::clica(t->BtnMdSalvar);
    EXPECT_EQ(mensagens().textos(), QStringList{zv::db::mensagemCopiaAlterada(QStringLiteral("o lançamento bancário 1"))});
    EXPECT_EQ(guardado(), QStringLiteral("125,00|Depósito em dinheiro"));
    // After the refusal the screen leaves change mode, and the typed 130 is not waiting for
    // another attempt to save it.
    EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
}

// The movement's amount as the user types it and leaves it: the largest one is shown, saved and
// read back whole; a malformed one is refused naming the field, keeps the focus and writes nothing.
TEST_F(TelaMovConta, ValorDigitadoGravadoInteiroOuRecusado)
{
    TFrmMiBancoConta* t = abre();
    ASSERT_NE(t, nullptr);
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
    zv::teste::clica(t->BtnMdNovo);
    escolhe(t->CBBanco, QStringLiteral("341"));
    escolhe(t->CBNconta, QStringLiteral("1234"));
    // The malformed amount comes first, so the valid ones also show that the same page can be used
    // again after a refusal. The malformed text stays as typed, while the others gain points and
    // decimals on leaving the field.
    const struct {
        const char* digitado;
        const char* mostrado;
        bool recusado;
    } casos[] = {{"250,,00", "250,,00", true}, {"999999999,99", "999.999.999,99", false}, {"1.234,5", "1.234,50", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        mensagens().limpa();
        // Taken before each entry, because the rows add up from one case to the next.
        const QStringList antes = movimentos();
        t->EdtDocumento->setText(QStringLiteral("DEP1"));
        t->EdtHistorico->setText(QStringLiteral("Depósito"));
        t->EdtValor->setFocus(Qt::TabFocusReason);
        // Selects the old content so that the typed keys replace it. After a saved entry the field
        // shows 0,00, and after the refused one it still holds the bad text.
        t->EdtValor->selectAll();
        zv::teste::digita(t->EdtValor, QString::fromLatin1(c.digitado));
        // Leaves by the Tab key, as a user would, so the check or the formatting runs on a real
        // change of focus.
        zv::teste::tecla(t->EdtValor, Qt::Key_Tab);
        zv::teste::processa();
        EXPECT_EQ(t->EdtValor->text(), QString::fromLatin1(c.mostrado));
        mensagens().responde({true}); // another entry on the same bank
        zv::teste::clica(t->BtnMdSalvar);
        if (c.recusado) {
            EXPECT_EQ(mensagens().ultimo(), QStringLiteral("\"250,,00\" não é um valor válido no campo \"Valor R$\". Digite o "
                                                           "valor com vírgula nos centavos, por exemplo 1.234,56."));
            // The focus is back in the amount, although Salvar was clicked, so the user can
            // correct it at once.
            EXPECT_EQ(QApplication::focusWidget(), t->EdtValor);
            EXPECT_EQ(movimentos(), antes);
        } else {
            EXPECT_TRUE(mensagens().contem(QStringLiteral("Inclusão Ok!"))) << mensagens().textos().join(" / ").toStdString();
            ASSERT_EQ(movimentos().size(), antes.size() + 1);
            // The table starts empty and numbers from 1, so the new row's number is the earlier
            // count plus one. The stored value is compared with the text shown, which proves that
            // no digit was lost between the two.
            EXPECT_EQ(Currency::deVariant(um(QStringLiteral("SELECT vlValor FROM MovConta WHERE cdlancto = %1").arg(antes.size() + 1))),
                      Currency::deTexto(QString::fromLatin1(c.mostrado)));
        }
    }
    // Read back: the statement's first entry shows its amount whole.
    zv::teste::clica(t->BtnMdCancelar);
    lista(t, QStringLiteral("341"), QStringLiteral("1234"), Hoje, Hoje);
    // The row is searched by its displayed amount. indexOf gives -1 when it is missing, and the
    // assert then stops the test before a row that does not exist is opened.
    const int linha = textos(t->modelo(), ModeloExtrato::cValor).indexOf(QStringLiteral("999.999.999,99"));
    ASSERT_GE(linha, 0) << textos(t->modelo(), ModeloExtrato::cValor).join(u'|').toStdString();
    abreLinha(t, linha);
    EXPECT_EQ(t->EdtValor->text(), QStringLiteral("999.999.999,99"));
}
