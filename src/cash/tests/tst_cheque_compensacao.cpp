// What writes a cheque's situation besides the data page: F2 on the shown cheque, the automatic
// clearing of the due cheques of the kind listed and the exchange batch. Each needs the change
// right of tag 17; dates stored are the server's.
#include "TesteCheques.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"

#include <QComboBox>
#include <QLineEdit>

using namespace zv::teste;

namespace {

class ChequeCompensacao : public TesteCheques {};

// F2 with "Hoje" clears the open cheque to "P" with the server's date as the date of deposit,
// "Programada" with its date for deposit; "Cancelar", "No" or a user without the change right
// clear nothing. A cheque that is not open, or the list page, is left alone without a question.
TEST_F(ChequeCompensacao, F2CompensaOChequeMostrado)
{
    const QDate bomPara(2026, 4, 2);
    struct Caso {
        const char* nome;
        QString modos;
        std::vector<Botao> respostas; // the confirmation, then the date question
        QString status;
        QDate deposito;
        QString ultima;
    } casos[] = {
        {"hoje", QStringLiteral("VNAE"), {Botao::Sim, Botao::Sim}, QStringLiteral("P"), Servidor,
         QStringLiteral("Cheque compensado com sucesso!")},
        {"programada", QStringLiteral("VNAE"), {Botao::Sim, Botao::Nao}, QStringLiteral("P"), bomPara,
         QStringLiteral("Cheque compensado com sucesso!")},
        {"cancelar", QStringLiteral("VNAE"), {Botao::Sim, Botao::Cancelar}, QStringLiteral("A"), QDate(), {}},
        {"não confirma", QStringLiteral("VNAE"), {Botao::Nao}, QStringLiteral("A"), QDate(), {}},
        {"sem direito de alterar", QStringLiteral("VNE"), {}, QStringLiteral("A"), QDate(), QStringLiteral("Acesso Negado!")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sql(QStringLiteral("DELETE FROM Cheque"));
        sql(QStringLiteral("DELETE FROM LogEventos"));
        cheque(1, 10, 237, QStringLiteral("000100"), "100,00", "A", bomPara);
        direito17(QLatin1Char('A'), true);
        TFrmCdCheque* t = abreCheques(c.modos);
        ASSERT_NE(t, nullptr);
        if (!c.modos.contains(QLatin1Char('A')))
            direito17(QLatin1Char('A'), false);
        mostra(t, 1);
        mensagens().limpa();
        for (Botao b : c.respostas)
            mensagens().responde({b});
        tecla(t->EdtCheque, Qt::Key_F2);
        processa();
        EXPECT_EQ(status(1), c.status);
        EXPECT_EQ(dataDe("dtDeposito", 1), c.deposito);
        if (!c.ultima.isEmpty()) {
            EXPECT_EQ(mensagens().ultimo(), c.ultima);
        }
        EXPECT_EQ(eventos(), c.status == QLatin1String("P") ? QStringList{QStringLiteral("Compensação de cheque.||1|7")} : QStringList{});
        if (c.status == QLatin1String("P")) {
            EXPECT_EQ(t->MKDDTdeposito->text(), c.deposito.toString(QStringLiteral("dd/MM/yyyy")));
        }
        fecha(QStringLiteral("MiCheque"));
        EstadoLogin().Permissoes = {};
    }
}

TEST_F(ChequeCompensacao, F2IgnoraChequeNaoAbertoEAPaginaDaLista)
{
    cheque(1, 10, 237, QStringLiteral("000100"), "100,00", "D", Estacao);
    cheque(2, 10, 237, QStringLiteral("000200"), "100,00", "A", Estacao);
    TFrmCdCheque* t = abreCheques();
    ASSERT_NE(t, nullptr);
    mostra(t, 1);
    tecla(t->EdtCheque, Qt::Key_F2);
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("nrCodigo"), 2));
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroConsulta);
    tecla(t->edtConsulta, Qt::Key_F2);
    processa();
    EXPECT_TRUE(mensagens().registros().empty());
    EXPECT_EQ(status(1), QStringLiteral("D"));
    EXPECT_EQ(status(2), QStringLiteral("A"));
}

// Automatic clearing changes only the open cheques of the kind listed whose date for deposit is
// on or before the server's date; it logs also when nothing was due. The clearing date is stamped
// only for the installations listed.
TEST_F(ChequeCompensacao, CompensacaoAutomaticaDoTipoListado)
{
    cheque(1, 10, 237, QStringLiteral("1"), "10,00", "A", Servidor.addDays(-5));        // due, received
    cheque(2, 10, 237, QStringLiteral("2"), "10,00", "A", Servidor);                    // due today (server)
    cheque(3, 10, 237, QStringLiteral("3"), "10,00", "A", Servidor.addDays(1));         // not due
    cheque(4, 10, 237, QStringLiteral("4"), "10,00", "A", Servidor.addDays(-5), "D");   // due, issued
    cheque(5, 10, 237, QStringLiteral("5"), "10,00", "D", Servidor.addDays(-5));        // returned
    TFrmCdCheque* t = abreCheques();
    ASSERT_NE(t, nullptr);
    mensagens().responde({Botao::Sim, Botao::Nao}); // yes, "Programada"
    clica(t->BtnCompensar);
    processa();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Cheques compensados!"));
    EXPECT_EQ(coluna(QStringLiteral("SELECT dsStatus FROM Cheque ORDER BY nrCodigo")),
              (QStringList{QStringLiteral("P"), QStringLiteral("P"), QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("D")}));
    EXPECT_EQ(dataDe("dtDeposito", 1), Servidor.addDays(-5));
    EXPECT_EQ(dataDe("dtDeposito", 2), Servidor);
    EXPECT_FALSE(dataDe("dtCompensacao", 1).isValid());
    EXPECT_EQ(eventos(), QStringList{QStringLiteral("Compensação automatica de cheques recebidos||1|7")});

    // Issued cheques, "Hoje", for a listed installation: the clearing date is stamped too.
    EstadoLogin().flagEmpresa = QStringLiteral("LOJA X");
    GravaIniQuillon(QStringLiteral("CHEQUE"), QStringLiteral("CarimbaCompensacao"), QStringLiteral("loja x"));
    t->RgLanc->setItemIndex(1);
    mensagens().responde({Botao::Sim, Botao::Sim});
    clica(t->BtnCompensar);
    EXPECT_EQ(status(4), QStringLiteral("P"));
    EXPECT_EQ(dataDe("dtDeposito", 4), Servidor);
    EXPECT_EQ(dataDe("dtCompensacao", 4), Servidor);
    EXPECT_EQ(status(3), QStringLiteral("A"));

    // Nothing due still logs; "Cancelar" writes nothing; without the change right nothing is asked.
    sql(QStringLiteral("DELETE FROM LogEventos"));
    mensagens().responde({Botao::Sim, Botao::Sim});
    clica(t->BtnCompensar);
    EXPECT_EQ(eventos(), QStringList{QStringLiteral("Compensação automatica de cheques emitidos||1|7")});
    mensagens().responde({Botao::Sim, Botao::Cancelar});
    clica(t->BtnCompensar);
    EXPECT_EQ(eventos().size(), 1);
    direito17(QLatin1Char('A'), false);
    mensagens().limpa();
    clica(t->BtnCompensar);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Acesso Negado!")});
    EXPECT_EQ(eventos().size(), 1);
}

// The exchange page lists the open received cheques of the period; the batch exchanges the checked
// ones at the bank chosen, dated with the server's date, and logs the sum.
TEST_F(ChequeCompensacao, TrocaDosChequesMarcados)
{
    cheque(1, 10, 237, QStringLiteral("1"), "100,00", "A", Estacao);
    cheque(2, 11, 237, QStringLiteral("2"), "50,50", "A", Estacao);
    cheque(3, 11, 237, QStringLiteral("3"), "70,00", "A", Estacao, "D");   // issued: not listed
    cheque(4, 11, 237, QStringLiteral("4"), "80,00", "P", Estacao);        // cleared: not listed
    cheque(5, 11, 237, QStringLiteral("5"), "90,00", "A", Estacao.addDays(1)); // outside the period
    TFrmCdCheque* t = abreCheques();
    ASSERT_NE(t, nullptr);
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCdRelatorio);
    ASSERT_EQ(t->CheckListBox1->count(), 2);
    // The amount with the decimal comma, as the sum box shows it.
    EXPECT_EQ(t->CheckListBox1->item(0)->text(), QStringLiteral("000001 - JOAO DA SILVA - 16/03/2026 - 100,00"));
    EXPECT_TRUE(t->BtnMdSalvar->isEnabled());

    mensagens().limpa();
    t->BtnMdSalvarClick();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Não existem cheques selecionados!"));
    t->CheckListBox1->defineMarcado(1, true);
    EXPECT_EQ(t->EdtSomaCheque->text(), QStringLiteral("50,50"));
    foto(t, QStringLiteral("cheque_troca.png"));
    t->BtnMdSalvarClick();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("É preciso selecionar o banco onde o(s) cheque(s) está(ão) sendo trocado(s)!"));
    t->CbTroca->setCurrentIndex(t->CbTroca->findText(QStringLiteral("ITAU")));
    EXPECT_EQ(t->CbCdTroca->text(), QStringLiteral("341"));
    mensagens().responde({false}); // No drops the selection
    t->BtnMdSalvarClick();
    EXPECT_EQ(t->EdtSomaCheque->text(), QStringLiteral("0,00"));
    EXPECT_EQ(status(2), QStringLiteral("A"));

    t->CheckListBox1->defineMarcado(1, true);
    // Without the change right the batch writes nothing.
    direito17(QLatin1Char('A'), false);
    t->BtnMdSalvarClick();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Acesso Negado!"));
    EXPECT_EQ(status(2), QStringLiteral("A"));
    direito17(QLatin1Char('A'), true);
    mensagens().responde({true});
    t->BtnMdSalvarClick();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Operação Ok!"));
    EXPECT_EQ(status(1), QStringLiteral("A"));
    EXPECT_EQ(status(2), QStringLiteral("T"));
    EXPECT_EQ(coluna1(QStringLiteral("SELECT cdTroca FROM Cheque WHERE nrCodigo = :c"), 2), QStringLiteral("341"));
    EXPECT_EQ(dataDe("dtProrrogado", 2), Servidor);
    EXPECT_EQ(eventos(), QStringList{QStringLiteral("Troca de cheques.||1|7")});
    EXPECT_EQ(zv::Currency::deVariant(um(QStringLiteral("SELECT vlValor FROM LogEventos"))).formata(2, false), QStringLiteral("50,50"));
    EXPECT_EQ(t->CheckListBox1->count(), 1);
}

// Codes of more digits than the list's text once kept (from an import or another branch): the
// ticked cheque 1234567 is the one exchanged, never cheque 123456, and a bank number of five
// digits typed in "Nº Banco" chooses its bank.
TEST_F(ChequeCompensacao, TrocaComCodigosLongosInteiros)
{
    banco(10001, QStringLiteral("BANCO DA MATRIZ"));
    cheque(123456, 10, 237, QStringLiteral("1"), "100,00", "A", Estacao);
    cheque(1234567, 11, 237, QStringLiteral("2"), "50,50", "A", Estacao);
    TFrmCdCheque* t = abreCheques();
    ASSERT_NE(t, nullptr);
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCdRelatorio);
    ASSERT_EQ(t->CheckListBox1->count(), 2);
    int linha = -1;
    for (int i = 0; i < t->CheckListBox1->count(); ++i)
        if (t->CheckListBox1->item(i)->text().startsWith(QStringLiteral("1234567 - ")))
            linha = i;
    ASSERT_GE(linha, 0);
    t->CheckListBox1->defineMarcado(linha, true);
    EXPECT_EQ(t->EdtSomaCheque->text(), QStringLiteral("50,50"));

    digita(t->CbCdTroca, QStringLiteral("10001"));
    tecla(t->CbCdTroca, Qt::Key_Tab);
    EXPECT_EQ(t->CbCdTroca->text(), QStringLiteral("10001"));
    EXPECT_EQ(t->CbTroca->currentText(), QStringLiteral("BANCO DA MATRIZ"));

    mensagens().limpa();
    mensagens().responde({true});
    t->BtnMdSalvarClick();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Operação Ok!"));
    EXPECT_EQ(status(1234567), QStringLiteral("T"));
    EXPECT_EQ(coluna1(QStringLiteral("SELECT cdTroca FROM Cheque WHERE nrCodigo = :c"), 1234567), QStringLiteral("10001"));
    EXPECT_EQ(status(123456), QStringLiteral("A")) << "the cheque of the first six digits stays open";
}

// The exchange page listed cheques 1 and 2 (100,00 and 50,50); both are ticked, and another
// workstation clears cheque 2 (or deletes it, or clears both) before "Salvar". The exchange reads
// each ticked cheque again: it exchanges those still open, says which it left and why, and logs
// the sum it exchanged; with none left to exchange it writes nothing and says so.
TEST_F(ChequeCompensacao, TrocaDizOQueNaoTrocouEGravaSoOQueTrocou)
{
    const struct {
        const char* nome;
        const char* outraEstacao;
        QString mensagem;
        QStringList status;      // of cheques 1 and 2 afterwards ("-": gone)
        QStringList eventos;
        const char* logado;      // the exchange's logged value
    } casos[] = {
        {"compensou um dos marcados", "UPDATE Cheque SET dsStatus = 'P' WHERE nrCodigo = 2",
         QStringLiteral("Foram trocados 1 cheque(s), R$ 100,00. Não foram trocados, porque desde que a lista foi montada, em outra "
                        "estação, o cheque 000002 - MARIA SOUZA (nº 2) foi compensado."),
         {QStringLiteral("T"), QStringLiteral("P")}, {QStringLiteral("Troca de cheques.||1|7")}, "100,00"},
        {"excluiu um dos marcados", "DELETE FROM Cheque WHERE nrCodigo = 2",
         QStringLiteral("Foram trocados 1 cheque(s), R$ 100,00. Não foram trocados, porque desde que a lista foi montada, em outra "
                        "estação, o cheque 000002 foi excluído."),
         {QStringLiteral("T"), QStringLiteral("-")}, {QStringLiteral("Troca de cheques.||1|7")}, "100,00"},
        {"compensou os dois", "UPDATE Cheque SET dsStatus = 'P'",
         QStringLiteral("Nenhum cheque foi trocado: desde que a lista foi montada, em outra estação, o cheque 000001 - JOAO DA "
                        "SILVA (nº 1) foi compensado; o cheque 000002 - MARIA SOUZA (nº 2) foi compensado. Nada foi gravado: "
                        "monte a lista novamente."),
         {QStringLiteral("P"), QStringLiteral("P")}, {}, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        sql(QStringLiteral("DELETE FROM Cheque"));
        sql(QStringLiteral("DELETE FROM LogEventos"));
        cheque(1, 10, 237, QStringLiteral("1"), "100,00", "A", Estacao);
        cheque(2, 11, 237, QStringLiteral("2"), "50,50", "A", Estacao);
        TFrmCdCheque* t = abreCheques();
        ASSERT_NE(t, nullptr);
        pagina(t->PgCtrolMdCadastro, t->TBSheetMdCdRelatorio);
        ASSERT_EQ(t->CheckListBox1->count(), 2);
        clica(t->BtnMarcaTodos);
        EXPECT_EQ(t->EdtSomaCheque->text(), QStringLiteral("150,50"));
        t->CbTroca->setCurrentIndex(t->CbTroca->findText(QStringLiteral("ITAU")));
        zv::db::executa(outraEstacao(), QString::fromUtf8(c.outraEstacao));
        mensagens().limpa();
        mensagens().responde({true});
        clica(t->BtnMdSalvar);
        processa();
        EXPECT_EQ(mensagens().ultimo(), c.mensagem);
        EXPECT_FALSE(mensagens().contem(QStringLiteral("Operação Ok!")));
        QStringList status;
        for (int codigo : {1, 2})
            status << (um(QStringLiteral("SELECT COUNT(*) FROM Cheque WHERE nrCodigo = :c"), {{"c", codigo}}).toInt() == 0
                           ? QStringLiteral("-")
                           : this->status(codigo));
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(eventos(), c.eventos);
        if (c.logado) {
            EXPECT_EQ(zv::Currency::deVariant(um(QStringLiteral("SELECT vlValor FROM LogEventos"))).formata(2, false),
                      QString::fromUtf8(c.logado));
        }
        fecha(QStringLiteral("MiCheque"));
    }
}

// F2 on a cheque shown open that another workstation cancelled (or cleared, or deleted) meanwhile:
// said so before any question, nothing written, no event.
TEST_F(ChequeCompensacao, F2EmChequeMudadoEmOutraEstacaoDizONaoFeito)
{
    const struct {
        const char* nome;
        const char* outraEstacao;
        const char* mensagem;
    } casos[] = {
        {"cancelado", "UPDATE Cheque SET dsStatus = 'C'",
         "O cheque 000100 foi cancelado em outra estação depois de listado. Nada foi alterado."},
        {"compensado", "UPDATE Cheque SET dsStatus = 'P'",
         "O cheque 000100 foi compensado em outra estação depois de listado. Nada foi alterado."},
        {"excluído", "DELETE FROM Cheque", "O cheque 000100 foi excluído em outra estação depois de listado. Nada foi alterado."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        sql(QStringLiteral("DELETE FROM Cheque"));
        sql(QStringLiteral("DELETE FROM LogEventos"));
        cheque(1, 10, 237, QStringLiteral("000100"), "100,00", "A", Estacao);
        TFrmCdCheque* t = abreCheques();
        ASSERT_NE(t, nullptr);
        mostra(t, 1);
        zv::db::executa(outraEstacao(), QString::fromUtf8(c.outraEstacao));
        mensagens().limpa();
        mensagens().responde({Botao::Sim, Botao::Sim});
        tecla(t->EdtCheque, Qt::Key_F2);
        processa();
        EXPECT_EQ(mensagens().textos(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_TRUE(eventos().isEmpty());
        EXPECT_FALSE(dataDe("dtDeposito", 1).isValid());
        fecha(QStringLiteral("MiCheque"));
    }
}

} // namespace
