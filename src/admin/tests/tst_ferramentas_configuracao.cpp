/*
 * Drives the tools of the configuration screen through their widgets and free functions: running
 * an SQL script, showing the database in use, editing Quillon.ini, checking the technician's
 * password, choosing a certificate, finding NFC-e issued offline and showing the change history.
 * The fixture holds both panels in one window and replaces the file dialog with a queue of paths,
 * so a test queues its answers first and clicks afterwards. Results are read back from the
 * recorded messages, the labels, the test database, the ini file and the logs. The dialog hooks
 * and the technician's attempt limit are reached through free functions, so tear-down resets them
 * for the next test.
 */
#include "admin/configuracao/FerramentasConfiguracao.h"

#include "frame/data/FuncoesArquivo.h"
#include "frame/session/SegredosConfiguracao.h"
#include "frame/data/SenhaUsuario.h"
#include "frame/session/EstadoLogin.h"
#include "frame/shell/LimiteTentativas.h"
#include "platform/db/Relogio.h"
#include "platform/core/Erro.h"
#include "platform/core/Pastas.h"
#include "platform/core/ArquivoIni.h"
#include "platform/core/ArquivoPrivado.h"
#include "frame/util/Cifra.h"
#include "CertificadosTeste.h"
#include "TesteTelaMdi.h"
#include "VigiaPermissoes.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace zv::admin;
using zv::teste::acha;
using zv::teste::clica;
using zv::teste::digita;
using zv::teste::foto;
using zv::teste::UmaskAberta;
using zv::teste::VigiaPermissoes;

namespace {

// WriteOnly empties a file that already exists, so a second call replaces the content. A failed
// ASSERT_TRUE returns from this helper only; the calling test goes on.
void escreve(const QString& caminho, const QByteArray& dados)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
}

// Decodes the bytes as UTF-8. A file that cannot be opened gives an empty text, so a check that
// something is contained fails on a missing file too.
QString leArquivo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

// The tools' panels in a window of their own, as the configuration form holds them.
class Ferramentas : public TesteTelaMdi {
protected:
    void SetUp() override
    {
        TesteTelaMdi::SetUp();
        m_janela = new QWidget;
        m_janela->resize(760, 560);
        auto* l = new QVBoxLayout(m_janela);
        m_atualizacao = criaPainelAtualizacao(m_janela);
        m_chaves = criaPainelChavesQuillon(m_janela);
        l->addWidget(m_atualizacao);
        l->addWidget(m_chaves);
        // The update panel is the one shown at the start; the Quillon.ini test swaps the two
        // before it types.
        m_chaves->hide();
        m_janela->show();
        // Qt gives the keyboard focus to widgets of the active window, and some tests type into
        // fields.
        QApplication::setActiveWindow(m_janela);
        limiteSenhaTecnico().zera();
        // Stands in for the file dialog. It notes the filter and the previous path it was given,
        // then hands out the next queued path; an empty queue answers an empty text, which the
        // tools take as a cancelled dialog.
        defineEscolheArquivo([this](QWidget*, const QString&, const QString& filtro, const QString& anterior) {
            m_filtro = filtro;
            m_anterior = anterior;
            return m_escolhas.empty() ? QString() : m_escolhas.takeFirst();
        });
    }
    void TearDown() override
    {
        // The hook holds this fixture's pointer, and the certificate hook refers to local
        // variables of a test that has already ended, so both are dropped here before anything
        // could call them again.
        defineEscolheArquivo({});
        definePedeSenhaCertificado({});
        limiteSenhaTecnico().zera();
        // Takes both panels with it, since they are its children, and goes before the base class
        // tears down what the panels were built on.
        delete m_janela;
        TesteTelaMdi::TearDown();
    }

    // Puts the file into the test's temporary folder and answers its full path. Using a name twice
    // in one test overwrites the first file.
    QString arquivo(const QString& nome, const QByteArray& dados)
    {
        const QString caminho = QDir(m_tmp.path()).filePath(nome);
        escreve(caminho, dados);
        return caminho;
    }
    // The first permission row: the tag with the modes of "NAEVIB" given.
    void concede(const char* tag, const char* modos = "V")
    {
        // The row is replaced, not extended: concede("62") after concede("52") leaves the user
        // with tag 62 alone.
        auto& linha = EstadoLogin().Permissoes[0];
        linha = {QString::fromLatin1(tag), {}, {}, {}, {}, {}, {}};
        const QString letras = QStringLiteral("NAEVIB");
        // Column 0 holds the tag, so letter i of "NAEVIB" marks column i + 1. The default "V" is
        // letter 3 and sets column 4.
        for (int i = 0; i < letras.size(); ++i)
            if (QString::fromLatin1(modos).contains(letras[i]))
                linha[i + 1] = QStringLiteral("X");
    }
    QString script() { return acha<QTextEdit>(m_atualizacao, QStringLiteral("RichEdit1"))->toPlainText(); }
    // The path is queued before the click because the hook takes it while the click is handled. An
    // empty path plays a cancelled dialog.
    void carregaScript(const QString& caminho)
    {
        m_escolhas << caminho;
        clica(acha<QPushButton>(m_atualizacao, QStringLiteral("Button2")));
    }
    // Matches the beginning of the event text only, so callers can leave out a variable ending.
    // The text goes into a LIKE pattern, where % and _ would act as wildcards.
    int eventos(const QString& opcao, const QString& comeco)
    {
        return um(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE cdOpcao = :o AND dsEvento LIKE :e"),
                  {{"o", opcao}, {"e", comeco + QLatin1Char('%')}}).toInt();
    }

    // Parent of both panels and so their owner; it is the only one of the three that TearDown
    // deletes.
    QWidget* m_janela = nullptr;
    QWidget* m_atualizacao = nullptr;
    QWidget* m_chaves = nullptr;
    // Paths for the coming file choices, oldest first; each choice uses one up.
    QStringList m_escolhas;
    // Filter text passed with the latest file choice.
    QString m_filtro;
    // Path the tool offered as the former choice the last time it asked for a file.
    QString m_anterior;
};

// Takes one script through a missing right, a No, a cancelled reload and finally a Yes. The steps
// build on each other: each one relies on the text or the remembered path the one before it left.
TEST_F(Ferramentas, ScriptPedeODireitoProprioERodaComoUmLote)
{
    // The semicolon inside the quotes must not end a command. Cut at every semicolon, the second
    // line would break into two broken pieces; read correctly, the script has two commands, the
    // number the event log gives further down.
    const QByteArray texto = "CREATE TABLE zv_script (a INTEGER, b VARCHAR(10));\r\n"
                             "INSERT INTO zv_script (a, b) VALUES (1, 'um;dois');\r\n";
    carregaScript(arquivo(QStringLiteral("atualiza.sql"), texto));
    EXPECT_EQ(m_filtro, QStringLiteral("All (*.txt *.sql);;TXT (*.txt);;SQL (*.sql)"));
    // Stops the test here if nothing was loaded, since every later step needs the text.
    ASSERT_TRUE(script().contains(QLatin1String("'um;dois'")));
    auto* atualizar = acha<QPushButton>(m_atualizacao, QStringLiteral("Button3"));

    // Tag 52 opens the form; the script needs its own right.
    concede("52");
    clica(atualizar);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Acesso Negado!")});
    EXPECT_FALSE(zv::db::existeTabela(db(), QStringLiteral("zv_script")));
    // A refusal for lack of the right keeps the text, unlike the No below, which drops it.
    EXPECT_FALSE(script().isEmpty());

    concede("62");
    mensagens().limpa();
    // The answer has to wait in the queue before the click, because the question is asked while
    // the click is handled.
    mensagens().responde({false});
    clica(atualizar);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Tem certeza que deseja rodar este script agora?")});
    EXPECT_FALSE(zv::db::existeTabela(db(), QStringLiteral("zv_script")));
    EXPECT_TRUE(script().isEmpty()) << "No also drops the script";

    carregaScript(QString()); // cancelled: the file chosen before comes back
    // The panel remembers the path even after a No has emptied the text, and offers it again as
    // the former choice.
    EXPECT_EQ(m_anterior, QDir(m_tmp.path()).filePath(QStringLiteral("atualiza.sql")));
    mensagens().limpa();
    mensagens().responde({true});
    {
        // The record of the script is the owner's only from its first byte.
        UmaskAberta umask;
        // The watch runs while the script does and lists what it saw with wrong permissions. The
        // check after the block sees only the final state, which would look right even if the file
        // had been open to others for a moment.
        VigiaPermissoes vigia(pasta(), {QStringLiteral("ScriptsSQL.log")});
        clica(atualizar);
        const QStringList vistos = vigia.para();
        EXPECT_TRUE(vistos.isEmpty()) << vistos.join(QStringLiteral(", ")).toStdString();
    }
    EXPECT_TRUE(zv::privado::ehPrivado(zv::pastas::arquivo(QStringLiteral("ScriptsSQL.log"))));
    EXPECT_EQ(mensagens().textos(), (QStringList{QStringLiteral("Tem certeza que deseja rodar este script agora?"),
                                                 QStringLiteral("Banco de dados atualizado com sucesso!!!")}));
    // The value came through whole, with its semicolon.
    EXPECT_EQ(um(QStringLiteral("SELECT b FROM zv_script WHERE a = 1")).toString(), QStringLiteral("um;dois"));
    EXPECT_TRUE(script().isEmpty());
    EXPECT_EQ(eventos(QStringLiteral("14"), QStringLiteral("Script SQL executado na configuração: 2 comando(s)")), 1);
    // The log file keeps the full text of the commands and the number of the user who ran them,
    // while the event row has just the count.
    const QString registro = leArquivo(zv::pastas::arquivo(QStringLiteral("ScriptsSQL.log")));
    EXPECT_TRUE(registro.contains(QLatin1String("INSERT INTO zv_script (a, b) VALUES (1, 'um;dois');")));
    EXPECT_TRUE(registro.contains(QStringLiteral("usuário 7")));
}

// There is no rollback over the whole script: command 1 stays done, command 2 fails and command 3
// is not reached. The text stays in the editor.
TEST_F(Ferramentas, ScriptQueFalhaParaNoComandoEGuardaOTexto)
{
    concede("62");
    carregaScript(arquivo(QStringLiteral("falha.sql"),
                          "CREATE TABLE zv_parcial (a INTEGER);\nINSERT INTO zv_nao_existe (a) VALUES (1);\n"
                          "INSERT INTO zv_parcial (a) VALUES (3);\n"));
    mensagens().responde({true});
    clica(acha<QPushButton>(m_atualizacao, QStringLiteral("Button3")));
    // The second message is read by index next, so a wrong number of messages must end the test
    // here.
    ASSERT_EQ(mensagens().textos().size(), 2);
    EXPECT_TRUE(mensagens().textos().at(1).startsWith(QLatin1String("Erro: O script parou no comando 2 de 3."))) << mensagens().ultimo().toStdString();
    EXPECT_TRUE(zv::db::existeTabela(db(), QStringLiteral("zv_parcial"))) << "what ran before the error stays done";
    // The third command is valid by itself; no row in the table shows that it was not tried after
    // the failure.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM zv_parcial")).toInt(), 0);
    EXPECT_TRUE(script().contains(QLatin1String("zv_nao_existe")));
}

// A cancelled dialog falls back on the path chosen before. Without one the editor stays empty;
// with one the file is read again.
TEST_F(Ferramentas, CancelarOArquivoNoPrimeiroUsoLimpaDepoisRecarrega)
{
    carregaScript(QString());
    EXPECT_TRUE(script().isEmpty());
    const QString caminho = arquivo(QStringLiteral("a.txt"), "SELECT 1;");
    carregaScript(caminho);
    EXPECT_EQ(script(), QStringLiteral("SELECT 1;"));
    // Changing the file between the two loads tells a fresh read from a text kept in memory: a
    // kept text would still say SELECT 1.
    escreve(caminho, "SELECT 2;");
    carregaScript(QString());
    EXPECT_EQ(script(), QStringLiteral("SELECT 2;"));
    // Windows-1252 files read as such.
    carregaScript(arquivo(QStringLiteral("b.sql"), "UPDATE t SET n = 'A\xc7\xc3O';"));
    // The bytes C7 and C3 are Ç and Ã in Windows-1252. Side by side they are not valid UTF-8, so
    // this text comes out right only when the code page is used.
    EXPECT_EQ(script(), QStringLiteral("UPDATE t SET n = 'AÇÃO';"));
}

// Sets up one kind of ConfSQL.ini per case, presses the button and compares five labels and the
// messages. The connection text with its password must not show up in any label of the panel.
TEST_F(Ferramentas, VisaoDoBancoMostraNomeEServidorNuncaAConexao)
{
    // The station's real name is needed because several cases depend on whether the host is this
    // computer.
    const QString estacao = NomeEstacao();
    const struct {
        const char* caso;
        QString conexao; // empty: no ConfSQL.ini
        // For an embedded database only the file name is expected: /dados/loja/vorn.db shows as
        // vorn.db.
        QString banco;
        QString servidor;
        // The host is compared with the station name regardless of case, so the lower-case name
        // still means "server". The name followed by \INST is another text and gives "station". An
        // embedded file counts as the server.
        QString papel;
        // True where the message that the file could not be read is expected.
        bool aviso;
        bool antigo = false; // written scrambled by an older version
    } casos[] = {
        {"servidor remoto", QStringLiteral("Driver=PostgreSQL;Host=SRV;Port=5432;Database=LOJA;User ID=u;Password=Segredo9"),
         QStringLiteral("LOJA"), QStringLiteral("SRV"), QStringLiteral("Esta é uma estação"), false},
        {"este computador", QStringLiteral("Driver=PostgreSQL;Host=%1;Database=LOJA2;User ID=u;Password=Segredo9").arg(estacao.toLower()),
         QStringLiteral("LOJA2"), estacao.toLower(), QStringLiteral("Este é o servidor"), false},
        {"instância nomeada", QStringLiteral("Driver=PostgreSQL;Host=%1\\INST;Database=LOJA3;User ID=u;Password=Segredo9").arg(estacao),
         QStringLiteral("LOJA3"), estacao + QStringLiteral("\\INST"), QStringLiteral("Esta é uma estação"), false},
        {"arquivo embutido", QStringLiteral("Driver=SQLite;Database=/dados/loja/vorn.db"), QStringLiteral("vorn.db"), estacao,
         QStringLiteral("Este é o servidor"), false},
        // The labels keep the former text; the role follows it.
        {"sem arquivo", QString(), QStringLiteral("vorn.db"), estacao, QStringLiteral("Este é o servidor"), true},
        {"arquivo antigo", QStringLiteral("Driver=PostgreSQL;Host=SRV2;Database=LOJA4;User ID=u;Password=Segredo9"),
         QStringLiteral("LOJA4"), QStringLiteral("SRV2"), QStringLiteral("Esta é uma estação"), false, true},
    };
    // The order of the cases matters. The one without a file expects the labels left by the
    // embedded database just before it; moved elsewhere, it would need other values.
    for (const auto& c : casos) {
        // Each case starts without the file, so an empty connection text really means that there
        // is none.
        QFile::remove(zv::pastas::arquivo(QStringLiteral("ConfSQL.ini")));
        // Writes the scrambled text straight to the ini entry instead of going through
        // GravaConexaoConfSQL, to show that the screen still reads that form.
        if (c.antigo)
            zv::ArquivoIni(zv::pastas::arquivo(QStringLiteral("ConfSQL.ini")))
                .grava(QStringLiteral("BD"), QStringLiteral("Path"), CifraTexto(QStringLiteral("C"), c.conexao));
        else if (!c.conexao.isEmpty())
            GravaConexaoConfSQL(c.conexao);
        mensagens().limpa();
        clica(acha<QPushButton>(m_atualizacao, QStringLiteral("Button4")));
        EXPECT_EQ(acha<QLabel>(m_atualizacao, QStringLiteral("Label31"))->text(), EnderecoIP()) << c.caso;
        EXPECT_EQ(acha<QLabel>(m_atualizacao, QStringLiteral("Label33"))->text(), estacao) << c.caso;
        EXPECT_EQ(acha<QLabel>(m_atualizacao, QStringLiteral("Label44"))->text(), c.banco) << c.caso;
        EXPECT_EQ(acha<QLabel>(m_atualizacao, QStringLiteral("Label46"))->text(), c.servidor) << c.caso;
        EXPECT_EQ(acha<QLabel>(m_atualizacao, QStringLiteral("Label47"))->text(), c.papel) << c.caso;
        EXPECT_EQ(mensagens().textos(), c.aviso ? QStringList{QStringLiteral("Não foi possível ler o arquivo.")} : QStringList()) << c.caso;
        // Looks through all labels of the panel, not just the five checked above, so a label added
        // later is covered as well.
        for (QLabel* l : m_atualizacao->findChildren<QLabel*>())
            EXPECT_FALSE(l->text().contains(QLatin1String("Segredo9")) || l->text().contains(QLatin1String("Driver="))) << c.caso;
    }
    foto(m_janela, QStringLiteral("PnlAtualizacao.png"));
}

// Types section, key and value into the three fields and saves, then reads the entry back from
// Quillon.ini. The section with the stored keys must refuse the change and be masked in the memo.
TEST_F(Ferramentas, EditorDoQuillonIniGravaAChaveEEscondeASeguranca)
{
    m_atualizacao->hide();
    m_chaves->show();
    zv::segredos::cifra(QStringLiteral("x")); // makes the key of the stored passwords
    const QString chave = LeIniQuillon(QStringLiteral("Seguranca"), QStringLiteral("ChaveSegredos"));
    // An empty text is found in any other text, so the memo check at the end would mean nothing
    // without a real key here.
    ASSERT_FALSE(chave.isEmpty());
    auto* chaveEdt = acha<QLineEdit>(m_chaves, QStringLiteral("EdtChave"));
    auto* flag = acha<QLineEdit>(m_chaves, QStringLiteral("EdtFlag"));
    auto* parametro = acha<QLineEdit>(m_chaves, QStringLiteral("EdtParametro"));
    auto* salvar = acha<QPushButton>(m_chaves, QStringLiteral("BitBtn3"));
    auto* memo = acha<QPlainTextEdit>(m_chaves, QStringLiteral("Memo2"));
    const QString ini = zv::pastas::arquivo(QStringLiteral("Quillon.ini"));
    concede("52"); // the configuration screen's right is all a key asks

    const QString pergunta = QStringLiteral("Tem certeza que deseja alterar o arquivo de configuração agora?");
    // The rows share one ini file and run in order. The first writes COM2; the next three must
    // leave it there, because of a No, an empty key and an empty section.
    const struct {
        const char* chave;
        const char* flag;
        const char* parametro;
        int resposta; // to the question: 1 Yes, 0 No, -1 none asked
        QStringList mensagens;
        const char* secaoLida; // where the result is looked up afterwards
        const char* chaveLida;
        // With nullptr the entry is compared with the value read before the loop, since that key
        // is made during the run and cannot stand in a table.
        const char* lido;      // nullptr: the key of the stored passwords, unchanged
    } casos[] = {
        {"porta", "Com1", "com2", 1, {pergunta}, "PORTA", "com1", "COM2"},
        {"porta", "com1", "com9", 0, {pergunta}, "PORTA", "com1", "COM2"},
        {"porta", "", "com8", -1, {}, "PORTA", "com1", "COM2"},
        {"", "com1", "com8", -1, {}, "PORTA", "com1", "COM2"},
        {"balanca", "Modelo", "", 1, {pergunta}, "BALANCA", "modelo", ""},
        {"Seguranca", "ChaveSegredos", "AAAA", -1, {QStringLiteral("A seção SEGURANCA não pode ser alterada por aqui.")},
         "Seguranca", "ChaveSegredos", nullptr},
    };
    for (const auto& c : casos) {
        // The fields are emptied first, so that the typed text is not added to what the case
        // before left.
        chaveEdt->clear();
        flag->clear();
        parametro->clear();
        digita(chaveEdt, QString::fromUtf8(c.chave));
        digita(flag, QString::fromUtf8(c.flag));
        digita(parametro, QString::fromUtf8(c.parametro));
        mensagens().limpa();
        // Cases that end before the question queue no answer, so none is left over for a later
        // one.
        if (c.resposta >= 0)
            mensagens().responde({c.resposta == 1});
        clica(salvar);
        EXPECT_EQ(mensagens().textos(), c.mensagens) << c.chave << "/" << c.flag;
        // The "?" tells a missing entry from an empty one: the BALANCA case expects an empty
        // value, which shows that saving an empty parameter does write the key.
        const QString lido = LeIniQuillon(QString::fromLatin1(c.secaoLida), QString::fromLatin1(c.chaveLida), QStringLiteral("?"));
        EXPECT_EQ(lido, c.lido ? QString::fromUtf8(c.lido) : chave) << c.chave << "/" << c.flag;
    }
    const QString arquivoIni = leArquivo(ini);
    // These comparisons mind the case: the section typed as "porta" and the key typed as "Com1"
    // are stored as [PORTA] and com1, and the value "com2" as COM2.
    EXPECT_TRUE(arquivoIni.contains(QLatin1String("[PORTA]")));
    EXPECT_TRUE(arquivoIni.contains(QLatin1String("com1=COM2")));

    // The memo shows the file, the values of [Seguranca] masked; a read-only file opens too.
    QFile::setPermissions(ini, QFileDevice::ReadOwner);
    clica(acha<QPushButton>(m_chaves, QStringLiteral("BitBtn4")));
    EXPECT_TRUE(memo->toPlainText().contains(QLatin1String("com1=COM2")));
    EXPECT_TRUE(memo->toPlainText().contains(QLatin1String("ChaveSegredos=********")));
    // The asterisks alone would not prove that the real key is gone from the text.
    EXPECT_FALSE(memo->toPlainText().contains(chave));
    // The file was set to owner-read just before; opening it in the editor gives the owner's write
    // permission back.
    EXPECT_TRUE(QFile::permissions(ini) & QFileDevice::WriteOwner);
    EXPECT_EQ(acha<QPushButton>(m_chaves, QStringLiteral("BitBtn3"))->toolTip(),
              QStringLiteral("Salva a nova configuração da porta da impressora fiscal"));
    foto(m_janela, QStringLiteral("PnlChavesQuillon.png"));
}

// Follows the technician's password from an ini file without a hash, through accepted and refused
// tries and their log rows, to a hash that replaces the first one.
TEST_F(Ferramentas, SenhaDoTecnicoPorHashCriadoUmaVezETentativasNoLog)
{
    EXPECT_TRUE(LeIniQuillon(QStringLiteral("Seguranca"), QStringLiteral("SenhaTecnico")).isEmpty());
    // Even a refused try creates the missing hash, which the next line reads.
    EXPECT_FALSE(confereSenhaTecnico(QStringLiteral("KELMARD")));
    const QString hash = LeIniQuillon(QStringLiteral("Seguranca"), QStringLiteral("SenhaTecnico"));
    EXPECT_TRUE(hash.startsWith(QLatin1String("$argon2id$")));
    // Upper and lower case make no difference, but a trailing space does: the text is not trimmed
    // before it is checked.
    const std::pair<const char*, bool> casos[] = {
        {"KELMARD7", true}, {"kelmard7", true}, {"KelMard7", true}, {"KELMARD7 ", false}, {"KELMARD8", false}, {"", false},
    };
    for (const auto& [digitada, esperado] : casos)
        EXPECT_EQ(confereSenhaTecnico(QString::fromLatin1(digitada)), esperado) << digitada;
    EXPECT_EQ(LeIniQuillon(QStringLiteral("Seguranca"), QStringLiteral("SenhaTecnico")), hash) << "made once";
    EXPECT_EQ(eventos(QStringLiteral("13"), QStringLiteral("Campos da NF-e/NFS-e liberados com a senha do técnico")), 3);
    // The three refusals are the try made before the table, the one with the trailing space and
    // the one with another last character.
    EXPECT_EQ(eventos(QStringLiteral("13"), QStringLiteral("Senha do técnico recusada na configuração")), 3)
        << "the empty text is no try";
    // Three accepted and three refused tries, all under the logged-in user.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE cdUsuario = 7")).toInt(), 6);
    // Neither right nor wrong tries may leave the typed text in the log, so both text columns are
    // searched.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE zv_fold(dsEvento) LIKE '%kelmard%' "
                                "OR zv_fold(DadosAlteracao) LIKE '%kelmard%'")).toInt(), 0);

    // Another hash is another password; a value written in the clear never unlocks.
    GravaIniQuillon(QStringLiteral("Seguranca"), QStringLiteral("SenhaTecnico"), SenhaUsuario::geraHash(QStringLiteral("NOVA1234")));
    EXPECT_TRUE(confereSenhaTecnico(QStringLiteral("nova1234")));
    EXPECT_FALSE(confereSenhaTecnico(QStringLiteral("KELMARD7")));
    GravaIniQuillon(QStringLiteral("Seguranca"), QStringLiteral("SenhaTecnico"), QStringLiteral("KELMARD7"));
    EXPECT_FALSE(confereSenhaTecnico(QStringLiteral("KELMARD7")));
}

// Chooses the same certificate once as PEM and once as PKCS#12 and expects the same name and
// serial from both, then goes through the failures and the two ways to cancel.
TEST_F(Ferramentas, CertificadoDeArquivoPemOuPfxComSenha)
{
    // A throwaway certificate (serial 1A2B3C4D5E) made for this run, as PEM and as PKCS#12 with
    // the password "segredo1".
    const CertificadosTeste autoridade;
    const CertificadosTeste::Emitido loja =
        autoridade.emite(QStringLiteral("LOJA TESTE LTDA:12345678000195"), 0x1A2B3C4D5EL, -1, 365, false);
    const QString pem = arquivo(QStringLiteral("loja.pem"), loja.certificadoPem);
    const QString pfx = arquivo(QStringLiteral("loja.pfx"), CertificadosTeste::pkcs12(loja, QStringLiteral("segredo1")));
    int senhasPedidas = 0;
    // Answer of the password prompt, captured by reference so the test can change it between
    // calls. No value means that the user cancelled; an empty text would still be an answer.
    std::optional<QString> senha;
    definePedeSenhaCertificado([&](QWidget*) {
        ++senhasPedidas;
        return senha;
    });
    const QString nome = QStringLiteral("LOJA TESTE LTDA:12345678000195");

    m_escolhas << pem;
    auto c = EscolherCertificado(m_janela);
    // The value is dereferenced next, so a missing one has to end the test here.
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->nome, nome);
    EXPECT_EQ(c->numeroSerie, QStringLiteral("1A2B3C4D5E"));
    EXPECT_EQ(senhasPedidas, 0) << "a PEM file has no password";

    senha = QStringLiteral("segredo1");
    m_escolhas << pfx;
    c = EscolherCertificado(m_janela);
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->nome, nome);
    EXPECT_EQ(c->numeroSerie, QStringLiteral("1A2B3C4D5E"));

    senha = QStringLiteral("errada");
    m_escolhas << pfx;
    try {
        EscolherCertificado(m_janela);
        ADD_FAILURE() << "a wrong password must fail";
    } catch (const zv::Erro& e) {
        // The message names both the file and the password, so the user is not told which of the
        // two was wrong.
        EXPECT_EQ(e.mensagem(), QStringLiteral("Não foi possível ler o certificado. Verifique o arquivo e a senha."));
    }
    // Something that is no certificate ends in the same exception type as a wrong password, not in
    // an empty result; the empty result is kept for cancelling.
    m_escolhas << arquivo(QStringLiteral("vazio.pem"), "não é certificado");
    EXPECT_THROW(EscolherCertificado(m_janela), zv::Erro);

    // Cancelling the file or the password chooses nothing.
    EXPECT_FALSE(EscolherCertificado(m_janela).has_value());
    // The call above ran with an empty queue, which is a cancelled file dialog. Now the file is
    // chosen and the password prompt is the one cancelled.
    senha.reset();
    m_escolhas << pfx;
    EXPECT_FALSE(EscolherCertificado(m_janela).has_value());
}

// Before the certificate changes: an NFC-e of the last 120 days with its XML, without protocol and
// not cancelled (situation 5) was issued offline; anything else does not count.
TEST_F(Ferramentas, NFCeOfflineAntesDeTrocarOCertificado)
{
    // The dates are counted back from the database server's clock, not from this computer's.
    const QDateTime agora = zv::db::Relogio::agoraServidor(db());
    struct Caso {
        const char* nome;
        const char* modelo;
        QVariant protocolo;
        QVariant arquivo;
        // Age of the document in days; 121 lies just outside the 120 days that count.
        int diasAtras;
        int situacao;
        bool offline;
    };
    // The first case meets every condition, and each of the others changes a single one, so a
    // failing case points at the condition that broke.
    const Caso casos[] = {
        {"aguardando", "65", {}, QStringLiteral("<xml/>"), 3, 0, true},
        {"autorizada", "65", QStringLiteral("135260000000001"), QStringLiteral("<xml/>"), 3, 0, false},
        {"sem XML", "65", {}, {}, 3, 0, false},
        {"antiga", "65", {}, QStringLiteral("<xml/>"), 121, 0, false},
        {"cancelada", "65", {}, QStringLiteral("<xml/>"), 3, 5, false},
        {"NF-e", "55", {}, QStringLiteral("<xml/>"), 3, 0, false},
    };
    for (const Caso& c : casos) {
        // One row at a time: a qualifying row left from an earlier case would make the answer true
        // for the next.
        zv::db::executa(db(), QStringLiteral("DELETE FROM xml_emitidos"));
        // A missing protocol or XML is bound as a null of string type, so the column receives NULL
        // rather than an empty text.
        zv::db::executa(db(),
                        QStringLiteral("INSERT INTO xml_emitidos (dsLancamento, dsModelo, nrProtocolo, arquivo, dtemissao, NRCOD_SIT) "
                                       "VALUES ('1', :m, :p, :a, :d, :s)"),
                        {{"m", QString::fromLatin1(c.modelo)},
                         {"p", c.protocolo.isValid() ? c.protocolo : QVariant(QMetaType::fromType<QString>())},
                         {"a", c.arquivo.isValid() ? c.arquivo : QVariant(QMetaType::fromType<QString>())},
                         {"d", agora.addDays(-c.diasAtras)},
                         {"s", c.situacao}});
        EXPECT_EQ(ExisteNFCeOffline(db()), c.offline) << c.nome;
    }
}

// The memo comes back hidden and as a child of the given window, which therefore deletes it; the
// caller has only to place and show it.
TEST_F(Ferramentas, HistoricoDeAlteracoesNumMemoEscondido)
{
    QPlainTextEdit* memo = retornarHistoricoDeAlteracoes(m_janela);
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->parentWidget(), m_janela);
    EXPECT_FALSE(memo->isVisible());
    EXPECT_EQ(memo->size(), QSize(561, 429));
    // The heading is pushed in with 22 spaces, and they are part of the text.
    EXPECT_TRUE(memo->toPlainText().startsWith(QString(22, QLatin1Char(' ')) + QStringLiteral("HISTÓRICO DE ATUALIZAÇÕES:")));
}
