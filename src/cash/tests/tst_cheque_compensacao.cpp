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
    EXPECT_EQ(t->CheckListBox1->item(0)->text(), QStringLiteral("000001 - JOAO DA SILVA - 16/03/2026 - 100.00"));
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

// A cheque settled at another workstation after the lists were read is left as it is by the
// exchange and by the clearing of one cheque.
TEST_F(ChequeCompensacao, ChequeJaMovidoEmOutraEstacaoNaoEMudado)
{
    using zv::vendas::DataDeposito;
    using zv::vendas::TGravacaoCheque;
    cheque(1, 10, 237, QStringLiteral("1"), "10,00", "A", Estacao);
    cheque(2, 10, 237, QStringLiteral("2"), "10,00", "P", Estacao);
    cheque(3, 10, 237, QStringLiteral("3"), "10,00", "C", Estacao);
    EXPECT_EQ(TGravacaoCheque::troca(db(), {1, 2}, 341, zv::Currency::deTexto(QStringLiteral("20,00")), 7), 1);
    EXPECT_EQ(coluna(QStringLiteral("SELECT dsStatus || COALESCE(CAST(cdTroca AS VARCHAR(5)), '-') FROM Cheque ORDER BY nrCodigo")),
              (QStringList{QStringLiteral("T341"), QStringLiteral("P-"), QStringLiteral("C-")}));
    EXPECT_FALSE(TGravacaoCheque::compensa(db(), 3, DataDeposito::Hoje, 7).has_value());
    EXPECT_EQ(status(3), QStringLiteral("C"));
    EXPECT_FALSE(dataDe("dtDeposito", 3).isValid());
}

} // namespace
