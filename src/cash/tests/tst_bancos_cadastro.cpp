// The bank registry: a bank with its slip settings, the duplicate number, the change of the
// account that the row is found by, the slip kind of bank 104, the contract choices some banks
// leave to the store, and the refused delete of a bank that accounts name.
#include "TesteBancos.h"
#include "cash/bancos/CdBancos.h"
#include "frame/forms/GrupoOpcoes.h"

#include <QCheckBox>
#include <QDir>
#include <QTemporaryDir>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace zv::teste;

namespace {

// Tests drive the screen through its widgets, then compare the messages, the rows of Banco and the
// logged events.
class Bancos : public TesteBancos {
protected:
    TFrmCdBancos* abreBancos() { return abre<TFrmCdBancos>("MiBancos", 15); }
    // The field takes the focus first, so that moving on really makes it lose it; what the screen
    // does on leaving a field, such as trimming or formatting, runs then.
    static void sai(QWidget* campo)
    {
        campo->setFocus();
        processa();
        campo->nextInFocusChain()->setFocus();
        processa();
    }
    static QStringList listados(TFrmCdBancos* t) { return textos(t->ADOQryConsulta, 0); }
    // Opens the listed row of the bank on the data page, browsing.
    static void mostra(TFrmCdBancos* t, int codigo)
    {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("Numero"), codigo));
        t->DBGrid1DblClick();
        processa();
    }
};

TEST_F(Bancos, NovoBancoComConfiguracoesDeBoletoEORecusaDoNumeroRepetido)
{
    TFrmCdBancos* t = abreBancos();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Cadastro de Bancos"));
    novo(t);
    EXPECT_TRUE(t->ChkAtivo->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), t->EdtBanco);
    digita(t->EdtBanco, QStringLiteral("341"));
    // Tab (and Enter, which the program turns into Tab) moves on to the bank name.
    tecla(t->EdtBanco, Qt::Key_Tab);
    processa();
    EXPECT_EQ(QApplication::focusWidget(), t->EdtNome);
    // The spaces around the name are there to be trimmed, which is checked once the field is left.
    digita(t->EdtNome, QStringLiteral("  ITAU "));
    sai(t->EdtNome);
    EXPECT_EQ(t->EdtNome->text(), QStringLiteral("ITAU"));
    // The field is read without being left, so the upper case must come while typing.
    digita(t->EdtContaCorrente, QStringLiteral("12345a"));
    EXPECT_EQ(t->EdtContaCorrente->text(), QStringLiteral("12345A"));
    digita(t->EdtAgencia, QStringLiteral("0501"));
    digita(t->EdtCarteira, QStringLiteral("109"));
    digita(t->EdtCPFCNPJCedente, QStringLiteral("12345678000199"));
    // Leaving the field formats the number with a comma and three decimals: "1.5" becomes "1,500",
    // and below "xx", which is no number, becomes "0,000".
    digita(t->EdtJuros, QStringLiteral("1.5"));
    sai(t->EdtJuros);
    EXPECT_EQ(t->EdtJuros->text(), QStringLiteral("1,500"));
    digita(t->EdtMulta, QStringLiteral("xx"));
    sai(t->EdtMulta);
    EXPECT_EQ(t->EdtMulta->text(), QStringLiteral("0,000"));
    // Both numbers are left empty on purpose; the saved row must hold 0 in NossoNumero and
    // sequencialRemessa.
    t->edtremessa->clear();
    t->EdtNossoNumero->clear();
    digita(t->EdtDiasBaixa, QStringLiteral("30"));
    t->CbxLayoutRemessa->setCurrentText(QStringLiteral("CNAB400"));
    t->RgRegistro->setItemIndex(1);
    // The slip layout is required.
    botao(t, "BtnMdSalvar")->click();
    processa();
    EXPECT_TRUE(mensagens().ultimo().startsWith(QStringLiteral("Você não preencheu os campos obrigatórios!")));
    t->CbxLayoutBoleto->setCurrentIndex(1);
    foto(t->window(), QStringLiteral("bancos-novo.png"));
    botao(t, "BtnMdSalvar")->click();
    processa();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Inclusão Ok!"));
    // In SQL a NULL joined with || makes the whole text NULL, so this one comparison also proves
    // that none of these columns was left null. The "N" is the slip kind of a bank other than 104,
    // and the 1 after the two zeros is the index chosen in RgRegistro.
    EXPECT_EQ(coluna(QStringLiteral("SELECT nmBanco || '|' || ContaCorrente || '|' || cdAgencia || '|' || Carteira || '|' || "
                                    "CPFCNPJCedente || '|' || dsLayoutRemessa || '|' || tpBoleto || '|' || "
                                    "CAST(NossoNumero AS VARCHAR(20)) || '|' || CAST(sequencialRemessa AS VARCHAR(10)) || '|' || "
                                    "CAST(semRegistro AS VARCHAR(2)) || '|' || CAST(nrLayoutBoleto AS VARCHAR(2)) || '|' || "
                                    "CAST(diasBaixa AS VARCHAR(5)) || '|' || CAST(ativo AS VARCHAR(2)) FROM Banco")),
              QStringList{QStringLiteral("ITAU|12345A|0501|109|12345678000199|CNAB400|N|0|0|1|1|30|1")});
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT vlJuros FROM Banco")).toDouble(), 1.5);
    // A single event shows that the save refused for the missing slip layout logged nothing. Its
    // last part is the user set in SetUp.
    EXPECT_EQ(eventos(), QStringList{QStringLiteral("Cadastro de banco|341|1|7")});

    // The same number again: the warning, nothing written, the page still being edited as typed.
    novo(t);
    digita(t->EdtBanco, QStringLiteral("341"));
    digita(t->EdtNome, QStringLiteral("OUTRO"));
    digita(t->EdtDiasBaixa, QStringLiteral("5"));
    // The required layout is filled in so that the save gets past that check and reaches the one
    // for the duplicate number.
    t->CbxLayoutBoleto->setCurrentIndex(0);
    botao(t, "BtnMdSalvar")->click();
    processa();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Já existe um banco com esse código cadastrado no sistema."));
    EXPECT_EQ(t->Status, TFrmMdCadastro::Novo);
    EXPECT_EQ(t->EdtNome->text(), QStringLiteral("OUTRO"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Banco")).toInt(), 1);
}

TEST_F(Bancos, AlteracaoAchaALinhaPelaContaOriginalETipoDeBoletoDaCaixa)
{
    banco(104, QStringLiteral("CAIXA"), QStringLiteral("111"));
    banco(237, QStringLiteral("BRADESCO"), QStringLiteral("222"));
    // There is no WHERE, so 237 also starts with "I", a kind its screen doesn't offer; the end of
    // the test relies on it.
    sql(QStringLiteral("UPDATE Banco SET tpBoleto = 'I', nrLayoutBoleto = 0, diasBaixa = 10"));
    TFrmCdBancos* t = abreBancos();
    ASSERT_NE(t, nullptr);
    mostra(t, 104);
    EXPECT_TRUE(t->RgTipoBoleto->isVisibleTo(t->TBSheetMdCadastroDados));
    // The stored "I" is item 1 of the group; item 2, chosen below, is saved as "G".
    EXPECT_EQ(t->RgTipoBoleto->ItemIndex(), 1);
    botao(t, "BtnMdAlterar")->click();
    processa();
    EXPECT_TRUE(t->EdtBanco->isReadOnly());
    // The account goes from "111" to "999" before saving, so the row has to be found by the
    // account it had when loaded: no row holds "999" yet.
    t->EdtContaCorrente->setText(QStringLiteral("999"));
    t->RgTipoBoleto->setItemIndex(2);
    botao(t, "BtnMdSalvar")->click();
    processa();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Alteração Ok!"));
    EXPECT_EQ(coluna(QStringLiteral("SELECT ContaCorrente || tpBoleto FROM Banco WHERE cdBanco = 104")), QStringList{"999G"});

    // "Codigo" lists the banks whose number begins with the typed text.
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroConsulta);
    t->CmbConsulta->setCurrentIndex(1);
    digita(t->edtConsulta, QStringLiteral("2"));
    processa();
    EXPECT_EQ(listados(t), QStringList{"237"});
    t->edtConsulta->clear();
    processa();
    // The extra parentheses keep the comma of the braced list from splitting the macro's
    // arguments.
    EXPECT_EQ(listados(t), (QStringList{"104", "237"}));
    foto(t->window(), QStringLiteral("bancos-lista.png"));

    mostra(t, 237);
    // Visibility is asked relative to the data page, so the answer doesn't depend on whether that
    // page is the one showing.
    EXPECT_FALSE(t->RgTipoBoleto->isVisibleTo(t->TBSheetMdCadastroDados));
    botao(t, "BtnMdAlterar")->click();
    processa();
    // Saving without touching a field is enough to turn the "I" of bank 237 into "N".
    botao(t, "BtnMdSalvar")->click();
    processa();
    EXPECT_EQ(coluna(QStringLiteral("SELECT tpBoleto FROM Banco WHERE cdBanco = 237")), QStringList{"N"});
    // Still two rows: both changes updated a row and inserted none.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Banco")).toInt(), 2);
}

// Santander's collection type, Sicredi's account of the remittance and the agency's digit given by
// the bank are stored, shown again and changed back to the bank's default.
TEST_F(Bancos, EscolhasDoContratoComOBancoSalvasEMostradas)
{
    // This bank has none of the three choices, so showing it later must empty the fields.
    banco(237, QStringLiteral("BRADESCO"), QStringLiteral("222"));
    TFrmCdBancos* t = abreBancos();
    ASSERT_NE(t, nullptr);
    novo(t);
    EXPECT_EQ(t->CbxContaRemessa->currentIndex(), 0);
    digita(t->EdtBanco, QStringLiteral("748"));
    digita(t->EdtNome, QStringLiteral("SICREDI"));
    digita(t->EdtAgencia, QStringLiteral("071065"));
    digita(t->EdtContaCorrente, QStringLiteral("62388"));
    digita(t->EdtCadastroBanco, QStringLiteral("00623"));
    digita(t->EdtDiasBaixa, QStringLiteral("60"));
    // Typed in lower case here and below; the row must hold "B" and "X".
    digita(t->EdtTipoCobranca, QStringLiteral("b"));
    digita(t->EdtDigitoAgencia, QStringLiteral("x"));
    t->CbxContaRemessa->setCurrentIndex(1);
    t->CbxLayoutBoleto->setCurrentIndex(0);
    foto(t->window(), QStringLiteral("bancos-escolhas-contrato.png"));
    botao(t, "BtnMdSalvar")->click();
    processa();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Inclusão Ok!"));
    // The middle "B" is the remittance account, item 1 of the combo; item 0 is stored as "C", as
    // the last check of the test shows.
    EXPECT_EQ(coluna(QStringLiteral("SELECT dsTipoCobranca || '|' || dsContaRemessa || '|' || dsDigitoAgencia FROM Banco "
                                    "WHERE cdBanco = 748")),
              QStringList{QStringLiteral("B|B|X")});

    // Shown again as stored; the account of the remittance back to the current account and the
    // others emptied (the bank's default).
    mostra(t, 237);
    // Passing through 237 clears what was typed for 748, so the values seen on returning come from
    // the table.
    EXPECT_TRUE(t->EdtTipoCobranca->text().isEmpty());
    EXPECT_EQ(t->CbxContaRemessa->currentIndex(), 0);
    mostra(t, 748);
    EXPECT_EQ(t->EdtTipoCobranca->text(), QStringLiteral("B"));
    EXPECT_EQ(t->CbxContaRemessa->currentIndex(), 1);
    EXPECT_EQ(t->EdtDigitoAgencia->text(), QStringLiteral("X"));
    botao(t, "BtnMdAlterar")->click();
    processa();
    t->EdtTipoCobranca->clear();
    t->EdtDigitoAgencia->clear();
    t->CbxContaRemessa->setCurrentIndex(0);
    botao(t, "BtnMdSalvar")->click();
    processa();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Alteração Ok!"));
    // COALESCE replaces only NULL, so the dashes prove that the emptied fields were stored as NULL
    // and not as empty text.
    EXPECT_EQ(coluna(QStringLiteral("SELECT COALESCE(dsTipoCobranca, '-') || '|' || dsContaRemessa || '|' || "
                                    "COALESCE(dsDigitoAgencia, '-') FROM Banco WHERE cdBanco = 748")),
              QStringList{QStringLiteral("-|C|-")});
}

TEST_F(Bancos, ExclusaoRecusadaEnquantoContasOuChequesNomeiamOBanco)
{
    banco(1, QStringLiteral("BRASIL"), QStringLiteral("10"));
    banco(341, QStringLiteral("ITAU"), QStringLiteral("20"));
    banco(745, QStringLiteral("CITI"), QStringLiteral("30"));
    // Bank 341 is held only by this account and 745 only by the cheque below. Their account
    // numbers, 4455 and 777, differ from the banks' own 20 and 30, so the tie is cdBanco.
    conta(50, 341, QStringLiteral("4455"));
    sql(QStringLiteral("INSERT INTO Cheque (nrCodigo, cdBanco, nrConta, dsCheque) VALUES (1, 745, '777', '000123')"));
    TFrmCdBancos* t = abreBancos();
    ASSERT_NE(t, nullptr);
    for (int codigo : {341, 745}) {
        // The whole list of messages is compared below, so those of the previous round must go
        // first.
        mensagens().limpa();
        mostra(t, codigo);
        // The answer is queued before the click because the question is asked while the click is
        // handled. The refusal comes only after the user has confirmed.
        mensagens().responde({true});
        botao(t, "BtnMdExcluir")->click();
        processa();
        EXPECT_EQ(mensagens().textos(),
                  (QStringList{QStringLiteral("Confirma a exclusão deste Banco?"), QStringLiteral("Não é possível excluir este Banco!")}));
    }
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Banco")).toInt(), 3);

    mostra(t, 1);
    mensagens().responde({true});
    botao(t, "BtnMdExcluir")->click();
    processa();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Banco excluído com sucesso!"));
    EXPECT_EQ(coluna(QStringLiteral("SELECT cdBanco FROM Banco ORDER BY cdBanco")), (QStringList{"341", "745"}));
    // Only the deletion that succeeded is logged, with the bank's number and account, "1 - 10";
    // the two refusals left no event.
    EXPECT_EQ(eventos(), QStringList{QStringLiteral("Exclusão de banco|1 - 10|1|7")});
    // The row that followed is shown.
    EXPECT_EQ(t->EdtBanco->text(), QStringLiteral("341"));
}

TEST_F(Bancos, PastaDaRemessaEscolhidaSoEmEdicaoEQueExista)
{
    banco(341, QStringLiteral("ITAU"), QStringLiteral("20"));
    QTemporaryDir pasta;
    // The lambda below captures this by reference, so assigning a new path changes what the next
    // click chooses.
    QString escolhida = pasta.path();
    // The folder chooser is a replaceable function shared by the whole class, so the previous one
    // is kept and put back at the end for later tests.
    const auto anterior = TFrmCdBancos::escolhePasta();
    TFrmCdBancos::escolhePasta() = [&](QWidget*) { return escolhida; };
    TFrmCdBancos* t = abreBancos();
    ASSERT_NE(t, nullptr);
    mostra(t, 341);
    // Outside editing the button must leave the path alone, even though the chooser would return a
    // valid folder.
    clica(t->BitBtn1);
    EXPECT_TRUE(t->EdtCaminhoRemessa->text().isEmpty()) << "browsing";
    botao(t, "BtnMdAlterar")->click();
    processa();
    clica(t->BitBtn1);
    // QTemporaryDir gives the path with "/", while the field and the saved row use the platform's
    // separators.
    EXPECT_EQ(t->EdtCaminhoRemessa->text(), QDir::toNativeSeparators(pasta.path()));
    // Nothing creates this subfolder, so the choice is refused and the path accepted before must
    // stay.
    escolhida = pasta.path() + QStringLiteral("/nao-existe");
    clica(t->BitBtn1);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("A pasta escolhida não existe."));
    EXPECT_EQ(t->EdtCaminhoRemessa->text(), QDir::toNativeSeparators(pasta.path()));
    botao(t, "BtnMdSalvar")->click();
    processa();
    EXPECT_EQ(um(QStringLiteral("SELECT caminhoRemessaBanco FROM Banco")).toString(), QDir::toNativeSeparators(pasta.path()));
    TFrmCdBancos::escolhePasta() = anterior;
}

} // namespace
