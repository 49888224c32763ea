// The cheque printing screen opened from "Impressão de C&heques...": the cheque filled in as the
// user types it, printed at the bank's saved positions and recorded as an issued cheque.
#include "PreviaRelatorio.h"
#include "RegraDaCopia.h"
#include "SementesBanco.h"
#include "TesteCadastroMenu.h"
#include "TelasCaixa.h"
#include "cash/impcheque/ConfBanco.h"
#include "cash/impcheque/ImpChe.h"
#include "cash/impcheque/RelImpCheque.h"
#include "domain/caixa/LayoutChequeBanco.h"
#include "frame/session/Configuracao.h"
#include "platform/db/Relogio.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Referencias.h"

#include <QPushButton>
#include <QTimer>
#include <memory>

using namespace zv::caixa;

namespace {

// The exact words for 1234,56, double space included, shared by the screen test and the print
// test.
const QString Palavras1234 = QStringLiteral("HUM MIL  E DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS");

// Seeds one branch, one bank with an account and one bank without, so that a cheque can be filled
// in, printed and recorded. Each test adds just what makes its case different, and checks the
// printed page, the messages and the rows in Cheque.
class TelaImpCheque : public TesteCadastroMenu {
protected:
    void SetUp() override
    {
        TesteCadastroMenu::SetUp();
        registraTelasCaixa();
        EstadoLogin().cdUsuario = QStringLiteral("7");
        EstadoLogin().nmUsuario = QStringLiteral("MARIA");
        // City and state make up the place shown as "CURITIBA(PR),", and the company name fills
        // its label on the screen.
        zv::configuracao::gravaColunas(db(), {{QStringLiteral("dsCidade"), QStringLiteral("CURITIBA")},
                                              {QStringLiteral("dsUf"), QStringLiteral("PR")},
                                              {QStringLiteral("nmEmpresa"), QStringLiteral("LOJA MODELO")},
                                              {QStringLiteral("dsCgc"), QStringLiteral("12345678000190")}});
        // Person 50 becomes the single branch below. Person 60 serves as payee, and one test turns
        // it into a second branch.
        zv::teste::insere(db(), QStringLiteral("Pessoa"), {{"cdPessoa", 50}, {"nmPessoa", QStringLiteral("LOJA MODELO MATRIZ")}});
        zv::teste::insere(db(), QStringLiteral("Pessoa"), {{"cdPessoa", 60}, {"nmPessoa", QStringLiteral("FORNECEDOR ALFA")}});
        zv::teste::insere(db(), QStringLiteral("Filial"), {{"cdPessoa", 50}});
        sementes::banco(db(), 341, QStringLiteral("ITAU"));
        sementes::banco(db(), 237, QStringLiteral("BRADESCO")); // no account
        sementes::conta(db(), 10, 341, QStringLiteral("12345"), QStringLiteral("Movimento"));
        // The seed call above carries no agency, so it is set here. The screen must show 501 once
        // the account is chosen.
        sql(QStringLiteral("UPDATE Conta SET nrAgencia = 501 WHERE cdConta = 10"));
        // The cheque date must open on this day. The test that prints another date changes it, to
        // tell the two apart.
        zv::db::Relogio::fixaEstacao(QDateTime(QDate(2026, 10, 7), QTime(9, 0)));
        p->show();
        // Qt reports a focus widget only for the active window, and the tests rely on Tab and on
        // where the focus ends up.
        QApplication::setActiveWindow(p);
        zv::teste::processa();
    }

    // Tests check the pointer before using it, so a screen that fails to open ends the test with a
    // clear message.
    TFrmImpChe* abre() { return abreItem<TFrmImpChe>("MiImpChe", 827, QStringLiteral("V")); }

    // Saves a layout for bank 341: field n at left 100 + 10·n, top 20 + 5·n.
    void salvaLayout()
    {
        // Field 6, for instance, gets left 160 and top 50. The values differ from field to field,
        // so a printed position identifies its field.
        zv::dominio::LayoutChequeBanco l;
        for (int i = 0; i < 7; ++i) {
            l.esquerda[i] = 100 + 10 * i;
            l.topo[i] = 20 + 5 * i;
        }
        // Writes to the bank's row directly, without the dialog, so it has to run before the
        // screen or the dialog reads the layout.
        zv::dominio::gravaLayoutCheque(db(), 341, l);
    }

    // Fills the cheque as the user does: bank, account, number, amount left with Tab, payee.
    void preenche(TFrmImpChe* t, const QString& valor = QStringLiteral("1234,56"))
    {
        // Leaving the bank field with Tab is what loads the bank's name and accounts, so the
        // account can be looked up only after it.
        zv::teste::digita(t->EdtCdBanco, QStringLiteral("341"));
        zv::teste::tecla(t->EdtCdBanco, Qt::Key_Tab);
        t->CbxConta->setCurrentIndex(t->CbxConta->findText(QStringLiteral("12345")));
        t->Edit3->setText(QStringLiteral("000123"));
        // The field already holds "0,00", which the typed amount has to replace. Leaving it with
        // Tab afterwards completes the decimals.
        t->EditValor->selectAll();
        zv::teste::digita(t->EditValor, valor);
        zv::teste::tecla(t->EditValor, Qt::Key_Tab);
        t->CbxNominal->setEditText(QStringLiteral("FORNECEDOR ALFA"));
        t->Edit4->setText(QStringLiteral("Pagamento de aluguel"));
        zv::teste::processa();
    }

    // Clicks the button from inside the preview helper, which catches the print preview and
    // returns its pages. A null result means that no preview appeared, which the tests read as
    // printing refused or declined.
    std::shared_ptr<zv::rel::ModeloPaginas> imprime(TFrmImpChe* t, QPushButton* b, const QString& foto)
    {
        return zv::teste::previa([b] { b->click(); }, foto);
    }

    // The issued cheques as "nrCodigo|dsCheque|status|valor|memo".
    QStringList emitidos()
    {
        // Received cheques are left out, and the key order keeps the comparison stable.
        zv::db::Consulta q(db(), QStringLiteral("SELECT nrCodigo, dsCheque, dsStatus, vlCheque, dsMemo FROM Cheque "
                                                "WHERE dsDeb_Cred = 'D' ORDER BY nrCodigo"));
        q.executa();
        QStringList r;
        while (q.proxima())
            r << QStringList{q.valor(0).toString(), q.valor(1).toString(), q.valor(2).toString(),
                             zv::Currency::deVariant(q.valor(3)).formata(2, false), q.valor(4).toString()}
                     .join(u'|');
        return r;
    }

    // Converts 1/96 inch to millimetres with its own formula instead of the program's conversion,
    // so a mistake there would not cancel itself out here. For example, 100 units are about 26.46
    // mm.
    static double mm(int unidades) { return unidades * 25.4 / 96.0; }
};

// Checks the values the screen opens with, then a refused bank followed by a complete cheque on
// the same screen, to show that the refusal leaves the screen usable.
TEST_F(TelaImpCheque, AbreComLocalDataEmpresaEFilialUnica)
{
    TFrmImpChe* t = abre();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Impressão de Cheque"));
    EXPECT_EQ(t->EditLocal->text(), QStringLiteral("CURITIBA(PR),"));
    EXPECT_EQ(t->DTPData->date(), QDate(2026, 10, 7));
    EXPECT_EQ(t->LblEmpresa->text(), QStringLiteral("LOJA MODELO"));
    // With a single branch its code is filled in automatically. Recording a cheque depends on this
    // label.
    EXPECT_EQ(t->LblCdFilial->text(), QStringLiteral("50"));
    EXPECT_EQ(t->EditValor->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(t->CkbCheque->isChecked());
    EXPECT_TRUE(t->CheckBox1->isChecked());
    // findText gives -1 when the name is missing, so zero or more means the payee is offered in
    // the list.
    EXPECT_GE(t->CbxNominal->findText(QStringLiteral("FORNECEDOR ALFA")), 0);

    // A bank without accounts is refused and its fields cleared.
    zv::teste::digita(t->EdtCdBanco, QStringLiteral("237"));
    // The bank is checked when the field is left, not while it is being typed.
    zv::teste::tecla(t->EdtCdBanco, Qt::Key_Tab);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Este banco não possui contas cadastradas!"));
    EXPECT_TRUE(t->EdtCdBanco->text().isEmpty());
    EXPECT_TRUE(t->LblBanco->text().isEmpty());

    preenche(t);
    zv::teste::foto(t, QStringLiteral("impcheque_tela.png"));
    EXPECT_EQ(t->LblBanco->text(), QStringLiteral("ITAU"));
    EXPECT_EQ(t->EdtAgencia->text(), QStringLiteral("501"));
    // An account typed that is not the bank's has no agency.
    t->CbxConta->setEditText(QStringLiteral("999"));
    // The agency belongs to the account picked from the bank's list, so an unknown account must
    // clear the old 501 instead of keeping it.
    EXPECT_TRUE(t->EdtAgencia->text().isEmpty());
}

// The words follow the figures on every change of the amount, not only on Enter.
TEST_F(TelaImpCheque, ExtensoAcompanhaCadaMudancaDoValor)
{
    TFrmImpChe* t = abre();
    ASSERT_NE(t, nullptr);
    t->EditValor->selectAll();
    zv::teste::digita(t->EditValor, QStringLiteral("1234,56"));
    // The amount field has not been left yet, so the words can only come from the typing itself.
    EXPECT_EQ(t->RichEdit1->toPlainText(), QString(19, u' ') + Palavras1234 + QStringLiteral("  ") + QString(52, u'x'));
    // Removing the last digit leaves "1234,5", which reads as fifty centavos although the field
    // still shows one decimal.
    zv::teste::tecla(t->EditValor, Qt::Key_Backspace);
    EXPECT_TRUE(t->RichEdit1->toPlainText().contains(QStringLiteral("CINQUENTA CENTAVOS"))) << t->RichEdit1->toPlainText().toStdString();
    // Leaving the field fills in the missing decimal, giving "1234,50".
    zv::teste::tecla(t->EditValor, Qt::Key_Tab);
    EXPECT_EQ(t->EditValor->text(), QStringLiteral("1234,50"));

    // "Ca&ncelar" clears the cheque and goes back to the amount.
    preenche(t);
    zv::teste::clica(t->BitBtn2);
    EXPECT_TRUE(t->EdtCdBanco->text().isEmpty());
    EXPECT_TRUE(t->Edit3->text().isEmpty());
    EXPECT_TRUE(t->CbxNominal->currentText().isEmpty());
    EXPECT_TRUE(t->RichEdit1->toPlainText().isEmpty());
    EXPECT_EQ(t->EditValor->text(), QStringLiteral("0,00"));
    // The focus returns to the amount, so the next cheque can be typed at once.
    EXPECT_EQ(QApplication::focusWidget(), t->EditValor);
}

// 1234,56 dated in October: the figures, the words and "outubro" at the bank's saved positions,
// one issued cheque "A"; printing again updates that row.
TEST_F(TelaImpCheque, ImprimeNasPosicoesDoBancoEGravaUmChequeEmitido)
{
    // With a complete layout saved first, printing shows no warning, which the check for an empty
    // message list relies on.
    salvaLayout();
    TFrmImpChe* t = abre();
    ASSERT_NE(t, nullptr);
    preenche(t);
    // Differs from the station's date, so the printed day and month and the stored dates must come
    // from the field and not from the clock.
    t->DTPData->setDate(QDate(2026, 10, 15));
    auto m = imprime(t, t->BitBtn1, QStringLiteral("impcheque_previa.png"));
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->quantidadePaginas(), 1);
    // The sheet is 8.5 inches wide, which is 215.9 mm.
    EXPECT_NEAR(m->tamanho.width(), 215.9, 0.01);
    EXPECT_NEAR(m->tamanho.height(), 125.4, 0.01);
    zv::teste::fotoPagina(*m, 0, QStringLiteral("impcheque_pagina.png"));
    // Listed by field index: amount, words, payee, place, day, month, year. The loop uses the same
    // index for the item's name and for its expected position.
    const QString esperados[] = {QStringLiteral(" ## 1234,56 ##"), QString(19, u' ') + Palavras1234 + QStringLiteral("  ") + QString(52, u'x'),
                                 QStringLiteral("FORNECEDOR ALFA"), QStringLiteral("CURITIBA(PR),"), QStringLiteral("15"),
                                 QStringLiteral("outubro"), QStringLiteral("2026")};
    for (int i = 0; i < 7; ++i) {
        const zv::rel::ItemPagina* item = m->item(0, TFrmRelImpCheque::nomeCampo(i));
        // Stops before the item is used if the field was not printed.
        ASSERT_NE(item, nullptr) << i;
        EXPECT_EQ(item->texto, esperados[i]) << i;
        // Left margin 0, top margin 10 mm; positions in 1/96 inch.
        EXPECT_NEAR(item->ret.left(), mm(100 + 10 * i), 0.01) << i;
        // For field 6 the saved top is 50 units, about 13.23 mm, so it prints at about 23.23 mm.
        EXPECT_NEAR(item->ret.top(), 10 + mm(20 + 5 * i), 0.01) << i;
    }
    // This button prints the cheque alone. The stub belongs to the copy button used further down.
    EXPECT_FALSE(m->textos().join(u' ').contains(QStringLiteral("Cópia do cheque")));
    EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().textos().join(u'|').toStdString();
    const QStringList primeiro = emitidos();
    ASSERT_EQ(primeiro.size(), 1);
    // The key is left out of the comparison, because the test cares about what was recorded and
    // not which number it received.
    EXPECT_TRUE(primeiro[0].endsWith(QStringLiteral("|000123|A|1234,56|Pagamento de aluguel"))) << primeiro[0].toStdString();
    EXPECT_EQ(um(QStringLiteral("SELECT cdPessoa FROM Cheque")).toInt(), 50);
    EXPECT_EQ(um(QStringLiteral("SELECT dtBomPara FROM Cheque")).toDate(), QDate(2026, 10, 15));
    EXPECT_EQ(um(QStringLiteral("SELECT dtCompensacao FROM Cheque")).toDate(), QDate(2026, 10, 15));
    EXPECT_EQ(um(QStringLiteral("SELECT dsAgencia FROM Cheque")).toString(), QStringLiteral("501"));

    // The copy prints the stub too, and the same cheque with a new amount updates its row in place.
    t->EditValor->selectAll();
    // Typed with one decimal on purpose: the row must end up with 99,90 after the field is left.
    zv::teste::digita(t->EditValor, QStringLiteral("99,9"));
    zv::teste::tecla(t->EditValor, Qt::Key_Tab);
    auto c = imprime(t, t->BitBtn3, QStringLiteral("impcheque_copia.png"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->quantidadePaginas(), 1); // the stub on the same sheet
    EXPECT_TRUE(c->textos().contains(QStringLiteral("Cópia do cheque número: 000123")));
    EXPECT_TRUE(c->textos().contains(QStringLiteral("Banco: 341 - ITAU")));
    EXPECT_TRUE(c->textos().contains(QStringLiteral("Utilizado para: Pagamento de aluguel")));
    const QStringList segundo = emitidos();
    // Still one row, and the next check finds the same key as before, so the second print added no
    // second cheque.
    ASSERT_EQ(segundo.size(), 1);
    EXPECT_EQ(segundo[0].section(u'|', 0, 0), primeiro[0].section(u'|', 0, 0));
    EXPECT_TRUE(segundo[0].endsWith(QStringLiteral("|000123|A|99,90|Pagamento de aluguel"))) << segundo[0].toStdString();
}

// A cheque already cleared (or returned, cancelled, exchanged) keeps its row; the user chooses
// whether to print without recording.
TEST_F(TelaImpCheque, ChequeEmOutraSituacaoNaoEApagadoEOUsuarioDecide)
{
    salvaLayout();
    // Same branch, bank, account and number as the cheque filled in below, but with status "P".
    // The amount of 500,00, the deposit date and the missing memo would all reveal an overwrite.
    zv::teste::insere(db(), QStringLiteral("Cheque"),
                      {{"nrCodigo", 40}, {"cdPessoa", 50}, {"cdBanco", 341}, {"nrConta", QStringLiteral("12345")},
                       {"dsCheque", QStringLiteral("000123")}, {"dsStatus", QStringLiteral("P")}, {"dsDeb_Cred", QStringLiteral("D")},
                       {"vlCheque", zv::Currency::deTexto(QStringLiteral("500")).paraVariant()}, {"dtDeposito", QDate(2026, 9, 30)}});
    TFrmImpChe* t = abre();
    ASSERT_NE(t, nullptr);
    preenche(t);
    // The answer is queued before the click. False declines the question, so no preview may
    // appear.
    mensagens().responde({false});
    EXPECT_EQ(imprime(t, t->BitBtn1, QStringLiteral("impcheque_nao.png")), nullptr);
    ASSERT_FALSE(mensagens().registros().empty());
    // "No" is the default button, so confirming without reading does not print an unrecorded
    // cheque.
    EXPECT_EQ(mensagens().registros().back().padrao, zv::Mensagens::Botao::Nao);
    // The message shows the status in words, "Compensado", and not the stored letter "P".
    EXPECT_TRUE(mensagens().ultimo().contains(QStringLiteral("\"Compensado\""))) << mensagens().ultimo().toStdString();

    mensagens().responde({true});
    EXPECT_NE(imprime(t, t->BitBtn1, QStringLiteral("impcheque_sim.png")), nullptr);
    // Printing went ahead after the "yes", yet the row keeps its 500,00 and its empty memo.
    EXPECT_EQ(emitidos(), QStringList{QStringLiteral("40|000123|P|500,00|")});
    EXPECT_EQ(um(QStringLiteral("SELECT dtDeposito FROM Cheque")).toDate(), QDate(2026, 9, 30));
}

// The account chosen and deleted by another station before "Imprimir": nothing is recorded and the
// refusal names the account; the user chooses whether to print without recording.
TEST_F(TelaImpCheque, ContaExcluidaEmOutraEstacaoNaoGravaOChequeEOUsuarioDecide)
{
    salvaLayout();
    TFrmImpChe* t = abre();
    ASSERT_NE(t, nullptr);
    preenche(t);
    // Deleted through the other station's connection after the account was chosen, so the screen
    // still shows an account that no longer exists when the cheque is recorded.
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM Conta WHERE cdConta = 10"));
    mensagens().responde({false});
    EXPECT_EQ(imprime(t, t->BitBtn1, QStringLiteral("impcheque_conta_excluida.png")), nullptr);
    ASSERT_FALSE(mensagens().registros().empty());
    // As with the cleared cheque, the default answer is "No".
    EXPECT_EQ(mensagens().registros().back().padrao, zv::Mensagens::Botao::Nao);
    EXPECT_TRUE(mensagens().ultimo().startsWith(
        zv::db::mensagemNomeadoExcluido(QStringLiteral("o cheque"), QStringLiteral("12345")) + QStringLiteral("\nDeseja imprimir")))
        << mensagens().ultimo().toStdString();
    EXPECT_EQ(emitidos(), QStringList());

    mensagens().responde({true});
    EXPECT_NE(imprime(t, t->BitBtn1, QStringLiteral("impcheque_conta_excluida_sim.png")), nullptr);
    // Agreeing to print does not bring the recording back: the table stays empty.
    EXPECT_EQ(emitidos(), QStringList());
}

// Nothing is recorded while "Salvar o cheque após impressão" is unchecked, nor with several
// branches; the cheque prints all the same.
TEST_F(TelaImpCheque, GravaSoComSalvarMarcadoEFilialUnica)
{
    // The two conditions are tested one after the other on the same screen. Each print must give a
    // preview and leave Cheque without issued rows.
    salvaLayout();
    TFrmImpChe* t = abre();
    ASSERT_NE(t, nullptr);
    preenche(t);
    t->CkbCheque->setChecked(false);
    EXPECT_NE(imprime(t, t->BitBtn1, QStringLiteral("impcheque_semsalvar.png")), nullptr);
    EXPECT_TRUE(emitidos().isEmpty());

    // Ticked again so that the empty branch is the one reason left for not recording.
    t->CkbCheque->setChecked(true);
    t->LblCdFilial->clear(); // as with two branches at the opening
    EXPECT_NE(imprime(t, t->BitBtn1, QStringLiteral("impcheque_duasfiliais.png")), nullptr);
    EXPECT_TRUE(emitidos().isEmpty());
}

// Checks the order of the refusals: an empty form is stopped by the required fields, and the
// amount is looked at once those are filled.
TEST_F(TelaImpCheque, SemDuasFiliaisNaoHaFilialNemCampoObrigatorioVazio)
{
    // Inserted before the screen opens, because the branch label is filled at that moment. With
    // two branches the screen does not choose one for the user.
    zv::teste::insere(db(), QStringLiteral("Filial"), {{"cdPessoa", 60}});
    TFrmImpChe* t = abre();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->LblCdFilial->text().isEmpty());
    // Required fields first, then an amount above zero.
    EXPECT_EQ(imprime(t, t->BitBtn1, QStringLiteral("impcheque_obrig.png")), nullptr);
    EXPECT_TRUE(mensagens().ultimo().startsWith(QStringLiteral("Você não preencheu os campos obrigatórios!")));
    // Everything else is filled in, so the message that follows can only concern the amount.
    preenche(t, QStringLiteral("0"));
    EXPECT_EQ(imprime(t, t->BitBtn1, QStringLiteral("impcheque_zero.png")), nullptr);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("O valor do cheque deve ser maior que zero!"));
}

// The layout saved from the copy its dialog read: another station's change of another margin stays,
// its change of the margin the user changed refuses the save.
TEST_F(TelaImpCheque, ConfiguracaoGuardaOQueOutraEstacaoFez)
{
    // Starts with the first left at 100, the second left at 110 and the first top at 20.
    salvaLayout();
    TFrmImpChe* t = abre();
    ASSERT_NE(t, nullptr);
    preenche(t);
    const auto outra = [&](const char* comando) { zv::db::executa(outraEstacao(), QString::fromUtf8(comando)); };
    // Joins the three margins into one text, first left, second left and first top, so one
    // comparison shows whose change survived.
    const auto margens = [&] {
        return um(QStringLiteral("SELECT CAST(Mar_E_1 AS VARCHAR(5)) || '|' || CAST(Mar_E_2 AS VARCHAR(5)) || '|' || "
                                 "CAST(Mar_S_1 AS VARCHAR(5)) FROM Banco WHERE cdBanco = 341"))
            .toString();
    };
    bool visto = false;
    // The click further down opens a modal dialog and does not return until it is closed. The
    // steps are therefore queued first and run inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TFrmConfBanco*>(QApplication::activeModalWidget());
        // If no such dialog is open the steps are skipped, and visto stays false so that the test
        // fails at the end instead of passing unchecked.
        if (!d)
            return;
        visto = true;
        substitui(d->EdtEsquerda[0], QStringLiteral("460"));
        // The other station changes a margin the user left alone, after the dialog has read its
        // copy. The save must write 460 and keep 25, not put back the 20 the dialog had read.
        outra("UPDATE Banco SET Mar_S_1 = 25 WHERE cdBanco = 341");
        zv::teste::clica(d->BitBtn2);
        EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Alteração OK!"));
        EXPECT_EQ(margens(), QStringLiteral("460|110|25"));
        substitui(d->EdtEsquerda[1], QStringLiteral("115"));
        // Now both change the second left: the user typed 115 and the other station stores 112
        // first. The save must be refused.
        outra("UPDATE Banco SET Mar_E_2 = 112 WHERE cdBanco = 341");
        zv::teste::clica(d->BitBtn2);
        EXPECT_EQ(mensagens().ultimo(),
                  zv::db::mensagemCopiaAlterada(QStringLiteral("a configuração do cheque do banco 341 - ITAU")));
        // The refused save wrote nothing: 112 stays, as do the margins from the first round.
        EXPECT_EQ(margens(), QStringLiteral("460|112|25"));
        // Closing the dialog ends its event loop and lets the click that opened it return.
        d->BtnMdSair->click();
    });
    zv::teste::clica(t->BitBtn4);
    EXPECT_TRUE(visto);
}

// The rule at each moment the cheque layout has (the dialog opened, a refused save): the margins and
// the copy the save compares with come from the dialog's read; after a refusal the dialog shows
// what is stored, and the next save keeps another station's top margin instead of writing the
// one the dialog first showed.
TEST_F(TelaImpCheque, ConfiguracaoRegraEmCadaMomento)
{
    // Held outside the callbacks so that they all act on the same dialog. It is created directly
    // and shown without blocking, so no timer is needed here.
    std::unique_ptr<TFrmConfBanco> d;
    const auto margem = [this](const char* coluna) {
        return um(QStringLiteral("SELECT %1 FROM Banco WHERE cdBanco = 341").arg(QString::fromLatin1(coluna))).toString();
    };
    // Describes the dialog to the shared rule check as a set of callbacks and sample values. The
    // check decides when to open, edit, save and let the other station write.
    zv::teste::TelaSobARegra layout{"configuração do cheque"};
    layout.restaura = [&] {
        // The old dialog goes before the layout is restored, so the next one has to read the
        // stored margins afresh.
        d.reset();
        salvaLayout();
    };
    // This dialog has no list to open first, so the step is empty.
    layout.abreLista = [] {};
    layout.abreRegistro = [&] {
        d = std::make_unique<TFrmConfBanco>(341, QStringLiteral("ITAU"));
        d->show();
        zv::teste::processa();
    };
    // Shows the first left margin, the same one that alteraESalva edits and that Mar_E_1 stores.
    layout.mostrado = [&] { return d->EdtEsquerda[0]->text(); };
    layout.alteraESalva = [&](const QString& v) {
        substitui(d->EdtEsquerda[0], v);
        zv::teste::clica(d->BitBtn2);
    };
    // DoUsuario stands for the margin the user edits, Mar_E_1. The other case writes Mar_S_1,
    // which the user does not touch, so a save has to preserve it.
    layout.outraEstacao = [&](zv::teste::Campo c, const QString& v) {
        zv::db::executa(outraEstacao(),
                        c == zv::teste::Campo::DoUsuario ? QStringLiteral("UPDATE Banco SET Mar_E_1 = :v WHERE cdBanco = 341")
                                                         : QStringLiteral("UPDATE Banco SET Mar_S_1 = :v WHERE cdBanco = 341"),
                        {{"v", v.toInt()}});
    };
    layout.gravado = [&](zv::teste::Campo c) { return margem(c == zv::teste::Campo::DoUsuario ? "Mar_E_1" : "Mar_S_1"); };
    layout.recusa = [] { return zv::db::mensagemCopiaAlterada(QStringLiteral("a configuração do cheque do banco 341 - ITAU")); };
    // What salvaLayout() stores for the first left: 100 + 10 × 0.
    layout.original = QStringLiteral("100");
    // The user's and the other station's values are all different, so a stored margin tells who
    // wrote it last.
    layout.usuario[0] = QStringLiteral("460");
    layout.usuario[1] = QStringLiteral("470");
    layout.outraMesmo[0] = QStringLiteral("450");
    layout.outraMesmo[1] = QStringLiteral("455");
    layout.outraOutro[0] = QStringLiteral("25");
    layout.outraOutro[1] = QStringLiteral("30");
    layout.sucesso = QStringLiteral("Alteração OK!");
    zv::teste::confereRegraDaCopia(layout, mensagens());
    zv::teste::foto(d.get(), QStringLiteral("impcheque_configuracao_recusa.png"));
}

// A bank whose layout was never saved prints at the design positions after the message; after
// "&Default" and "&Salvar" in "Configurar" it prints at the default positions.
TEST_F(TelaImpCheque, ConfiguracaoDoBancoDefaultESalvar)
{
    TFrmImpChe* t = abre();
    ASSERT_NE(t, nullptr);
    // With no bank chosen the button answers with a message instead of opening the dialog, so no
    // queued steps are needed for this click.
    zv::teste::clica(t->BitBtn4);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Selecione um banco!"));

    preenche(t);
    // Keeps recording out of this test, which is about positions.
    t->CkbCheque->setChecked(false);
    auto m = imprime(t, t->BitBtn1, QStringLiteral("impcheque_projeto.png"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(mensagens().ultimo(),
              QStringLiteral("Antes de imprimir clique em configurar e selecione default ou coloque as margens dos itens!"));
    // The design places the amount at left 491 and the year at top 106. The 10 mm top margin is
    // added to the printed top here as well.
    EXPECT_NEAR(m->item(0, TFrmRelImpCheque::nomeCampo(ccValor))->ret.left(), mm(491), 0.01);
    EXPECT_NEAR(m->item(0, TFrmRelImpCheque::nomeCampo(ccAno))->ret.top(), 10 + mm(106), 0.01);

    bool visto = false;
    // Queued before the click for the same reason as in the other dialog test: the dialog blocks
    // until it is closed.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TFrmConfBanco*>(QApplication::activeModalWidget());
        if (!d)
            return;
        visto = true;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Configuração da impressão"));
        EXPECT_EQ(d->LblBanco->text(), QStringLiteral("ITAU"));
        // A margin that was never saved shows as empty, not as zero, because zero is a valid
        // position.
        EXPECT_TRUE(d->EdtEsquerda[0]->text().isEmpty());
        zv::teste::foto(d, QStringLiteral("impcheque_configuracao_vazia.png"));
        d->BitBtn2->click(); // all fourteen are required
        EXPECT_TRUE(mensagens().ultimo().startsWith(QStringLiteral("Você não preencheu os campos obrigatórios!")));
        d->BitBtn1->click();
        // The defaults fill the boxes without saving: the amount's left becomes 450 and the year's
        // top, the last of the seven, 135.
        EXPECT_EQ(d->EdtEsquerda[0]->text(), QStringLiteral("450"));
        EXPECT_EQ(d->EdtSuperior[6]->text(), QStringLiteral("135"));
        zv::teste::foto(d, QStringLiteral("impcheque_configuracao.png"));
        // "&Testar" previews a sample cheque at the positions typed, before anything is saved.
        d->EdtEsquerda[ccValor]->setText(QStringLiteral("460"));
        auto teste = zv::teste::previa([d] { d->BtnTestar->click(); }, QStringLiteral("impcheque_testar.png"));
        ASSERT_NE(teste, nullptr);
        EXPECT_EQ(teste->item(0, TFrmRelImpCheque::nomeCampo(ccValor))->texto, QStringLiteral(" ## 1234,56 ##"));
        EXPECT_NEAR(teste->item(0, TFrmRelImpCheque::nomeCampo(ccValor))->ret.left(), mm(460), 0.01);
        // The preview used 460 from the box while the column is still empty, so testing stores
        // nothing.
        EXPECT_TRUE(um(QStringLiteral("SELECT Mar_E_1 FROM Banco WHERE cdBanco = 341")).isNull());
        // Puts the default back before saving, otherwise the bank would keep the trial value and
        // the checks for 450 would fail.
        d->EdtEsquerda[ccValor]->setText(QStringLiteral("450"));
        d->BitBtn2->click();
        EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Alteração OK!"));
        EXPECT_TRUE(d->isVisible()); // stays open until "Sai&r"
        d->BtnMdSair->click();
    });
    zv::teste::clica(t->BitBtn4);
    EXPECT_TRUE(visto);
    // The first left and the seventh top are read back from the table, the two ends of the
    // fourteen margins.
    EXPECT_EQ(um(QStringLiteral("SELECT Mar_E_1 FROM Banco WHERE cdBanco = 341")).toInt(), 450);
    EXPECT_EQ(um(QStringLiteral("SELECT Mar_S_7 FROM Banco WHERE cdBanco = 341")).toInt(), 135);

    // Clears the earlier messages, so that an empty list after printing proves that the warning
    // about a missing layout is gone.
    mensagens().limpa();
    auto d = imprime(t, t->BitBtn1, QStringLiteral("impcheque_padrao.png"));
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(mensagens().textos().isEmpty());
    EXPECT_NEAR(d->item(0, TFrmRelImpCheque::nomeCampo(ccValor))->ret.left(), mm(450), 0.01);
    // The month's top moved to the saved default of 135, so the print now uses the stored layout
    // and not the design positions.
    EXPECT_NEAR(d->item(0, TFrmRelImpCheque::nomeCampo(ccMes))->ret.top(), 10 + mm(135), 0.01);
}

} // namespace
