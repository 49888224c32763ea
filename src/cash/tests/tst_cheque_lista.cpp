// The cheque list: kind, situation, filter fields and period, the row colours, the total and the
// data page filled from a row.
#include "TesteCheques.h"
#include "cash/cheques/ListaCheques.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/GrupoOpcoes.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQueryModel>

using namespace zv::teste;
namespace L = zv::caixa::cheques;

namespace {

// Shared by the list tests below. They seed cheques through the base class, open the form with
// abreCheques and compare what its query then holds.
class ChequeLista : public TesteCheques {
protected:
    // Reads nrCodigo from the form's own query in row order, so a comparison with it checks the
    // sorting as well as the filtering. An empty list gives an empty QStringList.
    QStringList listados(TFrmCdCheque* t)
    {
        QStringList r;
        for (int i = 0; i < t->ADOQryConsulta->rowCount(); ++i)
            r << t->ADOQryConsulta->record(i).value(QStringLiteral("nrCodigo")).toString();
        return r;
    }
};

TEST(CorCheque, DataParaDepositoESituacao)
{
    // Today is passed to corCheque as an argument, so the expected colours do not depend on the
    // day the test runs. A date equal to today gives Azul whatever the status. On another day "P"
    // gives Verde, before or after today; a status other than "P" gives Vermelho once the date has
    // passed, and "A" with a date still ahead gives Normal.
    const QDate hoje(2026, 3, 16);
    struct Caso {
        QDate bomPara;
        const char* status;
        L::CorCheque cor;
    } casos[] = {
        {hoje, "P", L::CorCheque::Azul},          // today wins over cleared
        {hoje, "A", L::CorCheque::Azul},
        {hoje.addDays(-1), "P", L::CorCheque::Verde},
        {hoje.addDays(3), "P", L::CorCheque::Verde},
        {hoje.addDays(-1), "A", L::CorCheque::Vermelho},
        {hoje.addDays(-1), "D", L::CorCheque::Vermelho},
        {hoje.addDays(-1), "T", L::CorCheque::Vermelho},
        {hoje.addDays(1), "A", L::CorCheque::Normal},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(L::corCheque(c.bomPara, QString::fromLatin1(c.status), hoje), c.cor) << c.bomPara.toString().toStdString() << c.status;
}

// Kind, situation with the returned sub-state and collection, the exchange bank, the period with
// both bounds and the text filters (a prefix, typed signs taken literally, an empty text filters
// nothing; an empty amount is 0).
TEST_F(ChequeLista, FiltrosDaLista)
{
    const QDate d = Estacao;
    // Of the eight cheques six are listed at opening: 7 falls one day past the period and 8 is of
    // the other kind. The rows of customer 10 come before those of customer 11, although cheque 2
    // has the earliest date of all.
    cheque(1, 10, 237, QStringLiteral("100"), "10,00", "A", d);
    cheque(2, 11, 341, QStringLiteral("200"), "20,00", "P", d.addDays(-360));    // first day of the period
    cheque(3, 11, 237, QStringLiteral("300"), "30,00", "D", d.addDays(360));     // last day
    cheque(4, 10, 237, QStringLiteral("400"), "40,00", "D", d);
    cheque(5, 10, 237, QStringLiteral("500"), "50,00", "T", d);
    cheque(6, 10, 341, QStringLiteral("600"), "60,00", "T", d);
    cheque(7, 10, 237, QStringLiteral("700"), "70,00", "A", d.addDays(361));     // outside
    cheque(8, 12, 237, QStringLiteral("800"), "80,00", "A", d, "D");            // issued
    // Cheque 3 carries both the 'N' sub-state and the collection mark, so each of those two
    // filters, applied alone, must leave just that one of the two returned cheques.
    sql(QStringLiteral("UPDATE Cheque SET dsSitCheque = 'N', dsCobranca = 'S' WHERE nrCodigo = 3"));
    sql(QStringLiteral("UPDATE Cheque SET dsSitCheque = 'P' WHERE nrCodigo = 4"));
    sql(QStringLiteral("UPDATE Cheque SET cdTroca = 237 WHERE nrCodigo = 5"));
    sql(QStringLiteral("UPDATE Cheque SET cdTroca = 341 WHERE nrCodigo = 6"));
    // These names differ only in the last character. Were % a wildcard, "jose 100%" would find
    // cheques 1 and 2; were _ one, "JOSE 10_0" would find cheque 2.
    sql(QStringLiteral("UPDATE Cheque SET dsCorrentista = 'JOSE 100%' WHERE nrCodigo = 1"));
    sql(QStringLiteral("UPDATE Cheque SET dsCorrentista = 'JOSE 1000' WHERE nrCodigo = 2"));

    TFrmCdCheque* t = abreCheques();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->CmbConsulta->count(), 16);
    EXPECT_EQ(t->DtData1->date(), d.addDays(-360));
    EXPECT_EQ(t->DtData2->date(), d.addDays(360));
    EXPECT_EQ(listados(t), (QStringList{QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
                                        QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(t->LblListados->text(), QStringLiteral("Listados --> 6"));

    // Changes the situation through the form's handler RgCitClick, not by calling CarregaLista, so
    // what the handler does to the dependent controls is tested too, such as enabling
    // RGSitCheqDev.
    const auto situacao = [&](int i) {
        t->RgCit->setItemIndex(i);
        t->RgCitClick();
        processa();
    };
    situacao(L::SitDevolvidos);
    EXPECT_TRUE(t->RGSitCheqDev->isEnabled());
    EXPECT_EQ(listados(t), (QStringList{QStringLiteral("4"), QStringLiteral("3")}));
    t->RGSitCheqDev->setItemIndex(L::DevNaoPago);
    t->CarregaLista();
    EXPECT_EQ(listados(t), QStringList{QStringLiteral("3")});
    // The sub-state goes back to DevTodos first, so that the collection box alone narrows the list
    // from 4 and 3 to 3.
    t->RGSitCheqDev->setItemIndex(L::DevTodos);
    t->CkBConsCobranca->setChecked(true);
    t->CarregaLista();
    EXPECT_EQ(listados(t), QStringList{QStringLiteral("3")});
    t->CkBConsCobranca->setChecked(false);

    situacao(L::SitTrocados);
    EXPECT_EQ(t->CbBancoTroca->currentText(), QStringLiteral("(Todos)"));
    EXPECT_EQ(listados(t), (QStringList{QStringLiteral("5"), QStringLiteral("6")}));
    // No CarregaLista follows: choosing a bank must reload the list by itself. The match is on
    // cdTroca, which is 237 for cheque 5 and 341 for cheque 6.
    t->CbBancoTroca->setCurrentIndex(t->CbBancoTroca->findText(QStringLiteral("ITAU")));
    EXPECT_EQ(listados(t), QStringList{QStringLiteral("6")});

    situacao(L::SitTodos);
    t->RgLanc->setItemIndex(1);
    t->CarregaLista();
    EXPECT_EQ(listados(t), QStringList{QStringLiteral("8")});
    // Back to received cheques without a reload; the first case of the loop below brings the list
    // up to date.
    t->RgLanc->setItemIndex(0);

    // FiltroCorrentista looks at the customer, not at dsCorrentista: "maria" finds cheque 2
    // although its dsCorrentista is 'JOSE 1000'. FiltroCodigo is likewise the customer's code, so
    // "11" finds cheques 2 and 3.
    struct Caso {
        int campo;
        QString texto;
        QStringList esperado;
    } casos[] = {
        {L::FiltroCorrentista, QStringLiteral("maria"), {QStringLiteral("2"), QStringLiteral("3")}},
        {L::FiltroCodigo, QString(), {QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
                                      QStringLiteral("2"), QStringLiteral("3")}},
        {L::FiltroCodigo, QStringLiteral("11"), {QStringLiteral("2"), QStringLiteral("3")}},
        {L::FiltroNomeBanco, QStringLiteral("ita"), {QStringLiteral("2"), QStringLiteral("6")}},
        {L::FiltroNumeroCheque, QStringLiteral("30"), {QStringLiteral("3")}},
        {L::FiltroTitular, QStringLiteral("jose 100%"), {QStringLiteral("1")}},
        {L::FiltroTitular, QStringLiteral("JOSE 10_0"), {}},
        {L::FiltroValor, QStringLiteral("40,00"), {QStringLiteral("4")}},
        {L::FiltroValor, QStringLiteral("abc"), {}},
        {L::FiltroValor, QString(), {}}, // an empty amount is 0: no cheque of 0,00 in the period
        {L::FiltroDataBomPara, QStringLiteral("texto ignorado"), {QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("5"),
                                                               QStringLiteral("6")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        SCOPED_TRACE(c.texto.toStdString());
        t->CmbConsulta->setCurrentIndex(c.campo);
        if (c.campo == L::FiltroDataBomPara) {
            // Only the first date is silenced, so the list is not reloaded with the new start and
            // the old end; the change of DtData2 then signals with both bounds in place. The
            // period is not restored afterwards, so this case has to stay last.
            const QSignalBlocker b(t->DtData1);
            t->DtData1->setDate(d);
            t->DtData2->setDate(d);
        }
        // QLineEdit signals a change only when the text differs from the one it holds.
        // Neighbouring cases therefore need different texts.
        t->edtConsulta->setText(c.texto);
        processa();
        QStringList obtido = listados(t);
        QStringList esperado = c.esperado;
        // Both sides are sorted because these cases check which rows are found, not their order; a
        // row listed twice would still fail.
        obtido.sort();
        esperado.sort();
        EXPECT_EQ(obtido, esperado);
    }
}

// The total needs the change right and covers every listed row; a new filter text resets it.
TEST_F(ChequeLista, TotalDaListaPedeODireitoDeAlterar)
{
    cheque(1, 10, 237, QStringLiteral("100"), "1.000,25", "A", Estacao);
    cheque(2, 11, 237, QStringLiteral("200"), "20,00", "A", Estacao);
    TFrmCdCheque* t = abreCheques(QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    clica(t->CheckBox1);
    EXPECT_FALSE(t->CheckBox1->isChecked());
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Acesso Negado!"));
    EXPECT_EQ(t->EdtTotal->text(), QStringLiteral("0,00"));
    // The right is granted while the form is already open, and the next click must succeed without
    // reopening it.
    direito17(QLatin1Char('A'), true);
    clica(t->CheckBox1);
    EXPECT_EQ(t->EdtTotal->text(), QStringLiteral("1.020,25"));
    digita(t->edtConsulta, QStringLiteral("x"));
    EXPECT_EQ(t->EdtTotal->text(), QStringLiteral("0,00"));
    EXPECT_FALSE(t->CheckBox1->isChecked());
}

// A total shown follows the list it sums: a returned sub-state chosen, or a cheque cleared with F2
// that leaves the list, gives the total of the rows listed then, never the one of before.
TEST_F(ChequeLista, TotalMostradoAcompanhaALista)
{
    cheque(1, 10, 237, QStringLiteral("100"), "30,00", "D", Estacao);
    cheque(2, 11, 237, QStringLiteral("200"), "40,00", "D", Estacao);
    cheque(3, 10, 237, QStringLiteral("300"), "50,00", "A", Estacao);
    cheque(4, 11, 237, QStringLiteral("400"), "60,00", "A", Estacao);
    sql(QStringLiteral("UPDATE Cheque SET dsSitCheque = 'N' WHERE nrCodigo = 1"));
    sql(QStringLiteral("UPDATE Cheque SET dsSitCheque = 'P' WHERE nrCodigo = 2"));
    TFrmCdCheque* t = abreCheques();
    ASSERT_NE(t, nullptr);
    // Finds an option's button by its object name, the group's name plus "Item" and the index, so
    // that the test goes through a real click.
    const auto item = [](TGrupoOpcoes* g, int i) {
        return g->findChild<QAbstractButton*>(g->objectName() + QStringLiteral("Item") + QString::number(i));
    };
    clica(item(t->RgCit, L::SitDevolvidos));
    clica(t->CheckBox1);
    ASSERT_EQ(t->EdtTotal->text(), QStringLiteral("70,00"));
    clica(item(t->RGSitCheqDev, L::DevNaoPago));
    EXPECT_EQ(listados(t), QStringList{QStringLiteral("1")});
    EXPECT_EQ(t->EdtTotal->text(), QStringLiteral("30,00"));

    // The box stays ticked from the returned list, so the new list shows its total at once: 50,00
    // + 60,00 = 110,00.
    clica(item(t->RgCit, L::SitACompensar));
    ASSERT_EQ(t->EdtTotal->text(), QStringLiteral("110,00"));
    mostra(t, 3);
    // Both answers are set before the key is pressed, because the questions come up while F2 is
    // being handled.
    mensagens().responde({Botao::Sim, Botao::Sim});
    tecla(t->EdtCheque, Qt::Key_F2);
    processa();
    EXPECT_EQ(status(3), QStringLiteral("P"));
    EXPECT_EQ(listados(t), QStringList{QStringLiteral("4")});
    EXPECT_TRUE(t->CheckBox1->isChecked());
    // Cheque 3 is now "P" and has left the list: 110,00 - 50,00 = 60,00, with the box still
    // ticked.
    EXPECT_EQ(t->EdtTotal->text(), QStringLiteral("60,00"));
}

// A row shown on the data page: every field, the issued cheque's own account, the exchange bank
// and the who-and-when label.
TEST_F(ChequeLista, DadosDoChequeMostrado)
{
    conta(1, 237, QStringLiteral("77777"), 501);
    cheque(1, 12, 237, QStringLiteral("000321"), "321,50", "T", Estacao, "D", QStringLiteral("77777"));
    // The exchange bank 341 differs from the cheque's own bank 237, so a mix-up of the two combos
    // would show.
    sql(QStringLiteral("UPDATE Cheque SET cdTroca = 341, dsUsuario = '7 ANA', dtAlteracao = :d, dsCorrentista = 'LOJA', "
                       "dsAline = NULL, CpfCnpj = '12345678909' WHERE nrCodigo = 1"),
        {{"d", QDate(2026, 3, 1)}});
    TFrmCdCheque* t = abreCheques();
    ASSERT_NE(t, nullptr);
    // The list opens on received cheques, so the kind must change before this issued one can be
    // shown.
    t->RgLanc->setItemIndex(1);
    t->CarregaLista();
    mostra(t, 1);
    EXPECT_EQ(t->CbxNome->currentText(), QStringLiteral("LOJA MATRIZ"));
    EXPECT_EQ(t->EdtCodCli->text(), QStringLiteral("12"));
    EXPECT_EQ(t->CbxBanco->currentText(), QStringLiteral("BRADESCO"));
    EXPECT_EQ(t->RgLancamento->itemAtual(), QStringLiteral("Emitido"));
    // isVisibleTo asks whether the combo would be visible within the form, so the answer does not
    // depend on the form being on screen.
    EXPECT_TRUE(t->CBConta->isVisibleTo(t));
    EXPECT_EQ(t->CBConta->currentText(), QStringLiteral("77777"));
    EXPECT_EQ(t->EdtValor->text(), QStringLiteral("321,50"));
    EXPECT_EQ(t->RgSituacao->itemAtual(), QStringLiteral("Trocados no Banco"));
    EXPECT_EQ(t->CbTrocado->currentText(), QStringLiteral("ITAU"));
    EXPECT_EQ(t->CbCdTrocado->text(), QStringLiteral("341"));
    EXPECT_EQ(t->DtDeposito->date(), Estacao);
    EXPECT_EQ(t->LblCadastro->text(), QStringLiteral("Atualizado por: 7 ANA Data: 01/03/2026"));
    // Showing a row does not open it for editing: the name field stays disabled.
    EXPECT_FALSE(t->CbxNome->isEnabled());
    foto(t, QStringLiteral("cheque_dados.png"));
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroConsulta);
    foto(t, QStringLiteral("cheque_lista.png"));
}

} // namespace
