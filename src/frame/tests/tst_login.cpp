#include "platform/ui/FiltroTeclado.h"
#include <QScopeGuard>
#include <QKeyEvent>
#include <QWindow>
#include "frame/session/CatalogoPermissoes.h"
#include "frame/util/Cifra.h"
#include "frame/data/LogEventos.h"
#include "LoginTeste.h"
#include "frame/session/Permissoes.h"
#include "frame/shell/PrimeiroAcesso.h"
#include "frame/shell/RegistroTelas.h"
#include "platform/db/Relogio.h"
#include "platform/core/ArquivoIni.h"
#include "platform/core/Pastas.h"
#include "platform/db/Conexao.h"

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QFileInfo>
#include <QLockFile>
#include <QPushButton>
#include <QSet>
#include <QSqlField>
#include <QSqlRecord>

using namespace zv::teste;

namespace {

int linhasNoVetor()
{
    int n = 0;
    for (const auto& l : EstadoLogin().Permissoes)
        n += l[0].isEmpty() ? 0 : 1;
    return n;
}

} // namespace

TEST_F(LoginTeste, PrimeiroAcessoCriaOAdministradorQueEntraComTudo)
{
    zv::db::executa(db(), QStringLiteral("UPDATE Configuracao SET nmEmpresa = 'Mercado Central', dsCidade = 'Aracaju', "
                                         "dsPorcDesconto = 1.5, AliqISS = 2.3456, NrOutrosImpostos = 6.5, campo_52 = 'S', "
                                         "ControleBancario = 0, Codigo_Municipio = 2927408, CasasPreco = 3, "
                                         "habilitaLoteValidade = 1, dsSenhaFTP = :ftp"),
                    {{"ftp", CifraTexto(QStringLiteral("C"), QStringLiteral("segredo"))}});
    ASSERT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Senha")).toInt(), 0);

    quandoAbrir<QDialog>(QStringLiteral("FrmPrimeiroAcesso"), [this](QDialog* d) {
        foto(d, QStringLiteral("primeiro-acesso.png"));
        acha<QLineEdit>(d, QStringLiteral("EdtNova"))->setText(QStringLiteral("2468"));
        acha<QLineEdit>(d, QStringLiteral("EdtConfirma"))->setText(QStringLiteral("2469"));
        clica(acha<QPushButton>(d, QStringLiteral("BtnSalvar")));
        EXPECT_EQ(mensagens().ultimo(), QStringLiteral("A nova senha difere da confirmação da senha ou não é uma senha válida!"));
        acha<QLineEdit>(d, QStringLiteral("EdtConfirma"))->setText(QStringLiteral("2468"));
        clica(acha<QPushButton>(d, QStringLiteral("BtnSalvar")));
    });
    TFrmPedeSenha* tela = abre();
    ASSERT_NE(tela, nullptr);
    EXPECT_EQ(terminou, 0);
    EXPECT_EQ(tela->editUsuario()->count(), 1);
    EXPECT_EQ(tela->editUsuario()->itemText(0), QStringLiteral("ADM"));
    EXPECT_EQ(acha<QLabel>(tela, QStringLiteral("LblNomeCliente"))->text(), QStringLiteral("Mercado Central"));
    // The running program's file date, though the program folder is elsewhere.
    EXPECT_EQ(acha<QLabel>(tela, QStringLiteral("LblData"))->text(),
              QFileInfo(QCoreApplication::applicationFilePath()).lastModified().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    escreve(tela->editUsuario()->lineEdit(), QStringLiteral("adm"));
    tela->EditSenha()->setText(QStringLiteral("2468"));
    EXPECT_EQ(tela->editUsuario()->currentText(), QStringLiteral("ADM"));
    foto(tela, QStringLiteral("login.png"));

    // The administrator holds every catalogue entry with every column it offers; no password in Permissao.
    EXPECT_TRUE(um(QStringLiteral("SELECT dsSenha FROM Senha WHERE dsNome = 'ADM'")).toString().startsWith(QStringLiteral("$argon2id$")));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Permissao WHERE dsNome = 'ADM'")).toInt(), 204);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Permissao WHERE dsSenha IS NOT NULL")).toInt(), 0);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE dsEvento = 'inclusão de senha do usuário: ADM' "
                                "AND cdOpcao = '13'")).toInt(), 1);

    entra(tela, QStringLiteral("ADM"), QStringLiteral("2468"));
    EXPECT_TRUE(loginFechado());
    const TEstadoLogin& e = EstadoLogin();
    EXPECT_EQ(e.nmUsuario, QStringLiteral("ADM"));
    EXPECT_EQ(e.cdUsuario, QStringLiteral("0"));
    EXPECT_EQ(linhasNoVetor(), 204);
    EXPECT_EQ(e.LiberaCaixaOperadores, QStringLiteral("S"));
    struct Caso { const char* tag; const char* modo; const char* resposta; };
    for (const Caso& c : {Caso{"21", "E", "S"}, Caso{"617", "B", "S"}, Caso{"419", "I", "S"}, Caso{"853", "0", "S"},
                          Caso{"20", "N", "S"}, Caso{"32", "E", "N"}, Caso{"11", "B", "N"}})
        EXPECT_EQ(VerificaPermissao(QString::fromLatin1(c.tag), QString::fromLatin1(c.modo), false), QString::fromLatin1(c.resposta))
            << c.tag << c.modo;
    EXPECT_EQ(aposLogin, 1);
    EXPECT_EQ(aposLoginOutro, 1);
    EXPECT_EQ(m_principal->painelStatus(2)->text(), QStringLiteral("Mercado Central"));
    EXPECT_EQ(m_principal->painelStatus(0)->text(), QStringLiteral("ADM"));

    // The configuration copy, typed and by column name.
    EXPECT_EQ(e.nmEmpresa, QStringLiteral("Mercado Central"));
    EXPECT_EQ(e.dsCidade, QStringLiteral("Aracaju,"));
    EXPECT_DOUBLE_EQ(e.dsPorcDesconto, 1.5);
    EXPECT_DOUBLE_EQ(e.AliqIss, 2.35);
    EXPECT_DOUBLE_EQ(e.AliquotaSimples, 0.065);
    EXPECT_TRUE(e.ControleBancario);
    EXPECT_EQ(e.AutorizadorNFe, QStringLiteral("BA3"));
    EXPECT_EQ(e.CodigoMunicipioCurto, QStringLiteral("29274"));
    EXPECT_EQ(e.CasasPreco, 3);
    EXPECT_EQ(e.DsSenhaFTP, QStringLiteral("segredo"));
    EXPECT_EQ(e.Configuracao(QStringLiteral("HABILITALOTEVALIDADE")), QVariant(true));
    EXPECT_EQ(e.Configuracao(QStringLiteral("dsCidade")).toString(), QStringLiteral("Aracaju,"));
    EXPECT_DOUBLE_EQ(e.Configuracao(QStringLiteral("dsPorcDesconto")).toDouble(), 1.5);

    // The workstation's running copies record this database; the timing log holds the steps.
    EXPECT_EQ(zv::ArquivoIni(CaminhoQuillonEstacao()).le(QStringLiteral("BANCO_EM_USO_1"), QStringLiteral("nome")),
              zv::db::identidade(db()));
    QFile tempos(zv::pastas::arquivo(QStringLiteral("Inicializacao_Vorn.txt")));
    ASSERT_TRUE(tempos.open(QIODevice::ReadOnly));
    const QString log = QString::fromUtf8(tempos.readAll());
    EXPECT_TRUE(log.contains(QStringLiteral("Validação de senha no banco de dados - ")));
    EXPECT_TRUE(log.contains(QStringLiteral("Montagem do vetor de permissões - ")));
}

// The administrator's first password is typed key by key as the hint asks, letters mixed with
// digits: every character reaches the stored hash, so the password works whole and no part of it.
TEST_F(LoginTeste, PrimeiroAcessoGuardaLetrasEDigitosDaSenha)
{
    TFrmPrimeiroAcesso tela;
    tela.show();
    auto* nova = acha<QLineEdit>(&tela, QStringLiteral("EdtNova"));
    auto* confirma = acha<QLineEdit>(&tela, QStringLiteral("EdtConfirma"));
    EXPECT_EQ(nova->toolTip(), QStringLiteral("Para uma maior segurança, mesclar letras e números."));
    digita(nova, QStringLiteral("Loja26"));
    digita(confirma, QStringLiteral("Loja26"));
    EXPECT_EQ(nova->text(), QStringLiteral("Loja26"));
    EXPECT_EQ(confirma->text(), QStringLiteral("Loja26"));
    EXPECT_EQ(acha<QLabel>(&tela, QStringLiteral("lblSenha"))->text(), QStringLiteral("Forte"));
    clica(acha<QPushButton>(&tela, QStringLiteral("BtnSalvar")));

    const QString guardada = um(QStringLiteral("SELECT dsSenha FROM Senha WHERE dsNome = 'ADM'")).toString();
    EXPECT_TRUE(SenhaUsuario::confere(QStringLiteral("Loja26"), guardada));
    for (const char* parte : {"26", "Loja", "loja26"})
        EXPECT_FALSE(SenhaUsuario::confere(QString::fromLatin1(parte), guardada)) << parte;
}

// The administrator's first password longer than six characters opens the login whole: the
// first-access boxes take what the login takes, and the whole password is compared.
TEST_F(LoginTeste, PrimeiroAcessoComSenhaLongaEntraComElaInteira)
{
    quandoAbrir<QDialog>(QStringLiteral("FrmPrimeiroAcesso"), [](QDialog* d) {
        digita(acha<QLineEdit>(d, QStringLiteral("EdtNova")), QStringLiteral("loja2026"));
        digita(acha<QLineEdit>(d, QStringLiteral("EdtConfirma")), QStringLiteral("loja2026"));
        clica(acha<QPushButton>(d, QStringLiteral("BtnSalvar")));
    });
    TFrmPedeSenha* tela = abre();
    ASSERT_NE(tela, nullptr);
    ASSERT_EQ(tela->editUsuario()->findText(SenhaUsuario::administrador()), 0);
    // Its first six characters are not the password.
    entra(tela, QStringLiteral("ADM"), QStringLiteral("loja20"));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Acesso Negado!"));
    entra(tela, QStringLiteral("ADM"), QStringLiteral("loja2026"));
    EXPECT_TRUE(loginFechado());
    EXPECT_EQ(EstadoLogin().nmUsuario, QStringLiteral("ADM"));
}

// Esc on the first login, before the main window exists, is the program's exit as that window's
// close is: the question (No keeps the login, Yes ends with the clean-up); in the evening, with the
// backup screen there, the backup right is checked first and, nobody holding it before a login,
// the denial ends the program without the question.
TEST_F(LoginTeste, EscNoPrimeiroLoginSaiComoAJanelaPrincipal)
{
    const QString Confirma = QStringLiteral("Tem certeza que deseja sair do sistema?");
    const QString Negado = QStringLiteral("Acesso Negado!");
    usuario(QStringLiteral("MARIA"), SenhaUsuario::geraHash(QStringLiteral("1357")), 5);
    permissao(QStringLiteral("MARIA"), 56, QStringLiteral("NAEI"));
    struct Caso {
        QTime hora;
        bool backupRegistrado;
        std::vector<bool> respostas;
        QStringList mensagens;
        bool termina;
        bool limpa; // the downloaded news files are removed
    };
    const Caso casos[] = {
        {QTime(10, 0), true, {false}, {Confirma}, false, false},
        {QTime(10, 0), true, {true}, {Confirma}, true, true},
        {QTime(17, 0, 0), true, {true}, {Confirma}, true, true},
        {QTime(17, 30), true, {}, {Negado}, true, false},
        {QTime(17, 30), false, {true}, {Confirma}, true, true},
    };
    const QString novidades = zv::pastas::arquivo(QStringLiteral("Novidades.txt"));
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(n++);
        if (c.backupRegistrado)
            registraTela(QStringLiteral("MiBackup"), [](QWidget*) { return new QWidget; });
        zv::db::Relogio::fixaEstacao(QDateTime(QDate(2026, 3, 16), c.hora));
        {
            QFile f(novidades);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        terminou = 0;
        AbreLogin(nullptr);
        processa();
        QPointer<TFrmPedeSenha> tela = FrmPedeSenha;
        ASSERT_TRUE(tela);
        // A refused password first: the question still comes (three refusals end at once).
        entra(tela, QStringLiteral("MARIA"), QStringLiteral("0000"));
        mensagens().limpa();
        for (bool r : c.respostas)
            mensagens().responde({r});
        QApplication::setActiveWindow(tela);
        tecla(tela->EditSenha(), Qt::Key_Escape);
        processa();
        EXPECT_EQ(mensagens().textos(), c.mensagens);
        EXPECT_EQ(terminou, c.termina ? 1 : 0);
        EXPECT_EQ(loginFechado(), c.termina);
        EXPECT_EQ(!QFile::exists(novidades), c.limpa);
        EXPECT_TRUE(EstadoLogin().nmUsuario.isEmpty());
        registraTela(QStringLiteral("MiBackup"), {});
        delete tela.data();
        LiberaTravaInstancia();
    }
}

TEST_F(LoginTeste, TresSenhasErradasFechamOPrograma)
{
    usuario(QStringLiteral("MARIA"), SenhaUsuario::geraHash(QStringLiteral("1357")), 5);
    permissao(QStringLiteral("MARIA"), 11, QStringLiteral("NAEI"));
    TFrmPedeSenha* tela = abre();
    ASSERT_NE(tela, nullptr);

    // An empty password is not an attempt.
    entra(tela, QStringLiteral("MARIA"), {});
    entra(tela, QStringLiteral("MARIA"), {});
    EXPECT_EQ(mensagens().textos(), QStringList({QStringLiteral("Digite a senha!"), QStringLiteral("Digite a senha!")}));
    EXPECT_EQ(EstadoLogin().TentativasLogin, 0);
    entra(tela, QStringLiteral("MARIA"), QStringLiteral("1111"));
    entra(tela, QStringLiteral("MARIA"), QStringLiteral("1112"));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Acesso Negado!"));
    EXPECT_EQ(EstadoLogin().TentativasLogin, 2);

    // A new showing of the screen counts again.
    tela->hide();
    tela->show();
    EXPECT_EQ(EstadoLogin().TentativasLogin, 0);
    entra(tela, QStringLiteral("1357"), QStringLiteral("1357")); // the password typed as the name
    entra(tela, QStringLiteral("MARIA"), QStringLiteral("2222"));
    EXPECT_TRUE(m_principal->isVisible());
    entra(tela, QStringLiteral("MARIA"), QStringLiteral("3333"));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Você expirou a quantidade de tentativas!"));
    EXPECT_EQ(mensagens().registros().back().tipo, zv::Mensagens::Tipo::Erro);
    EXPECT_EQ(EstadoLogin().TentativasLogin, 3);
    EXPECT_FALSE(m_principal->isVisible());
    EXPECT_TRUE(loginFechado());
    EXPECT_TRUE(EstadoLogin().cdUsuario.isEmpty());

    // Every refusal is in the event log, none with what was typed.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE cdOpcao = '13'")).toInt(), 5);
    const QString log = textoDoLog();
    EXPECT_TRUE(log.contains(QStringLiteral("usuário MARIA")));
    EXPECT_TRUE(log.contains(QStringLiteral("usuário não cadastrado")));
    for (const char* s : {"1111", "1112", "1357", "2222", "3333"})
        EXPECT_FALSE(log.contains(QLatin1String(s))) << s;
}

// The login by keys alone, as the keyboard sends them to the window: the user's name, Enter (the
// keypad's), the password, Enter.
TEST_F(LoginTeste, NomeEnterSenhaEnterEntra)
{
    zv::FiltroTeclado::instala();
    const auto semEnter = qScopeGuard([] { zv::FiltroTeclado::instancia().defineModo(zv::FiltroTeclado::Modo::SemEnter); });
    usuario(QStringLiteral("ADM"), SenhaUsuario::geraHash(QStringLiteral("senha")), 1);
    permissao(QStringLiteral("ADM"), 11, QStringLiteral("NAEI"));
    TFrmPedeSenha* tela = abre();
    ASSERT_NE(tela, nullptr);
    QApplication::setActiveWindow(tela);
    tela->editUsuario()->setFocus();
    zv::teste::processa();
    const auto teclado = [&](int k, Qt::KeyboardModifiers mod, const QString& texto) {
        // To the window, which hands them to the focused control or to a list that popped up.
        QWindow* janela = QApplication::focusWindow() ? QApplication::focusWindow() : tela->windowHandle();
        QKeyEvent aperta(QEvent::KeyPress, k, mod, texto);
        QApplication::sendEvent(janela, &aperta);
        QKeyEvent solta(QEvent::KeyRelease, k, mod, texto);
        QApplication::sendEvent(janela, &solta);
        zv::teste::processa();
    };
    const auto escreve = [&](const QString& t) {
        for (QChar c : t)
            teclado(c.toUpper().unicode(), Qt::NoModifier, QString(c));
    };
    escreve(QStringLiteral("ADM"));
    teclado(Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"));
    ASSERT_EQ(QApplication::focusWidget(), tela->EditSenha());
    escreve(QStringLiteral("senha"));
    EXPECT_EQ(tela->editUsuario()->currentText(), QStringLiteral("ADM"));
    teclado(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_TRUE(loginFechado());
    EXPECT_EQ(EstadoLogin().cdUsuario, QStringLiteral("1"));
    EXPECT_TRUE(mensagens().textos().filter(QStringLiteral("Negado")).isEmpty());
}

// A returning user whose password is still the legacy six-character form types his eight: he is
// in, the stored value becomes a hash of what he typed, and the same typing lets him in again.
TEST_F(LoginTeste, SenhaLegadaAceitaUmaVezERegravadaComoHash)
{
    const QString legado = CodificaSenha(QStringLiteral("123456"), QStringLiteral("C"));
    usuario(QStringLiteral("JOSE"), legado, 9);
    permissao(QStringLiteral("JOSE"), 11, QStringLiteral("N"), legado);
    // A row left under an older password: the legacy login never granted it.
    permissao(QStringLiteral("JOSE"), 51, {}, CodificaSenha(QStringLiteral("999999"), QStringLiteral("C")));

    // Only the first six characters counted in the legacy form.
    TFrmPedeSenha* tela = abre();
    ASSERT_NE(tela, nullptr);
    entra(tela, QStringLiteral("JOSE"), QStringLiteral("12345678"));
    ASSERT_TRUE(loginFechado()) << mensagens().ultimo().toStdString();
    const QString hash = um(QStringLiteral("SELECT dsSenha FROM Senha WHERE dsNome = 'JOSE'")).toString();
    EXPECT_TRUE(SenhaUsuario::ehHash(hash));
    EXPECT_TRUE(SenhaUsuario::confere(QStringLiteral("12345678"), hash));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Permissao WHERE dsNome = 'JOSE'")).toInt(), 1);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Permissao WHERE dsSenha IS NOT NULL")).toInt(), 0);
    EXPECT_EQ(EstadoLogin().cdUsuario, QStringLiteral("9"));
    EXPECT_EQ(VerificaPermissao(QStringLiteral("11"), QStringLiteral("N"), false), QStringLiteral("S"));
    EXPECT_EQ(VerificaPermissao(QStringLiteral("51"), QStringLiteral("V"), false), QStringLiteral("N"));

    // A user switch: the hash holds the whole password now; its first six alone are refused.
    EstadoLogin().PrimeiroLogin = false;
    tela = abre();
    ASSERT_NE(tela, nullptr);
    entra(tela, QStringLiteral("JOSE"), QStringLiteral("123456"));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Acesso Negado!"));
    entra(tela, QStringLiteral("jose"), QStringLiteral("12345678"));
    EXPECT_TRUE(loginFechado()) << mensagens().ultimo().toStdString();
    EXPECT_EQ(EstadoLogin().nmUsuario, QStringLiteral("JOSE"));
    EXPECT_EQ(VerificaPermissao(QStringLiteral("11"), QStringLiteral("N"), false), QStringLiteral("S"));
}

// A user whose person code has more digits than the login once kept (from an import or another
// branch) is logged in as himself: every digit of his code, never the person of its first six.
TEST_F(LoginTeste, CodigoLongoDoUsuarioInteiro)
{
    usuario(QStringLiteral("LUIZ"), SenhaUsuario::geraHash(QStringLiteral("2580")), 1234567);
    permissao(QStringLiteral("LUIZ"), 11, QStringLiteral("N"));
    TFrmPedeSenha* tela = abre();
    ASSERT_NE(tela, nullptr);
    entra(tela, QStringLiteral("LUIZ"), QStringLiteral("2580"));
    ASSERT_TRUE(loginFechado()) << mensagens().ultimo().toStdString();
    EXPECT_EQ(EstadoLogin().cdUsuario, QStringLiteral("1234567"));
    EXPECT_EQ(EstadoLogin().codigoUsuario(), 1234567);
}

// A blank typed after the name (the upper-case box keeps it) is no other user: MARIA is in with her
// rights.
TEST_F(LoginTeste, BrancoDepoisDoNomeEntraComoOUsuario)
{
    usuario(QStringLiteral("MARIA"), SenhaUsuario::geraHash(QStringLiteral("1357")), 5);
    permissao(QStringLiteral("MARIA"), 11, QStringLiteral("NAEI"));
    TFrmPedeSenha* tela = abre();
    ASSERT_NE(tela, nullptr);
    entra(tela, QStringLiteral("MARIA "), QStringLiteral("1357"));
    ASSERT_TRUE(loginFechado()) << mensagens().ultimo().toStdString();
    EXPECT_EQ(EstadoLogin().cdUsuario, QStringLiteral("5"));
    EXPECT_FALSE(EstadoLogin().Permissoes[0][0].isEmpty());
}

TEST_F(LoginTeste, VetorGuardaAs900PrimeirasLinhasEExigeAlgumDireito)
{
    usuario(QStringLiteral("ANA"), SenhaUsuario::geraHash(QStringLiteral("2580")), 3);
    usuario(QStringLiteral("BETO"), SenhaUsuario::geraHash(QStringLiteral("2580")), 4);
    {
        zv::db::Transacao t(db());
        permissao(QStringLiteral("ANA"), 32, QStringLiteral("N"));
        for (int n = 2; n <= 950; ++n)
            permissao(QStringLiteral("ANA"), 1000 + n - 1);
        t.confirma();
    }
    TFrmPedeSenha* tela = abre();
    ASSERT_NE(tela, nullptr);
    // Right password, no rights at all.
    entra(tela, QStringLiteral("BETO"), QStringLiteral("2580"));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Acesso Negado!"));
    EXPECT_FALSE(loginFechado());

    entra(tela, QStringLiteral("ANA"), QStringLiteral("2580"));
    ASSERT_TRUE(loginFechado());
    EXPECT_EQ(linhasNoVetor(), 900);
    EXPECT_EQ(EstadoLogin().LiberaCaixaOperadores, QStringLiteral("N"));
    EXPECT_EQ(VerificaPermissao(QStringLiteral("1899"), QStringLiteral("V"), false), QStringLiteral("S"));
    EXPECT_EQ(VerificaPermissao(QStringLiteral("1900"), QStringLiteral("V"), false), QStringLiteral("N"));
}

TEST_F(LoginTeste, OutraCopiaNaMesmaMaquina)
{
    const QString nome = zv::db::identidade(db());
    // Another copy of the program holds the workstation's instance lock.
    QLockFile outra(CaminhoTravaInstancia());
    ASSERT_TRUE(outra.tryLock(0));
    // Another database of the same name: a SQLite file of the same name in another folder, or the
    // same database name on another port.
    auto outraDeMesmoNome = zv::db::parametrosDe(db().connectionName());
    if (emPostgres())
        outraDeMesmoNome.porta += 1;
    else
        outraDeMesmoNome.banco = QDir(pasta()).filePath(QFileInfo(outraDeMesmoNome.banco).fileName());
    ASSERT_NE(outraDeMesmoNome.identidade(), nome);
    struct Caso { QString slot1, slot2; bool ini; QString mensagem; };
    const Caso casos[] = {
        {outraDeMesmoNome.identidade(), {}, true, {}},
        {nome, {}, true, QStringLiteral("Já existe um Vorn aberto nessa maquina para esta base de dados")},
        {QStringLiteral("OUTRO"), QStringLiteral("OUTRO2"), true, QStringLiteral("Não é possível abrir mais de dois VORN na mesma máquina.")},
        {{}, {}, false, QStringLiteral("Não foi possível identificar a base de dados do VORN que já está em execução. "
                                       "Feche todas as instâncias do aplicativo e tente novamente.")},
        {QStringLiteral("OUTRO"), {}, true, {}},
    };
    usuario(QStringLiteral("ADM"), SenhaUsuario::geraHash(QStringLiteral("1")), 0);
    for (const Caso& c : casos) {
        QFile::remove(CaminhoQuillonEstacao());
        if (c.ini) {
            zv::ArquivoIni ini(CaminhoQuillonEstacao());
            ini.grava(QStringLiteral("BANCO_EM_USO_1"), QStringLiteral("nome"), c.slot1);
            ini.grava(QStringLiteral("BANCO_EM_USO_2"), QStringLiteral("nome"), c.slot2);
        }
        mensagens().limpa();
        terminou = 0;
        TFrmPedeSenha* tela = abre();
        if (c.mensagem.isEmpty()) {
            EXPECT_NE(tela, nullptr);
            EXPECT_EQ(terminou, 0);
            EXPECT_EQ(zv::ArquivoIni(CaminhoQuillonEstacao()).le(QStringLiteral("BANCO_EM_USO_2"), QStringLiteral("nome")), nome);
            delete tela;
        } else {
            EXPECT_EQ(tela, nullptr) << c.mensagem.toStdString();
            EXPECT_EQ(terminou, 1);
            EXPECT_EQ(mensagens().ultimo(), c.mensagem);
        }
    }
}

TEST_F(LoginTeste, AvisosEEfeitosDoLogin)
{
    // The last backup five days ago.
    LogEventos::grava(db(), QStringLiteral("backup"), QDateTime(QDate(2026, 3, 11), QTime(0, 0)), QStringLiteral("20:00:00"), {},
                      {}, {}, 1, QStringLiteral("24"), {}, 100);
    zv::ArquivoIni quillon(zv::pastas::arquivo(QStringLiteral("Quillon.ini")));
    quillon.grava(QStringLiteral("CLIENTE"), QStringLiteral("flag"), QStringLiteral("ABC123"));
    quillon.grava(QStringLiteral("MATRIZFILIAL"), QStringLiteral("flag"), QStringLiteral("MATRIZ"));
    quillon.grava(QStringLiteral("ETIQUETA"), QStringLiteral("Flag"), QStringLiteral("ZEBRA"));
    // Cloud catalogue switched on without an address: the main connection serves.
    zv::db::executa(db(), QStringLiteral("UPDATE Configuracao SET SyncProdutoNuvem = 1, nmBancoNuvem = 'nuvem', "
                                         "dsIPMaquinaVirtual = NULL"));
    zv::db::executa(db(), QStringLiteral("INSERT INTO Mensagem (cdMensagem, dsSistema, dsAlteracao) VALUES (1, 'Vorn', 'Nova tela')"));
    zv::db::executa(db(), QStringLiteral("INSERT INTO MensagemUsuarios (cdMensagem, cdUsuario, lido) VALUES (1, 4, 0)"));
    zv::db::executa(db(), QStringLiteral("INSERT INTO MensagemUsuarios (cdMensagem, cdUsuario, lido) VALUES (1, 5, 0)"));
    usuario(QStringLiteral("CAIO"), SenhaUsuario::geraHash(QStringLiteral("8642")), 4);
    permissao(QStringLiteral("CAIO"), 32, QStringLiteral("A"));

    TFrmPedeSenha* tela = abre();
    ASSERT_NE(tela, nullptr);
    EXPECT_EQ(mensagens().textos(),
              QStringList(QStringLiteral("Já faz 5 dias que o backup dos dados deste sistema não é executado no servidor.")));
    entra(tela, QStringLiteral("CAIO"), QStringLiteral("8642"));
    ASSERT_TRUE(loginFechado());
    EXPECT_EQ(mudancasDe, QStringList(QStringLiteral("4")));
    // The company flag moved from the workstation's file into the configuration row.
    EXPECT_EQ(um(QStringLiteral("SELECT campo_19 FROM Configuracao")).toString(), QStringLiteral("ABC123"));
    EXPECT_EQ(zv::ArquivoIni(zv::pastas::arquivo(QStringLiteral("Quillon.ini"))).le(QStringLiteral("CLIENTE"), QStringLiteral("flag")),
              QString());
    EXPECT_EQ(EstadoLogin().flagEmpresa, QStringLiteral("ABC123"));
    EXPECT_EQ(EstadoLogin().FlagMatrizFilial, QStringLiteral("MATRIZ"));
    EXPECT_EQ(EstadoLogin().FlagEtiqueta, QStringLiteral("ZEBRA"));
    EXPECT_EQ(zv::db::nomeBanco(m_dm->abreConexaoWEB()), zv::db::nomeBanco(db()));
}

// A company flag longer than the configuration holds: its first 50 characters reach the
// configuration, the file's key is emptied and the run knows the flag.
TEST_F(LoginTeste, FlagLongoDaEmpresaGuardaOs50Primeiros)
{
    const QString flag = QString(55, QLatin1Char('F')) + QStringLiteral("12345");
    zv::ArquivoIni(zv::pastas::arquivo(QStringLiteral("Quillon.ini"))).grava(QStringLiteral("CLIENTE"), QStringLiteral("flag"), flag);
    usuario(QStringLiteral("CAIO"), SenhaUsuario::geraHash(QStringLiteral("8642")), 4);
    permissao(QStringLiteral("CAIO"), 32, QStringLiteral("A"));
    TFrmPedeSenha* tela = abre();
    ASSERT_NE(tela, nullptr);
    entra(tela, QStringLiteral("CAIO"), QStringLiteral("8642"));
    ASSERT_TRUE(loginFechado());
    EXPECT_EQ(um(QStringLiteral("SELECT campo_19 FROM Configuracao")).toString(), flag.left(50));
    EXPECT_EQ(zv::ArquivoIni(zv::pastas::arquivo(QStringLiteral("Quillon.ini"))).le(QStringLiteral("CLIENTE"), QStringLiteral("flag")),
              QString());
    EXPECT_EQ(EstadoLogin().flagEmpresa, flag.left(50));
}

TEST(EstadoDoLogin, CopiaCortaEConverteAConfiguracao)
{
    QSqlRecord r;
    auto campo = [&r](const char* nome, const QVariant& v) {
        QSqlField f(QString::fromLatin1(nome), v.metaType());
        f.setValue(v);
        r.append(f);
    };
    campo("nmEmpresa", QString(45, QLatin1Char('E')));
    campo("dsCidade", QStringLiteral("Aracaju"));
    campo("dsPorcDesconto", 1.5);
    campo("AliqISS", 2.3456);
    campo("NROUTROSIMPOSTOS", 6.5);
    campo("campo_52", QStringLiteral("S"));
    campo("ControleBancario", 0);
    campo("Codigo_Municipio", 3550308);
    campo("dsBloqEstqNegativo", QStringLiteral("SN"));
    campo("UsaVornDelivery", 1);
    campo("Campo_4", QStringLiteral("N"));
    TEstadoLogin e;
    e.copiaConfiguracao(r);
    EXPECT_EQ(e.nmEmpresa, QString(40, QLatin1Char('E')));
    EXPECT_EQ(e.dsCidade, QStringLiteral("Aracaju,"));
    EXPECT_DOUBLE_EQ(e.dsPorcDesconto, 1.5);
    EXPECT_DOUBLE_EQ(e.AliqIss, 2.35);
    EXPECT_DOUBLE_EQ(e.AliquotaSimples, 0.065);
    EXPECT_TRUE(e.geraSpedFiscal);
    EXPECT_TRUE(e.ControleBancario);
    EXPECT_EQ(e.AutorizadorNFe, QStringLiteral("SP"));
    EXPECT_EQ(e.dsBloqEstqNegativo, QStringLiteral("S"));
    EXPECT_TRUE(e.UsaVornDelivery);
    EXPECT_FALSE(e.cadastraCheques);
    EXPECT_EQ(e.Configuracao(QStringLiteral("nmempresa")).toString(), e.nmEmpresa);
    // Columns the row lacks read as empty, the numbers of decimals as the usual two; an empty
    // municipality gives no authoriser (no failure).
    EXPECT_EQ(e.CasasQtd, 2);
    EXPECT_EQ(e.Configuracao(QStringLiteral("CasasQtd")), QVariant(2));
    EXPECT_EQ(e.CasasPreco, 2);
    TEstadoLogin vazio;
    vazio.copiaConfiguracao(QSqlRecord());
    EXPECT_EQ(vazio.AutorizadorNFe, QString());
    EXPECT_EQ(vazio.dsCidade, QStringLiteral(","));
}

TEST(EstadoDoLogin, AutorizadorDaNFePorEstado)
{
    // Every state: ten with their own authoriser, Maranhão on SVAN, the rest on SVRS (Ceará,
    // Espírito Santo, Pará, Piauí and Rio Grande do Norte moved there from their old places).
    const std::pair<const char*, const char*> casos[] = {
        {"11", "SVRS"}, {"12", "SVRS"}, {"13", "AM"},   {"14", "SVRS"}, {"15", "SVRS"}, {"16", "SVRS"},
        {"17", "SVRS"}, {"21", "SVAN"}, {"22", "SVRS"}, {"23", "SVRS"}, {"24", "SVRS"}, {"25", "SVRS"},
        {"26", "PE"},   {"27", "SVRS"}, {"28", "SVRS"}, {"29", "BA"},   {"31", "MG"},   {"32", "SVRS"},
        {"33", "SVRS"}, {"35", "SP"},   {"41", "PR"},   {"42", "SVRS"}, {"43", "RS"},   {"50", "MS"},
        {"51", "MT"},   {"52", "GO"},   {"53", "SVRS"}, {"18", ""},     {"", ""},       {"ab", ""},
    };
    for (const auto& [uf, ws] : casos)
        EXPECT_EQ(TFrmPedeSenha::RetornaWS(QString::fromLatin1(uf)), QString::fromLatin1(ws)) << uf;
}

TEST(CatalogoDePermissoes, TemAs204EntradasNas14Paginas)
{
    EXPECT_EQ(CatalogoPermissoes::paginas().size(), 14);
    // The fixed list's 202 and the program's own 62 and 872 (both on "Utilitários").
    EXPECT_EQ(CatalogoPermissoes::itens().size(), 204);
    const int porPagina[] = {14, 20, 30, 20, 25, 17, 8, 6, 12, 18, 6, 16, 5, 7};
    QSet<int> tags;
    for (int p = 0; p < 14; ++p) {
        int n = 0;
        for (const auto& i : CatalogoPermissoes::itens()) {
            n += i.pagina == p ? 1 : 0;
            tags.insert(i.tag);
        }
        EXPECT_EQ(n, porPagina[p]) << CatalogoPermissoes::paginas()[p].legenda.toStdString();
    }
    EXPECT_EQ(tags.size(), 204);
    const auto* e21 = CatalogoPermissoes::item(21);
    ASSERT_NE(e21, nullptr);
    EXPECT_EQ(e21->colunas.size(), 2);
    EXPECT_EQ(e21->colunas[1].marcacao, CatalogoPermissoes::Marcacao::ForaTotal);
    EXPECT_FALSE(CatalogoPermissoes::item(853)->emAcessoTotal);
    EXPECT_TRUE(CatalogoPermissoes::item(626)->oculto);
    EXPECT_EQ(CatalogoPermissoes::item(725)->colunas[0].marcacao, CatalogoPermissoes::Marcacao::SegueTela);
    EXPECT_EQ(CatalogoPermissoes::item(999), nullptr);
}
