/*
 * Drives the password-change screen, alone and from the login window, and checks what it refuses,
 * what it stores and whether the user can then log in with the same rights. Users and permissions
 * are put in the database first; the screen is then filled by helpers that either set a box's text
 * or type it key by key, a difference that matters because typing passes the box's own limits.
 * When the screen is opened from the login, its steps go into a quandoAbrir handler, which must be
 * registered before the label is clicked.
 */
#include "frame/shell/AlteraSenha.h"
#include "frame/shell/CamposSenha.h"
#include "frame/shell/PrimeiroAcesso.h"
#include "frame/util/Cifra.h"
#include "LoginTeste.h"
#include "frame/session/Permissoes.h"

#include <QDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

using namespace zv::teste;

namespace {

// Fills the password-change screen and presses "&Salvar".
void troca(QWidget* tela, const QString& usuario, const QString& atual, const QString& nova, const QString& confirma)
{
    // The user goes into the combo box's line edit, as if written by hand, and not picked from the
    // list.
    escreve(acha<QComboBox>(tela, QStringLiteral("CbxFun"))->lineEdit(), usuario);
    acha<QLineEdit>(tela, QStringLiteral("EdtAtual"))->setText(atual);
    // setText skips the box's input filter, so this helper can also hand over text that the
    // keyboard would not let through.
    acha<QLineEdit>(tela, QStringLiteral("EdtNova"))->setText(nova);
    acha<QLineEdit>(tela, QStringLiteral("EdtConfirma"))->setText(confirma);
    clica(acha<QPushButton>(tela, QStringLiteral("BtnMdImprimir")));
}

// A label has no click() as a button has, so the mouse release is sent to it directly. sendEvent
// returns only after the label has handled it, including whatever the handler opens.
void clicaRotulo(QWidget* rotulo)
{
    const QPointF p(2, 2);
    // On a release the left button is the one that changed, and no button remains held; hence
    // LeftButton followed by NoButton.
    QMouseEvent solta(QEvent::MouseButtonRelease, p, rotulo->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(rotulo, &solta);
}

} // namespace

TEST_F(LoginTeste, TrocaDeSenhaMantemOsDireitosESemSenhaNoLog)
{
    // The last argument is the user's code, 7, which the event log and the session state show
    // again further down.
    usuario(QStringLiteral("LUCAS"), SenhaUsuario::geraHash(QStringLiteral("4821")), 7);
    permissao(QStringLiteral("LUCAS"), 11, QStringLiteral("NAEI"));
    permissao(QStringLiteral("LUCAS"), 32, QStringLiteral("A"));
    TFrmPedeSenha* login = abre();
    ASSERT_NE(login, nullptr);

    bool abriu = false;
    // Registered before the click because the dialog opens, is used and closes while the click is
    // still being handled; afterwards it would be too late.
    quandoAbrir<QDialog>(QStringLiteral("FormAlteraSenha"), [this, &abriu](QDialog* d) {
        abriu = true;
        acha<QLineEdit>(d, QStringLiteral("EdtNova"))->setText(QStringLiteral("93715"));
        foto(d, QStringLiteral("troca-senha.png"));
        // A wrong current password is refused before anything else.
        troca(d, QStringLiteral("LUCAS"), QStringLiteral("0000"), QStringLiteral("93715"), QStringLiteral("93715"));
        EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Acesso Negado!"));
        // The confirmation differs in its last digit only, 93715 against 93716, and the current
        // password is now right, so the mismatch is the sole reason to refuse.
        troca(d, QStringLiteral("LUCAS"), QStringLiteral("4821"), QStringLiteral("93715"), QStringLiteral("93716"));
        EXPECT_EQ(mensagens().ultimo(), QStringLiteral("A nova senha difere da confirmação da senha ou não é uma senha válida!"));
        // Two empty boxes are equal to each other, so this is not reported as a mismatch but has a
        // message of its own.
        troca(d, QStringLiteral("LUCAS"), QStringLiteral("4821"), {}, {});
        EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Digite a nova senha!"));
        // Three refusals so far and no event recorded: the log entry belongs to a change that went
        // through.
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE cdOpcao = '1'")).toInt(), 0);
        troca(d, QStringLiteral("LUCAS"), QStringLiteral("4821"), QStringLiteral("93715"), QStringLiteral("93715"));
    });
    clicaRotulo(acha<QLabel>(login, QStringLiteral("LblAlterar")));
    // The checks inside the handler run only if the dialog appears. Without this flag a label that
    // opens nothing would skip them unnoticed.
    ASSERT_TRUE(abriu);
    // The chosen user comes back to the login screen.
    EXPECT_EQ(login->editUsuario()->currentText(), QStringLiteral("LUCAS"));
    EXPECT_TRUE(login->EditSenha()->text().isEmpty());

    zv::db::Consulta q(db(), QStringLiteral("SELECT dsEvento, dsLancamento, cdUsuario FROM LogEventos WHERE cdOpcao = '1'"));
    q.executa();
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(q.valor(0).toString(), QStringLiteral("Ateração de Senha no Login"));
    // The user's code is recorded twice, as text in dsLancamento and as a number in cdUsuario.
    EXPECT_EQ(q.valor(1).toString(), QStringLiteral("7"));
    EXPECT_EQ(q.valor(2).toInt(), 7);

    // The old password no longer opens; the new one does, with the same rights.
    entra(login, QStringLiteral("LUCAS"), QStringLiteral("4821"));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Acesso Negado!"));
    entra(login, QStringLiteral("LUCAS"), QStringLiteral("93715"));
    ASSERT_TRUE(loginFechado());
    // Option 11 was granted as "NAEI", which contains the E asked for here, so the right must have
    // outlived the new password.
    EXPECT_EQ(VerificaPermissao(QStringLiteral("11"), QStringLiteral("E"), false), QStringLiteral("S"));
    EXPECT_EQ(EstadoLogin().LiberaCaixaOperadores, QStringLiteral("S"));

    const QString log = textoDoLog();
    // Covers the passwords that were refused as well as the ones accepted: none of what was
    // entered may reach the log.
    for (const char* s : {"4821", "93715", "93716", "0000"})
        EXPECT_FALSE(log.contains(QLatin1String(s))) << s;
    EXPECT_FALSE(um(QStringLiteral("SELECT dsSenha FROM Senha")).toString().contains(QStringLiteral("93715")));
}

// Every box of the frame that takes a user's password takes 15 characters and no 16th, typed key
// by key (the login's, the first access's, the password change's).
TEST_F(LoginTeste, CaixasDeSenhaTomamOsMesmos15Caracteres)
{
    usuario(QStringLiteral("LUCAS"), SenhaUsuario::geraHash(QStringLiteral("4821")), 7);
    TFrmPedeSenha login(nullptr);
    TFrmPrimeiroAcesso primeiro;
    // Held through a QPointer and created with new, unlike the two screens above, so the test
    // deletes it itself at the end; nothing is saved here that would make it close on its own.
    QPointer<TFormAlteraSenha> troca = new TFormAlteraSenha(nullptr, {});
    const std::pair<QWidget*, const char*> caixas[] = {
        {&login, "EditSenha"},   {&primeiro, "EdtNova"}, {&primeiro, "EdtConfirma"},
        {troca, "EdtAtual"},     {troca, "EdtNova"},     {troca, "EdtConfirma"},
    };
    for (const auto& [tela, nome] : caixas) {
        SCOPED_TRACE(nome);
        tela->show();
        QApplication::setActiveWindow(tela);
        auto* caixa = acha<QLineEdit>(tela, QString::fromLatin1(nome));
        digita(caixa, QStringLiteral("1234567890123456"));
        // Sixteen keys go in and the last, the 6, is dropped; the first fifteen stay as typed.
        EXPECT_EQ(caixa->text(), QStringLiteral("123456789012345"));
        EXPECT_EQ(caixa->echoMode(), QLineEdit::Password);
    }
    delete troca.data();
}

// A new password longer than six digits is kept whole by the password change: the login then takes
// it, and neither the old password nor its first six digits.
TEST_F(LoginTeste, TrocaDeSenhaLongaEntraInteira)
{
    usuario(QStringLiteral("LUCAS"), SenhaUsuario::geraHash(QStringLiteral("4821")), 7);
    permissao(QStringLiteral("LUCAS"), 11, QStringLiteral("NAEI"));
    TFrmPedeSenha* login = abre();
    ASSERT_NE(login, nullptr);
    // The boxes are typed into here, not set, so that a limit on what the keyboard may enter would
    // shorten the password and make the login below fail.
    quandoAbrir<QDialog>(QStringLiteral("FormAlteraSenha"), [](QDialog* d) {
        escreve(acha<QComboBox>(d, QStringLiteral("CbxFun"))->lineEdit(), QStringLiteral("LUCAS"));
        digita(acha<QLineEdit>(d, QStringLiteral("EdtAtual")), QStringLiteral("4821"));
        digita(acha<QLineEdit>(d, QStringLiteral("EdtNova")), QStringLiteral("20261231"));
        digita(acha<QLineEdit>(d, QStringLiteral("EdtConfirma")), QStringLiteral("20261231"));
        clica(acha<QPushButton>(d, QStringLiteral("BtnMdImprimir")));
    });
    clicaRotulo(acha<QLabel>(login, QStringLiteral("LblAlterar")));
    // "202612" is the first six digits of "20261231"; if it were accepted, the password would have
    // been cut on saving or on comparing. Both refusals must leave the window open, since the
    // right password is entered in the same one.
    for (const char* recusada : {"4821", "202612"}) {
        entra(login, QStringLiteral("LUCAS"), QString::fromLatin1(recusada));
        EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Acesso Negado!")) << recusada;
    }
    entra(login, QStringLiteral("LUCAS"), QStringLiteral("20261231"));
    EXPECT_TRUE(loginFechado());
    EXPECT_EQ(EstadoLogin().cdUsuario, QStringLiteral("7"));
}

TEST_F(LoginTeste, SenhaLegadaTrocadaESemDireitosRecusado)
{
    // RUI has the password in the old encoded form, both in the user row and in the permission
    // row; the change has to deal with the two together.
    const QString legado = CodificaSenha(QStringLiteral("2222"), QStringLiteral("C"));
    usuario(QStringLiteral("RUI"), legado, 8);
    permissao(QStringLiteral("RUI"), 19, QStringLiteral("NA"), legado);
    // SEM gets a valid password but no permission row, which is what the first half of the test
    // turns on.
    usuario(QStringLiteral("SEM"), SenhaUsuario::geraHash(QStringLiteral("1111")), 2);

    // The QPointer becomes null when the screen is destroyed, which is how the test later sees
    // that a successful change closes and deletes it.
    QPointer<TFormAlteraSenha> tela = new TFormAlteraSenha(nullptr);
    // Enter in a box does not save; Enter on the focused button does.
    escreve(acha<QComboBox>(tela, QStringLiteral("CbxFun"))->lineEdit(), QStringLiteral("SEM"));
    acha<QLineEdit>(tela, QStringLiteral("EdtAtual"))->setText(QStringLiteral("1111"));
    acha<QLineEdit>(tela, QStringLiteral("EdtNova"))->setText(QStringLiteral("5555"));
    acha<QLineEdit>(tela, QStringLiteral("EdtConfirma"))->setText(QStringLiteral("5555"));
    tecla(acha<QLineEdit>(tela, QStringLiteral("EdtConfirma")), Qt::Key_Return);
    // An empty list of messages shows that Enter in the box did not even start the save, which
    // would have answered with a denial.
    EXPECT_TRUE(mensagens().registros().empty());
    tecla(acha<QPushButton>(tela, QStringLiteral("BtnMdImprimir")), Qt::Key_Return);
    // The current password, 1111, is correct; the refusal comes from the user having no rights at
    // all.
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Acesso Negado!"));
    EXPECT_TRUE(SenhaUsuario::confere(QStringLiteral("1111"), um(QStringLiteral("SELECT dsSenha FROM Senha WHERE dsNome = 'SEM'")).toString()));

    troca(tela, QStringLiteral("RUI"), QStringLiteral("2222"), QStringLiteral("7777"), QStringLiteral("7777"));
    // Deferred deletion waits for an event loop, which isn't running here, so the pending
    // deletions are carried out by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(tela.isNull());
    EXPECT_TRUE(SenhaUsuario::confere(QStringLiteral("7777"), um(QStringLiteral("SELECT dsSenha FROM Senha WHERE dsNome = 'RUI'")).toString()));
    // The permission row survives with its old copy of the password cleared to NULL. A count of 0
    // would mean that the row was lost or still carried the old value.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Permissao WHERE dsNome = 'RUI' AND dsSenha IS NULL")).toInt(), 1);

    TFrmPedeSenha* login = abre();
    ASSERT_NE(login, nullptr);
    entra(login, QStringLiteral("RUI"), QStringLiteral("7777"));
    ASSERT_TRUE(loginFechado());
    EXPECT_EQ(VerificaPermissao(QStringLiteral("19"), QStringLiteral("A"), false), QStringLiteral("S"));
}

TEST_F(LoginTeste, IndicadorDeForcaDaNovaSenha)
{
    // Length and mixture both count: four digits are weak, a fifth makes them medium, five letters
    // alone are medium too, and five characters mixing digits and a letter are strong.
    const std::pair<const char*, const char*> casos[] = {
        {"", ""}, {"1", "Fraca"}, {"1234", "Fraca"}, {"12345", "Média"}, {"abcde", "Média"}, {"1234a", "Forte"},
    };
    for (const auto& [senha, palavra] : casos)
        EXPECT_EQ(ForcaSenha(QString::fromLatin1(senha)), QString::fromUtf8(palavra)) << senha;

    TFormAlteraSenha tela(nullptr);
    auto* nova = acha<QLineEdit>(&tela, QStringLiteral("EdtNova"));
    // QPixmap has no comparison of its own, so the pictures are turned into QImage, which compares
    // by content.
    auto imagem = [&tela](const char* nome) { return acha<QLabel>(&tela, QString::fromLatin1(nome))->pixmap().toImage(); };
    // Only digits can be typed into the new password.
    escreve(nova, QStringLiteral("12a34"));
    // Only the letter is dropped; the digits after it still go in, so "12a34" leaves "1234".
    EXPECT_EQ(nova->text(), QStringLiteral("1234"));
    EXPECT_EQ(acha<QLabel>(&tela, QStringLiteral("lblSenha"))->text(), QStringLiteral("Fraca"));
    EXPECT_EQ(imagem("Image2"), imagem("imgBaixa"));
    EXPECT_EQ(imagem("Image3"), imagem("imgTransparente"));
    // The fifth digit crosses from weak to medium: the Image2 slot goes transparent and Image3
    // takes the medium picture, so the previous level's picture doesn't linger.
    zv::teste::tecla(nova, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
    EXPECT_EQ(acha<QLabel>(&tela, QStringLiteral("lblSenha"))->text(), QStringLiteral("Média"));
    EXPECT_EQ(imagem("Image2"), imagem("imgTransparente"));
    EXPECT_EQ(imagem("Image3"), imagem("imgNormal"));
    // The strong level needs a letter, which the keyboard can't enter in this box, so the text is
    // set directly.
    nova->setText(QStringLiteral("1234a"));
    EXPECT_EQ(imagem("Image4"), imagem("imgAlta"));
    foto(&tela, QStringLiteral("troca-senha-forte.png"));
}
