// The cheque registry's data page: the reader line, a new cheque with its key and event row, the
// refused duplicate, the returned sub-state a new cheque starts with, a change of number and of
// situation with the date question, and the deletion.
#include "TesteCheques.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/GrupoOpcoes.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace zv::teste;

namespace {

class ChequeCadastro : public TesteCheques {
protected:
    // A new received cheque of JOAO at BRADESCO, typed as the user does; not saved.
    void digitaNovo(TFrmCdCheque* t, const QString& numero, const QString& valor)
    {
        novo(t);
        digita(t->EdtCodCli, QStringLiteral("10"));
        sai(t->EdtCodCli);
        digita(t->CbnBanco, QStringLiteral("237"));
        sai(t->CbnBanco);
        t->EdtConta->setText(QStringLiteral("55555"));
        t->EdtCheque->setText(numero);
        t->EdtValor->setText(valor);
    }
};

// The CMC-7 line read by the cheque reader fills bank, agency, clearing code, cheque number and the
// account of the kind: the free account box for a received cheque, the own-account combo for an
// issued one. The bank read shows its name.
TEST_F(ChequeCadastro, LinhaDaLeitoraPreencheBancoAgenciaCompensacaoNumeroEConta)
{
    // Positions: 2-4 bank, 5-8 agency, 11-13 clearing, 14-19 cheque, 23-32 account.
    const QString linha = QStringLiteral("<2371234") + QStringLiteral("5<") + QStringLiteral("018") + QStringLiteral("000123")
                          + QStringLiteral("4>9") + QStringLiteral("0000123456") + QStringLiteral(":");
    TFrmCdCheque* t = abreCheques();
    ASSERT_NE(t, nullptr);
    for (int emitido : {0, 1}) {
        SCOPED_TRACE(emitido);
        novo(t);
        t->RgLancamento->setItemIndex(emitido);
        t->RgLancamentoClick();
        digita(t->Edit1, linha);
        sai(t->Edit1);
        EXPECT_EQ(t->CbnBanco->text(), QStringLiteral("237"));
        EXPECT_EQ(t->CbxBanco->currentText(), QStringLiteral("BRADESCO"));
        EXPECT_EQ(t->EdtAgencia->text(), QStringLiteral("1234"));
        EXPECT_EQ(t->EdtComp->text(), QStringLiteral("018"));
        EXPECT_EQ(t->EdtCheque->text(), QStringLiteral("000123"));
        if (emitido) {
            EXPECT_EQ(t->CBConta->currentText(), QStringLiteral("0000123456"));
            EXPECT_TRUE(t->CBConta->isVisibleTo(t) && !t->EdtConta->isVisibleTo(t));
        } else {
            EXPECT_EQ(t->EdtConta->text(), QStringLiteral("0000123456"));
            EXPECT_TRUE(t->EdtConta->isVisibleTo(t) && !t->CBConta->isVisibleTo(t));
        }
        t->BtnMdCancelarClick();
    }
}

// A new cheque takes the largest key plus one inside its transaction, stores who wrote it with
// the server's date and one event row; the same number, account, person and bank is refused, the
// same number in another account is accepted.
TEST_F(ChequeCadastro, NovoChequeChaveAutorEventoEDuplicidade)
{
    cheque(41, 11, 341, QStringLiteral("900001"), "10,00", "A", Estacao);
    TFrmCdCheque* t = abreCheques();
    ASSERT_NE(t, nullptr);
    digitaNovo(t, QStringLiteral("000777"), QStringLiteral("1.234,56"));
    EXPECT_EQ(t->EdtComp->text(), QStringLiteral("006"));
    EXPECT_EQ(t->DTCadastro->date(), Estacao);
    foto(t, QStringLiteral("cheque_novo.png"));
    mensagens().responde({false}); // no further cheque
    t->BtnMdSalvarClick();
    processa();
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Inclusão Ok!  Deseja Lançar outro cheque para este correntista?")));
    EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
    EXPECT_EQ(coluna1(QStringLiteral("SELECT dsCheque FROM Cheque WHERE nrCodigo = :c"), 42), QStringLiteral("000777"));
    EXPECT_EQ(zv::Currency::deVariant(um(QStringLiteral("SELECT vlCheque FROM Cheque WHERE nrCodigo = 42"))).formata(2, false),
              QStringLiteral("1234,56"));
    EXPECT_EQ(coluna1(QStringLiteral("SELECT dsUsuario FROM Cheque WHERE nrCodigo = :c"), 42), QStringLiteral("7 ANA"));
    EXPECT_EQ(dataDe("dtAlteracao", 42), Servidor);
    EXPECT_EQ(status(42), QStringLiteral("A"));
    EXPECT_EQ(coluna1(QStringLiteral("SELECT dsDeb_Cred || cdPessoa || '/' || nrConta FROM Cheque WHERE nrCodigo = :c"), 42),
              QStringLiteral("C10/55555"));
    EXPECT_EQ(eventos(), QStringList{QStringLiteral("Cadastro de cheque Nr: |000777|1|7")});

    // The same cheque again is refused; in another account it is a cheque of its own.
    mensagens().limpa();
    digitaNovo(t, QStringLiteral("000777"), QStringLiteral("5,00"));
    t->BtnMdSalvarClick();
    EXPECT_TRUE(mensagens().ultimo().startsWith(QStringLiteral("Este cheque já está cadastrado para este correntista")));
    EXPECT_EQ(t->Status, TFrmMdCadastro::Novo);
    t->EdtConta->setText(QStringLiteral("66666"));
    mensagens().responde({false});
    t->BtnMdSalvarClick();
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Cheque WHERE dsCheque = '000777'")).toInt(), 2);
    EXPECT_EQ(um(QStringLiteral("SELECT MAX(nrCodigo) FROM Cheque")).toInt(), 43);
}

// Yes to "another cheque" keeps the mode and every field, so the next cheque read is saved for the
// same person.
TEST_F(ChequeCadastro, OutroChequeDoMesmoCorrentistaMantemOsCampos)
{
    TFrmCdCheque* t = abreCheques();
    ASSERT_NE(t, nullptr);
    digitaNovo(t, QStringLiteral("000001"), QStringLiteral("10,00"));
    mensagens().responde({true});
    t->BtnMdSalvarClick();
    processa();
    EXPECT_EQ(t->Status, TFrmMdCadastro::Novo);
    EXPECT_EQ(t->CbxNome->currentText(), QStringLiteral("JOAO DA SILVA"));
    EXPECT_EQ(QApplication::focusWidget(), t->Edit1);
    t->EdtCheque->setText(QStringLiteral("000002"));
    mensagens().responde({false});
    t->BtnMdSalvarClick();
    EXPECT_EQ(coluna(QStringLiteral("SELECT dsCheque || '/' || cdPessoa FROM Cheque ORDER BY nrCodigo")),
              (QStringList{QStringLiteral("000001/10"), QStringLiteral("000002/10")}));
}

// Enter in the observations starts a new line: the Enter-as-Tab hook is off while the memo has
// the focus and back on when the focus leaves it.
TEST_F(ChequeCadastro, EnterNasObservacoesNaoPulaDeCampo)
{
    using zv::FiltroTeclado;
    TFrmCdCheque* t = abreCheques();
    ASSERT_NE(t, nullptr);
    novo(t);
    ASSERT_EQ(FiltroTeclado::instancia().modo(), FiltroTeclado::Modo::Completo);
    t->MEMO->setFocus();
    processa();
    EXPECT_EQ(FiltroTeclado::instancia().modo(), FiltroTeclado::Modo::SemEnter);
    t->EdtTel->setFocus();
    processa();
    EXPECT_EQ(FiltroTeclado::instancia().modo(), FiltroTeclado::Modo::Completo);
}

// The validations stop the save in order and keep the mode.
TEST_F(ChequeCadastro, ValidacoesDoSalvar)
{
    TFrmCdCheque* t = abreCheques();
    ASSERT_NE(t, nullptr);
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        QString mensagem;
    } casos[] = {
        {"valor zero", [&] { t->EdtValor->setText(QStringLiteral("0,00")); }, QStringLiteral("O valor do cheque terá que ser maior que 0!")},
        {"troca sem banco",
         [&] {
             t->RgSituacao->setItemIndex(4);
             t->RgSituacaoClick();
         },
         QStringLiteral("É preciso selecionar o banco onde o cheque foi trocado!")},
        {"CPF com dígito errado", [&] { t->EdtCPFCNPJ->setText(QStringLiteral("123.456.789-00")); },
         QStringLiteral("CPF inválido. Redigite ou deixe em branco!")},
        {"CNPJ com dígito errado", [&] { t->EdtCPFCNPJ->setText(QStringLiteral("11.222.333/0001-00")); },
         QStringLiteral("CNPJ inválido. Redigite ou deixe em branco!")},
        {"depósito antes do cadastro numa instalação listada",
         [&] {
             EstadoLogin().flagEmpresa = QStringLiteral("LOJA X");
             GravaIniQuillon(QStringLiteral("CHEQUE"), QStringLiteral("ValidaDataDeposito"), QStringLiteral("LOJA X"));
             t->DtDeposito->setDate(Estacao.addDays(-1));
         },
         QStringLiteral("Data de depósito é menor que a data de cadastro!")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        digitaNovo(t, QStringLiteral("000001"), QStringLiteral("10,00"));
        c.prepara();
        mensagens().limpa();
        t->BtnMdSalvarClick();
        EXPECT_EQ(mensagens().ultimo(), c.mensagem);
        EXPECT_EQ(t->Status, TFrmMdCadastro::Novo);
        t->BtnMdCancelarClick();
    }
    // A 10-character document is stored unchecked, without its punctuation.
    digitaNovo(t, QStringLiteral("000001"), QStringLiteral("10,00"));
    t->EdtCPFCNPJ->setText(QStringLiteral("123.456.789-0"));
    mensagens().responde({false});
    t->BtnMdSalvarClick();
    EXPECT_EQ(um(QStringLiteral("SELECT CpfCnpj FROM Cheque")).toString(), QStringLiteral("1234567890"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM LogEventos")).toInt(), 1);
}

// "Novo" after showing a returned, unpaid cheque starts the new one with "Nenhum": it is stored
// without the returned sub-state.
TEST_F(ChequeCadastro, NovoChequeComecaSemSituacaoDeDevolvido)
{
    cheque(5, 11, 341, QStringLiteral("000005"), "50,00", "D", Estacao);
    sql(QStringLiteral("UPDATE Cheque SET dsSitCheque = 'N', dsCobranca = 'S' WHERE nrCodigo = 5"));
    TFrmCdCheque* t = abreCheques();
    ASSERT_NE(t, nullptr);
    mostra(t, 5);
    EXPECT_EQ(t->RGSitDev->ItemIndex(), 0);
    digitaNovo(t, QStringLiteral("000006"), QStringLiteral("20,00"));
    EXPECT_EQ(t->RGSitDev->itemAtual(), QStringLiteral("Nenhum"));
    mensagens().responde({false});
    t->BtnMdSalvarClick();
    EXPECT_EQ(coluna1(QStringLiteral("SELECT dsSitCheque FROM Cheque WHERE nrCodigo = :c"), 6), QStringLiteral("<nulo>"));
    EXPECT_EQ(coluna1(QStringLiteral("SELECT dsCobranca FROM Cheque WHERE nrCodigo = :c"), 6), QStringLiteral("<nulo>"));
}

// A change that alters the number writes three event rows; a move to "Compensado" without a date
// of deposit asks: "Hoje" stores the server's date, "Programada" the date for deposit, "Cancelar"
// saves nothing. An empty return reason is stored as 0 by a change.
TEST_F(ChequeCadastro, AlteracaoDeNumeroESituacaoComAPerguntaDaData)
{
    const QDate bomPara(2026, 4, 10);
    cheque(1, 10, 237, QStringLiteral("000100"), "100,00", "A", bomPara);
    TFrmCdCheque* t = abreCheques();
    ASSERT_NE(t, nullptr);
    mostra(t, 1);
    botao(t, "BtnMdAlterar")->click();
    processa();
    ASSERT_EQ(t->Status, TFrmMdCadastro::Alterar);
    EXPECT_FALSE(t->CbxNome->isEnabled());
    t->EdtCheque->setText(QStringLiteral("000101"));
    t->RgSituacao->setItemIndex(1);
    t->RgSituacaoClick();

    mensagens().responde({Botao::Cancelar});
    t->BtnMdSalvarClick();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Digite a data do depósito!"));
    EXPECT_EQ(t->Status, TFrmMdCadastro::Alterar);
    EXPECT_EQ(status(1), QStringLiteral("A"));
    EXPECT_TRUE(eventos().isEmpty());

    mensagens().responde({Botao::Sim});
    t->BtnMdSalvarClick();
    processa();
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Alteração Ok!")));
    EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
    EXPECT_EQ(status(1), QStringLiteral("P"));
    EXPECT_EQ(dataDe("dtDeposito", 1), Servidor);
    EXPECT_EQ(coluna1(QStringLiteral("SELECT dsCheque FROM Cheque WHERE nrCodigo = :c"), 1), QStringLiteral("000101"));
    EXPECT_EQ(coluna1(QStringLiteral("SELECT cdAline FROM Cheque WHERE nrCodigo = :c"), 1), QStringLiteral("0"));
    const QString troca = QStringLiteral("Alteração de número de cheque: 000100 para 000101");
    EXPECT_EQ(eventos(), (QStringList{QStringLiteral("Alteração de cheque Nr: |000101|1|7"), troca + QStringLiteral("|000100|1|7"),
                                      troca + QStringLiteral("|000101|1|7")}));

    // "Programada" on another open cheque stores its date for deposit; a cleared one is not asked.
    cheque(2, 10, 237, QStringLiteral("000200"), "20,00", "A", bomPara);
    t->CarregaLista();
    mostra(t, 2);
    botao(t, "BtnMdAlterar")->click();
    t->RgSituacao->setItemIndex(1);
    mensagens().limpa();
    mensagens().responde({Botao::Nao});
    t->BtnMdSalvarClick();
    EXPECT_EQ(dataDe("dtDeposito", 2), bomPara);
    mostra(t, 2);
    botao(t, "BtnMdAlterar")->click();
    t->MKDDTdeposito->clear();
    mensagens().limpa();
    t->BtnMdSalvarClick();
    EXPECT_FALSE(mensagens().contem(QStringLiteral("Digite a data do depósito!")));
    EXPECT_EQ(mensagens().registros().size(), 1u); // only "Alteração Ok!"
}

// A change keeps the cheque's account and clearing code: the boxes take no typing then, so the
// page never shows a value the save leaves out after "Alteração Ok!".
TEST_F(ChequeCadastro, AlteracaoNaoDeixaDigitarContaNemCompensacao)
{
    cheque(1, 10, 237, QStringLiteral("000100"), "100,00", "A", Estacao);
    TFrmCdCheque* t = abreCheques();
    ASSERT_NE(t, nullptr);
    mostra(t, 1);
    botao(t, "BtnMdAlterar")->click();
    processa();
    ASSERT_EQ(t->Status, TFrmMdCadastro::Alterar);
    for (QLineEdit* e : {t->EdtConta, t->EdtComp}) {
        const QString antes = e->text();
        digita(e, QStringLiteral("9"));
        EXPECT_EQ(e->text(), antes) << e->objectName().toStdString();
    }
    t->BtnMdSalvarClick();
    processa();
    EXPECT_EQ(coluna1(QStringLiteral("SELECT nrConta FROM Cheque WHERE nrCodigo = :c"), 1), t->EdtConta->text());
    EXPECT_EQ(coluna1(QStringLiteral("SELECT dsComp FROM Cheque WHERE nrCodigo = :c"), 1), t->EdtComp->text());
}

// A cheque of a person who shares the name with another (of a smaller code, listed first) shows
// and keeps its own person: a change saves the cheque under the same code.
TEST_F(ChequeCadastro, CorrentistaDeMesmoNomeFicaOProprio)
{
    pessoa(9, QStringLiteral("Joao da Silva"));
    cheque(1, 10, 237, QStringLiteral("000100"), "100,00", "A", Estacao);
    TFrmCdCheque* t = abreCheques();
    ASSERT_NE(t, nullptr);
    mostra(t, 1);
    EXPECT_EQ(t->EdtCodCli->text(), QStringLiteral("10"));
    EXPECT_EQ(t->CbxNome->currentData().toInt(), 10);
    EXPECT_EQ(t->CbxNome->currentText(), QStringLiteral("JOAO DA SILVA"));
    botao(t, "BtnMdAlterar")->click();
    t->EdtCheque->setText(QStringLiteral("000101"));
    t->BtnMdSalvarClick();
    processa();
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Alteração Ok!")));
    EXPECT_EQ(coluna1(QStringLiteral("SELECT cdPessoa FROM Cheque WHERE nrCodigo = :c"), 1), QStringLiteral("10"));
}

// A change of a cheque deleted meanwhile by another workstation fails and says so.
TEST_F(ChequeCadastro, AlteracaoDeChequeApagadoEmOutraEstacaoFalha)
{
    cheque(1, 10, 237, QStringLiteral("000100"), "100,00", "A", Estacao);
    TFrmCdCheque* t = abreCheques();
    ASSERT_NE(t, nullptr);
    mostra(t, 1);
    botao(t, "BtnMdAlterar")->click();
    sql(QStringLiteral("DELETE FROM Cheque"));
    t->BtnMdSalvarClick();
    EXPECT_TRUE(mensagens().contem(zv::db::mensagemCopiaExcluida(QStringLiteral("o cheque 000100"))));
    EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
    EXPECT_TRUE(eventos().isEmpty());
}

// Deletion asks, removes the row and logs it; without the delete right nothing happens.
TEST_F(ChequeCadastro, ExclusaoPedeConfirmacaoEDireito)
{
    cheque(1, 10, 237, QStringLiteral("000100"), "100,00", "A", Estacao);
    TFrmCdCheque* t = abreCheques(QStringLiteral("VNA"));
    ASSERT_NE(t, nullptr);
    mostra(t, 1);
    t->BtnMdExcluirClick();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Acesso Negado!"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Cheque")).toInt(), 1);
    direito17(QLatin1Char('E'), true);
    mostra(t, 1);
    mensagens().responde({false});
    t->BtnMdExcluirClick();
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Cheque")).toInt(), 1);
    mensagens().responde({true});
    t->BtnMdExcluirClick();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Cheque excluído com sucesso!"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Cheque")).toInt(), 0);
    EXPECT_EQ(eventos(), QStringList{QStringLiteral("Exclusão de cheque Nr:|000100|1|7")});
}

// Another station clears the cheque shown and corrects its amount before "Excluir": the delete is
// refused naming the cheque, the cleared cheque stays.
TEST_F(ChequeCadastro, ExclusaoDeChequeAlteradoEmOutraEstacaoRecusada)
{
    cheque(1, 10, 237, QStringLiteral("000100"), "100,00", "A", Estacao);
    direito17(QLatin1Char('E'), true);
    TFrmCdCheque* t = abreCheques();
    ASSERT_NE(t, nullptr);
    mostra(t, 1);
    zv::db::executa(outraEstacao(), QStringLiteral("UPDATE Cheque SET dsStatus = 'P', vlCheque = 200 WHERE nrCodigo = 1"));
    mensagens().responde({true});
    t->BtnMdExcluirClick();
    EXPECT_EQ(mensagens().ultimo(), zv::db::mensagemCopiaAlteradaNaExclusao(QStringLiteral("o cheque 000100")));
    EXPECT_EQ(um(QStringLiteral("SELECT dsStatus FROM Cheque WHERE nrCodigo = 1")).toString(), QStringLiteral("P"));
    EXPECT_TRUE(eventos().isEmpty());
}

} // namespace

// A cheque saved from the copy its screen loaded: another station's change of its amount stays when
// the user changes the note, and refuses the save when the user changes the amount too.
TEST_F(ChequeCadastro, AlteracaoGuardaOQueOutraEstacaoFez)
{
    cheque(1, 10, 237, QStringLiteral("000100"), "100,00", "A", Estacao);
    const auto outra = [&](const char* comando) { zv::db::executa(outraEstacao(), QString::fromUtf8(comando)); };
    const auto guardado = [&] {
        return zv::Currency::deVariant(um(QStringLiteral("SELECT vlCheque FROM Cheque WHERE nrCodigo = 1"))).formata() + QLatin1Char('|')
               + um(QStringLiteral("SELECT COALESCE(dsNota, '') FROM Cheque WHERE nrCodigo = 1")).toString();
    };
    TFrmCdCheque* t = abreCheques();
    ASSERT_NE(t, nullptr);
    abreComMouse(t, QStringLiteral("nrCodigo"), 1);
    botao(t, "BtnMdAlterar")->click();
    processa();
    substitui(t->Edtnota, QStringLiteral("NF 123"));
    outra("UPDATE Cheque SET vlCheque = 150 WHERE nrCodigo = 1");
    botao(t, "BtnMdSalvar")->click();
    processa();
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Alteração Ok!")});
    EXPECT_EQ(guardado(), QStringLiteral("150,00|NF 123"));

    abreComMouse(t, QStringLiteral("nrCodigo"), 1);
    botao(t, "BtnMdAlterar")->click();
    processa();
    substitui(t->EdtValor, QStringLiteral("120,00"));
    outra("UPDATE Cheque SET vlCheque = 130 WHERE nrCodigo = 1");
    mensagens().limpa();
    botao(t, "BtnMdSalvar")->click();
    processa();
    EXPECT_EQ(mensagens().textos(), QStringList{zv::db::mensagemCopiaAlterada(QStringLiteral("o cheque 000100"))});
    EXPECT_EQ(guardado(), QStringLiteral("130,00|NF 123"));
}
