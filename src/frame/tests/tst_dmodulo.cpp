/*
 * Runs the data module, the main window and the whole start-up against a test database, with
 * messages recorded and answered by the test. The Modulo tests get a ready connection and a main
 * window, and check the event log, the global error handler, reconnection and the release screens.
 * The Inicializacao tests write a ConfSQL.ini and call Inicio::inicia(), watching its order
 * through steps registered in Inicio::etapas(). Those lists are shared by the whole process, so
 * each test removes the steps it added. Modal windows block inicia(), so timers answer them from
 * inside their event loops. Several tests call Inicio::encerra() between starts, and the fixture
 * calls it at the end.
 */
#include <QKeyEvent>
#include <QScopeGuard>
#include "platform/ui/FiltroTeclado.h"
#include "frame/forms/Aguarde.h"
#include "frame/util/Cifra.h"
#include "frame/data/DModulo.h"
#include "frame/shell/FrmConexao.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/shell/Inicio.h"
#include "frame/data/SenhaUsuario.h"
#include "frame/session/EstadoLogin.h"
#include "frame/data/LogEventos.h"
#include "frame/shell/PedeSenha.h"
#include "frame/shell/Principal.h"
#include "frame/forms/Sobre.h"
#include "DiscoProtegido.h"
#include "Tela.h"
#include "TesteBanco.h"
#include "TesteModulo.h"
#include "platform/core/Pastas.h"
#include "platform/db/Conexao.h"
#include "platform/db/Consulta.h"
#include "platform/db/Esquema.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"
#include "platform/ui/Guarda.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QWindow>

using namespace zv::teste;

// Gives each test a main window on top of what TesteModulo sets up. TearDown goes in the reverse
// order: the window first, then the instance lock, then the base fixture.
class Modulo : public TesteModulo {
protected:
    void SetUp() override
    {
        TesteModulo::SetUp();
        m_principal = new TFormPrincipal;
    }
    void TearDown() override
    {
        delete m_principal;
        LiberaTravaInstancia();
        TesteModulo::TearDown();
    }
    QVariant um(const QString& sql, zv::db::Parametros p = {}) { return zv::db::escalar(db(), sql, p); }
    TFormPrincipal* m_principal = nullptr;
};

// Sends texts longer than their columns and reads the row back by the key that was returned, so
// both the cut and the key are checked.
TEST_F(Modulo, SalvaLogEventosCortaOsTextosEDevolveAChave)
{
    const QString longo(150, QLatin1Char('e'));
    const int id1 = m_principal->SalvaLogEventos(longo, m_principal->PegaDatabanco(), m_principal->pegaHoraBanco(),
                                                 QStringLiteral("123456789012345"), QStringLiteral("ABCDEFGHIJKLMNO"),
                                                 zv::Currency::deTexto(QStringLiteral("12,34")), 7, QStringLiteral("13"), QStringLiteral("dados"));
    // Empty values are accepted too, and the second entry takes the key right after the first.
    const int id2 = m_principal->SalvaLogEventos(QStringLiteral("segundo"), m_principal->PegaDatabanco(),
                                                 m_principal->pegaHoraBanco(), {}, {}, {}, 7, QStringLiteral("1"), {});
    EXPECT_EQ(id2, id1 + 1);
    zv::db::Consulta q(db(), QStringLiteral("SELECT * FROM LogEventos WHERE cdSequencial = :id"));
    q.executa({{"id", id1}});
    ASSERT_TRUE(q.proxima());
    // 150 characters went in and 100 are kept; the 15 characters of the launch and of the document
    // below are cut to 12.
    EXPECT_EQ(q.valor(QStringLiteral("dsEvento")).toString(), QString(100, QLatin1Char('e')));
    EXPECT_EQ(q.valor(QStringLiteral("dsLancamento")).toString(), QStringLiteral("123456789012"));
    EXPECT_EQ(q.valor(QStringLiteral("dsDocumento")).toString(), QStringLiteral("ABCDEFGHIJKL"));
    // The date and the time below are constants, so this test relies on the fixture holding the
    // server clock at that moment.
    EXPECT_EQ(q.valor(QStringLiteral("dtEvento")).toDate(), QDate(2026, 3, 16));
    EXPECT_EQ(q.valor(QStringLiteral("hrEvento")).toString(), QStringLiteral("10:00:00"));
    // bruto() is the amount in ten-thousandths: 12,34 * 10000 = 123400.
    EXPECT_EQ(zv::Currency::deVariant(q.valor(QStringLiteral("vlValor"))).bruto(), 123400);
    EXPECT_EQ(q.valor(QStringLiteral("cdUsuario")).toInt(), 7);
    EXPECT_EQ(q.valor(QStringLiteral("cdOpcao")).toString(), QStringLiteral("13"));
    EXPECT_EQ(q.valor(QStringLiteral("DadosAlteracao")).toString(), QStringLiteral("dados"));
    // The twin writer of the store-settings classes cuts at 50.
    const int id3 = LogEventos::grava(db(), longo, {}, {}, {}, {}, {}, 1, QStringLiteral("21"), {}, 50);
    EXPECT_EQ(um(QStringLiteral("SELECT dsEvento FROM LogEventos WHERE cdSequencial = :i"), {{"i", id3}}).toString().size(), 50);
}

// A cut made by UTF-16 units or by bytes could leave half a character, so each case puts something
// that must stay whole right at the limit.
TEST_F(Modulo, LogEventosCortaPorCaractereSemPartirNenhum)
{
    // Widths count characters on both engines; the cut never splits one (the stored text reads back
    // as valid text and fits the column).
    const QString a49(49, QLatin1Char('a'));
    // Outside the basic plane: two UTF-16 units in a QString but one character, so counting units
    // would cut in the wrong place.
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    // Two code points that show as one letter, an "e" followed by a combining acute accent.
    const QString eAgudoDecomposto = QStringLiteral("e\u0301");
    // `nome` appears in the failure messages, `corte` is the width passed to the writer and
    // `esperado` is what the column must hold afterwards.
    struct Caso {
        const char* nome;
        QString texto;
        int corte;
        QString esperado;
    };
    // The 49 plain letters leave room for one more character at a width of 50. The emoji fits
    // there, giving 50 characters in 51 units. The "e" with its accent needs two places, and since
    // keeping the "e" alone would change the letter, both are dropped and 49 remain.
    const Caso casos[] = {
        {"accented letter at the cut", a49 + QStringLiteral("çãoé"), 50, a49 + QStringLiteral("ç")},
        {"accented text at full width", QString(120, QChar(0x00E7)), 100, QString(100, QChar(0x00E7))},
        {"pair of UTF-16 units at the cut", a49 + emoji + QStringLiteral("b"), 50, a49 + emoji},
        {"pair that does not fit", QString(48, QLatin1Char('a')) + QStringLiteral("b") + emoji + emoji, 50,
         QString(48, QLatin1Char('a')) + QStringLiteral("b") + emoji},
        {"letter and combining accent across the cut", a49 + eAgudoDecomposto, 50, a49},
        {"short text kept", QStringLiteral("Alteração"), 50, QStringLiteral("Alteração")},
    };
    for (const Caso& c : casos) {
        // The same text also goes in as the launch number, so one row checks both cuts.
        const int id = LogEventos::grava(db(), c.texto, {}, {}, c.texto, {}, {}, 1, QStringLiteral("21"), {}, c.corte);
        zv::db::Consulta q(db(), QStringLiteral("SELECT dsEvento, dsLancamento FROM LogEventos WHERE cdSequencial = :i"));
        q.executa({{"i", id}});
        ASSERT_TRUE(q.proxima()) << c.nome;
        EXPECT_EQ(q.valor(0).toString(), c.esperado) << c.nome;
        // The launch number is cut to 12 characters the same way.
        const QString lancamento = q.valor(1).toString();
        // No exact value is expected here, only the rules: the stored text is the beginning of the
        // original, has at most 12 characters counted as code points, isn't empty and doesn't end
        // in half of a surrogate pair.
        EXPECT_TRUE(c.texto.startsWith(lancamento)) << c.nome;
        EXPECT_LE(lancamento.toUcs4().size(), 12) << c.nome;
        EXPECT_FALSE(lancamento.isEmpty() || lancamento.back().isHighSurrogate()) << c.nome;
    }
}

// An event describes an action, so it has to disappear together with an action that is undone.
TEST_F(Modulo, LogEventosDentroDeTransacaoDesfeitaSome)
{
    {
        zv::db::Transacao t(db());
        // The transaction ends without confirma(), which undoes this row.
        m_principal->SalvaLogEventos(QStringLiteral("x"), m_principal->PegaDatabanco(), QStringLiteral("10:00:00"), {}, {},
                                     {}, 1, QStringLiteral("1"), {});
    }
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM LogEventos")).toInt(), 0);
}

TEST_F(Modulo, OpcoesDoLogTemNome)
{
    EXPECT_EQ(LogEventos::nomeOpcao(1), QStringLiteral("CADASTRO"));
    EXPECT_EQ(LogEventos::nomeOpcao(24), QStringLiteral("BACKUP DO SISTEMA"));
    EXPECT_EQ(LogEventos::nomeOpcao(33), QStringLiteral("ENTREGA DE MERCADORIAS"));
    // The number after the last known one gives an empty name instead of an error.
    EXPECT_EQ(LogEventos::nomeOpcao(34), QString());
    // Together with the checks above, this shows that the numbering has no holes from 1 up to
    // QuantidadeOpcoes.
    for (int i = 1; i <= LogEventos::QuantidadeOpcoes; ++i)
        EXPECT_FALSE(LogEventos::nomeOpcao(i).isEmpty()) << i;
}

// The date is taken once and kept for the run, while the time follows the server.
TEST_F(Modulo, DataDaExecucaoNaoMudaAposMeiaNoite)
{
    zv::db::Relogio::leDataExecucao(db());
    // Five minutes past midnight on the next day: the date must stay on the 16th while the time
    // becomes 00:05:00. Work that crosses midnight thus keeps the date it started with.
    zv::db::Relogio::fixaServidor(QDateTime(QDate(2026, 3, 17), QTime(0, 5)));
    EXPECT_EQ(m_principal->PegaDatabanco().date(), QDate(2026, 3, 16));
    EXPECT_EQ(m_principal->pegaHoraBanco(), QStringLiteral("00:05:00"));
}

// The text of the first message after the connection drops; the tests compare it whole.
const QString TextoConexaoPerdida = QStringLiteral("A conexão com o banco de dados foi perdida.\n"
                                                   "Verifique a rede e o servidor e clique em Repetir para conectar de novo.");
// Shown when a "Repetir" didn't bring the connection back. The test of the lost connection also
// uses it as its cue to restore the database.
const QString TextoAindaSemConexao = QStringLiteral("Ainda não foi possível conectar com o banco de dados.\n"
                                                    "Verifique a rede e o servidor e clique em Repetir para tentar de novo.");

// An exception thrown in a guarded slot reaches the installed handler, which shows it with a
// "Repetir" choice. An ordinary error leaves the connection working and writes nothing to the
// event log.
TEST_F(Modulo, TratadorGlobalMostraOErroEReconectaComRepetir)
{
    zv::defineTratadorErros(&TADOMinhasConnections::ExceptionHandler);
    // Queues the answer the message will get: true stands for "Repetir".
    mensagens().responde({true});
    QPushButton b;
    // Qt doesn't support exceptions leaving a slot, so guardado() catches them and passes them to
    // the handler.
    QObject::connect(&b, &QPushButton::clicked, &b, zv::guardado(&b, [] { throw zv::Erro(QStringLiteral("falhou")); }));
    b.click();
    ASSERT_EQ(mensagens().registros().size(), 1u);
    EXPECT_EQ(mensagens().registros().back().tipo, zv::Mensagens::Tipo::ErroRepetir);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Erro: falhou"));
    EXPECT_TRUE(m_dm->conexaoResponde());
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM LogEventos")).toInt(), 0);
    // The handler is global to the process, so it is taken out again for the tests that follow.
    zv::defineTratadorErros({});
}

// "Repetir" after an error on a healthy connection goes on in the same session: what a screen keeps
// in its temporary tables (the receipt's typed batches) is still there afterwards.
TEST_F(Modulo, RepetirComConexaoSaudavelGuardaASessao)
{
    zv::defineTratadorErros(&TADOMinhasConnections::ExceptionHandler);
    // A temporary table belongs to one database session. If "Repetir" reopened the connection, the
    // table would be gone and the SELECT at the end would not find the 7.
    zv::db::executa(m_dm->Conexao(), QStringLiteral("CREATE TEMP TABLE zv_rascunho (n INTEGER)"));
    zv::db::executa(m_dm->Conexao(), QStringLiteral("INSERT INTO zv_rascunho (n) VALUES (7)"));
    mensagens().responde({true});
    QPushButton b;
    QObject::connect(&b, &QPushButton::clicked, &b, zv::guardado(&b, [] { throw zv::Erro(QStringLiteral("falhou")); }));
    b.click();
    zv::defineTratadorErros({});
    ASSERT_EQ(mensagens().ultimo(), QStringLiteral("Erro: falhou"));
    EXPECT_EQ(zv::db::escalar(m_dm->Conexao(), QStringLiteral("SELECT n FROM zv_rascunho")).toInt(), 7);
}

// A message service that answers "Repetir" and lets the test act when a given text comes up.
class MensagensComAcao : public zv::Mensagens {
public:
    QStringList textos;
    // Runs while the handler is still waiting for its answer, so a test can change the state of
    // the database between one attempt and the next.
    std::function<void(const QString&)> aoMostrar;
    void mostra(Tipo, const QString& texto, const QString&) override { anota(texto); }
    bool pergunta(const QString& texto, const QString&) override { anota(texto); return true; }
    // Answers "Repetir" for the first nine texts and gives up at the tenth, so a database that
    // doesn't come back fails the test instead of looping forever.
    bool erroRepetir(const QString& texto) override { anota(texto); return textos.size() < 10; }

private:
    void anota(const QString& texto)
    {
        // Recorded before the action runs, so the list is already complete if the action looks at
        // it.
        textos << texto;
        if (aoMostrar)
            aoMostrar(texto);
    }
};

// The database goes away while the program runs: one message, "Repetir" tries again until the
// database is back, and the action then works on the reopened connection. On PostgreSQL the
// server ends this copy's session and refuses new ones (its own login role) until it "comes back";
// on SQLite the connection drops and the file is out of reach until it is put back.
TEST_F(Modulo, ConexaoPerdidaRepeteAteOBancoVoltarEAAcaoSeguinteFunciona)
{
    zv::defineTratadorErros(&TADOMinhasConnections::ExceptionHandler);
    // The process id keeps runs that share a server from using the same role.
    const QString papel = QStringLiteral("zv_queda_%1").arg(QCoreApplication::applicationPid());
    QSqlDatabase admin;
    std::function<void()> derruba, reergue;
    if (emPostgres()) {
        // A session of its own, because the one under test is about to be ended and somebody has
        // to bring it back.
        admin = zv::db::abre(QStringLiteral("zv_admin"), zv::db::ParametrosConexao::deTexto(stringConexao()));
        // As a superuser the role can work on tables it doesn't own, so the program behaves as it
        // does under its usual user.
        zv::db::executa(admin, QStringLiteral("CREATE ROLE %1 LOGIN SUPERUSER").arg(papel));
        auto p = zv::db::ParametrosConexao::deTexto(stringConexao());
        p.usuario = papel;
        m_dm->conecta(p.paraTexto());
        derruba = [&] {
            // Read on the connection under test before it is cut, since it can't be asked
            // afterwards.
            const QVariant pid = zv::db::escalar(m_dm->Conexao(), QStringLiteral("SELECT pg_backend_pid()"));
            // NOLOGIN only stops new sessions, so the running one still has to be ended. Doing it
            // in this order leaves no moment in which the program could reconnect.
            zv::db::executa(admin, QStringLiteral("ALTER ROLE %1 NOLOGIN").arg(papel));
            // This call only sends the signal and returns. The loop below waits for the session to
            // leave the list, up to 500 * 10 ms = 5 seconds.
            zv::db::escalar(admin, QStringLiteral("SELECT pg_terminate_backend(:p)"), {{"p", pid}});
            // The session is gone once the server no longer lists it.
            for (int i = 0; i < 500 && zv::db::escalar(admin, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = :p"),
                                                       {{"p", pid}}).toInt() > 0; ++i)
                QThread::msleep(10);
        };
        reergue = [&] { zv::db::executa(admin, QStringLiteral("ALTER ROLE %1 LOGIN").arg(papel)); };
    } else {
        const QString arquivo = zv::db::parametrosDe(QString::fromLatin1(TDModulo::NomeConexao)).banco;
        // The path is captured by value because `arquivo` ends with this block, while the
        // functions are called later.
        derruba = [this, arquivo] {
            // Closed before the move, both to imitate the drop and because Windows doesn't rename
            // a file that is in use.
            m_dm->Conexao().close();
            ASSERT_TRUE(QFile::rename(arquivo, arquivo + QStringLiteral(".fora")));
        };
        reergue = [arquivo] { ASSERT_TRUE(QFile::rename(arquivo + QStringLiteral(".fora"), arquivo)); };
    }

    // Raised as the last statement of the action, so it counts only the runs that got through to
    // the end.
    int feitas = 0;
    QVariant sessao;
    QPushButton b;
    QObject::connect(&b, &QPushButton::clicked, &b, zv::guardado(&b, [&] {
        zv::db::executa(m_dm->Conexao(), QStringLiteral("INSERT INTO LogEventos (dsEvento) VALUES (:e)"), {{"e", QStringLiteral("x")}});
        if (emPostgres())
            sessao = zv::db::escalar(m_dm->Conexao(), QStringLiteral("SELECT pg_backend_pid()"));
        ++feitas;
    }));
    // A first click on the healthy connection, which shows that the action works and notes its
    // session.
    b.click();
    ASSERT_EQ(feitas, 1);
    // Copied now, because the next click that succeeds overwrites `sessao`.
    const QVariant sessaoAntes = sessao;

    auto gravador = std::make_unique<MensagensComAcao>();
    // The pointer stays usable only while the recorder is installed, since ownership passes to
    // Mensagens::troca().
    MensagensComAcao* falas = gravador.get();
    // The database returns only at the second text, so the first "Repetir" has to fail and the
    // second one finds it back.
    falas->aoMostrar = [&](const QString& texto) {
        if (texto == TextoAindaSemConexao)
            reergue();
    };
    auto anterior = zv::Mensagens::troca(std::move(gravador));
    derruba();
    // This click fails on the dropped connection and returns only after the handler has
    // reconnected.
    b.click();
    // Copied out before the old service is put back: the next line discards the recorder, and
    // `falas` dangles from then on.
    const QStringList vistas = falas->textos;
    zv::Mensagens::troca(std::move(anterior));

    EXPECT_EQ(vistas, QStringList({TextoConexaoPerdida, TextoAindaSemConexao}));
    // Still 1: "Repetir" reconnects but doesn't run the failed action again, which is left to the
    // user.
    EXPECT_EQ(feitas, 1);
    EXPECT_TRUE(m_dm->conexaoResponde());
    // The first action after the return works, on a new session.
    b.click();
    EXPECT_EQ(feitas, 2);
    EXPECT_TRUE(mensagens().registros().empty());
    // One row from the click before the drop and one from the click after the return; the failed
    // click left none.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM LogEventos")).toInt(), 2);
    if (emPostgres()) {
        EXPECT_NE(sessao, sessaoAntes);
        m_dm->conecta(stringConexao());
        // PostgreSQL refuses to drop a role that still owns objects or holds privileges, so those
        // go first.
        zv::db::executa(admin, QStringLiteral("DROP OWNED BY %1").arg(papel));
        zv::db::executa(admin, QStringLiteral("DROP ROLE %1").arg(papel));
        // Lets go of the last handle to the connection, because Qt warns when a connection is
        // removed while a handle to it remains.
        admin = QSqlDatabase();
        zv::db::fecha(QStringLiteral("zv_admin"));
    }
    // The engine's texts went to the error log.
    EXPECT_TRUE(QFile::exists(CaminhoLogErro()));
    zv::defineTratadorErros({});
}

// Each SP_LIBERACAOVENDAS function asks a rule registered under its number and answers zero when
// there is none.
TEST_F(Modulo, LiberacoesDeVendaSemRegraRespondemZero)
{
    EXPECT_EQ(m_dm->SP_LIBERACAOVENDAS01(1), zv::Currency());
    // The whole code reaches the body (customer 123456 is not checked as 12345), and the answer
    // keeps its cents.
    const int chave = TDModulo::registraLiberacao(3, [](const QVariantList& a) {
        return a.value(0).toInt() == 123456 ? zv::Currency::deTexto(QStringLiteral("100,50")) : zv::Currency::deInteiro(1);
    });
    // The whole code must arrive: 123456 gets 100,50 with its cents, while 12345 falls into the
    // other branch and gets 1.
    EXPECT_EQ(m_dm->SP_LIBERACAOVENDAS03(123456), zv::Currency::deTexto(QStringLiteral("100,50")));
    EXPECT_EQ(m_dm->SP_LIBERACAOVENDAS03(12345), zv::Currency::deInteiro(1));
    // Registrations are static and would reach later tests. Taking this one out also shows that
    // the answer goes back to zero.
    TDModulo::removeLiberacao(3, chave);
    EXPECT_EQ(m_dm->SP_LIBERACAOVENDAS03(123456), zv::Currency());
}

// The main window sets the kind of release, gets the dialog from the registered factory and gives
// it a title and, for some kinds, a banner text.
TEST_F(Modulo, AberturaDaTelaDeLiberacao)
{
    // Without a release screen nothing is shown and the kind stays.
    m_principal->subirTelaSenhaParaLibercao(5);
    // The kind stays at 5 because there is no screen that could reset it.
    EXPECT_EQ(TFormPrincipal::TipoLiberacao, 5);
    EXPECT_TRUE(mensagens().registros().empty());

    QString titulo;
    TFormPrincipal::defineFabricaLiberacao([&](QWidget* pai) {
        auto* d = new QDialog(pai);
        auto* banner = new QLabel(QStringLiteral("<<<<   Desconto acima do permitido    >>>>"), d);
        // The main window has only this name to find the label by, since it knows the dialog just
        // as a QDialog.
        banner->setObjectName(QStringLiteral("lblBanner"));
        // Fires once the dialog's own event loop is running, so it reads the title and the banner
        // as the user would see them, then closes the dialog so that the call can return.
        QTimer::singleShot(0, d, [d, &titulo] {
            titulo = d->windowTitle() + QLatin1Char('|') + d->findChild<QLabel*>(QStringLiteral("lblBanner"))->text();
            TFormPrincipal::TipoLiberacao = 0; // a supervisor released it
            d->accept();
        });
        return d;
    });
    m_principal->subirTelaSenhaParaLibercao(10);
    EXPECT_EQ(TFormPrincipal::TipoLiberacaoTexto, QStringLiteral("1")); // one character of "10"
    // For kind 10 only the title is set, and the banner keeps the text the factory gave it.
    EXPECT_EQ(titulo, QStringLiteral("Desconto no item MAIOR que o preço de custo|<<<<   Desconto acima do permitido    >>>>"));
    EXPECT_EQ(TFormPrincipal::TipoLiberacao, 0);
    m_principal->subirTelaSenhaParaLibercao(7);
    // For kind 7 the banner text is replaced as well.
    EXPECT_TRUE(titulo.endsWith(QStringLiteral("|Liberação para pagamento via transferência bancária")));
    TFormPrincipal::defineFabricaLiberacao({});
}

TEST_F(Modulo, FormularioDeEsperaAnimaEPara)
{
    // The second round shows that the form can be opened and animated again after being closed.
    for (int vez = 0; vez < 2; ++vez) {
        TformAguarde::abre();
        ASSERT_NE(TformAguarde::atual(), nullptr);
        EXPECT_TRUE(TformAguarde::atual()->animando());
        // The figure at the start; the loop below processes events until it changes or 5 seconds
        // have gone by, so a stopped animation fails instead of hanging.
        const int antes = TformAguarde::atual()->figura();
        // The animation's timer moves the figure; a loaded machine may need more than one tick.
        QElapsedTimer espera;
        espera.start();
        do
            processa(50);
        while (TformAguarde::atual()->figura() == antes && espera.elapsed() < 5000);
        EXPECT_NE(TformAguarde::atual()->figura(), antes);
        foto(TformAguarde::atual(), QDir(pasta()).filePath(QStringLiteral("aguarde.png")));
        TformAguarde::fecha();
        EXPECT_EQ(TformAguarde::atual(), nullptr);
    }
}

// An independent scrambler with a fixed start offset, as another program would write ConfSQL.ini.
static QString cifraIndependente(const QString& texto, int offset)
{
    const QByteArray chave("QPWO5RIE7UTY8ZMXN2CB4VLAKS9JDHFG3TREWQ6PLOKIJ1UHYGT0FRDESW5AQZXCV8BNMLKJ2HGFDS 7APOIUYT4REWQ3L");
    // The starting offset goes in front as two hexadecimal digits, so that a reader can begin from
    // the same value.
    QString s = QString::asprintf("%02X", offset);
    int k = 0;
    for (QChar c : texto) {
        // Traced for "D" (68) with offset 200: (68 + 200) % 255 = 13, and 13 XOR "Q" (81) = 92,
        // written as 5C after the leading C8.
        int v = (c.unicode() + offset) % 255;
        // Runs from 1 to 94 and starts again at 1, so chave[k - 1] stays between 0 and 93.
        k = k < 94 ? k + 1 : 1;
        v ^= static_cast<unsigned char>(chave[k - 1]);
        s += QString::asprintf("%02X", v);
        // The result becomes the offset of the next character, so each one depends on all those
        // before it.
        offset = v;
    }
    return s;
}

// Starts with the database only and leaves the rest of the start-up to each test. TearDown ends
// the program's objects and frees the instance lock before the base fixture removes the database.
class Inicializacao : public TesteBanco {
protected:
    void SetUp() override
    {
        TesteBanco::SetUp();
    }
    void TearDown() override
    {
        // Called here for the tests that leave a start running when they finish.
        Inicio::encerra();
        LiberaTravaInstancia();
        TesteBanco::TearDown();
    }
    // Puts the connection where the start-up looks for it, scrambled by the independent routine
    // above, so the reader isn't tested against its own writer.
    void escreveConfSQL(const QString& conexao)
    {
        QFile f(zv::pastas::arquivo(QStringLiteral("ConfSQL.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[BD]\r\nPath=" + cifraIndependente(conexao, 200).toLatin1() + "\r\n");
    }
};

// Follows a complete start from ConfSQL.ini to the visible main window, recording the order of the
// registered steps.
TEST_F(Inicializacao, AbreOBancoDoConfSQLAplicaOEsquemaEMostraAJanela)
{
    // A database file that does not have the tables yet, named relative to the program folder.
    const QString arquivo = QDir(pasta()).filePath(QStringLiteral("loja.db"));
    // The SQLite name has no folder, so the checks at the end can tell whether it was resolved
    // against the program folder or the current directory.
    escreveConfSQL(emPostgres() ? stringConexao() : QStringLiteral("Driver=SQLite;Database=loja.db"));
    // Two libraries on each start-up list: every step runs, in order.
    QStringList etapas;
    auto& e = Inicio::etapas();
    // registra() returns a key, and the step stays in the shared list until remove() is called
    // with it.
    const int c1 = e.aoCriarPrincipal.registra([&](TFormPrincipal&) { etapas << QStringLiteral("menu a"); });
    const int c2 = e.aoCriarPrincipal.registra([&](TFormPrincipal&) { etapas << QStringLiteral("menu b"); });
    const int l1 = e.AbreLauncher.registra([&] { etapas << QStringLiteral("launcher a"); });
    const int l2 = e.AbreLauncher.registra([&] { etapas << QStringLiteral("launcher b"); });
    // The login window comes first, before the main window exists; the main window with its menus
    // comes with the first accepted login (which asks for it), once.
    const int lg = e.abreLogin.registra([&](TFormPrincipal* p) {
        etapas << (p ? QStringLiteral("login sobre a janela principal") : QStringLiteral("login primeiro"));
    });
    const bool iniciou = Inicio::inicia();
    // Noted right after the start, before Inicio::principal() builds the window.
    const bool principalAntesDoLogin = FormPrincipal;
    if (iniciou) {
        // Called twice on purpose: the second call must not build the window or run the menu and
        // launcher steps again, as the list of steps shows.
        Inicio::principal();
        Inicio::principal();
    }
    // The steps are taken out before the first ASSERT, which could leave the test early while they
    // still refer to its local variables.
    for (int k : {c1, c2})
        e.aoCriarPrincipal.remove(k);
    for (int k : {l1, l2})
        e.AbreLauncher.remove(k);
    e.abreLogin.remove(lg);
    ASSERT_TRUE(iniciou);
    EXPECT_FALSE(principalAntesDoLogin);
    EXPECT_EQ(etapas, (QStringList{QStringLiteral("login primeiro"), QStringLiteral("menu a"), QStringLiteral("menu b"),
                                   QStringLiteral("launcher a"), QStringLiteral("launcher b")}));
    ASSERT_TRUE(FormPrincipal);
    EXPECT_TRUE(FormPrincipal->isVisible());
    EXPECT_TRUE(FormPrincipal->windowTitle().contains(QStringLiteral("  Compilação ")));
    EXPECT_TRUE(zv::db::existeTabela(DModulo->Conexao(), QStringLiteral("LogEventos")));
    EXPECT_FALSE(FormPrincipal->ExisteAgendamentoPreVenda());
    EXPECT_EQ(zv::db::Relogio::dataExecucao(), QDate(2026, 3, 16));
    // The menu search box gets its clear button once the event loop runs (after the login is up).
    QCoreApplication::processEvents();
    const auto* busca = FormPrincipal->findChild<QLineEdit*>(QStringLiteral("edtMenuPesquisa"));
    ASSERT_TRUE(busca);
    EXPECT_TRUE(busca->isClearButtonEnabled());
    foto(FormPrincipal, QDir(pasta()).filePath(QStringLiteral("principal.png")));
    if (!emPostgres()) {
        EXPECT_TRUE(QFile::exists(arquivo));
        // The current directory must not receive a second, empty database.
        EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("loja.db"))));
    }
}

// At start-up only the login window opens: the main window, its menus and its start-up work wait for
// the first accepted login; a refused password builds nothing.
TEST_F(Inicializacao, JanelaPrincipalSoDepoisDoLoginAceito)
{
    // With the tables and an administrator in place, the start goes straight to the login instead
    // of the first-access screen.
    zv::db::aplicaEsquema(db());
    ASSERT_TRUE(SenhaUsuario::criaAdministrador(db(), QStringLiteral("2468")));
    escreveConfSQL(stringConexao());
    int menus = 0;
    const int menu = Inicio::etapas().aoCriarPrincipal.registra([&](TFormPrincipal&) { ++menus; });
    // Opens the login window just as the program does, where the test above only noted the call.
    const int login = Inicio::etapas().abreLogin.registra([](TFormPrincipal* p) { AbreLogin(p); });
    const bool iniciou = Inicio::inicia();
    Inicio::etapas().abreLogin.remove(login);
    ASSERT_TRUE(iniciou) << mensagens().textos().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(FrmPedeSenha);
    EXPECT_TRUE(FrmPedeSenha->isVisible());
    EXPECT_FALSE(FormPrincipal);
    foto(FrmPedeSenha, QStringLiteral("inicio-login.png"));
    // Fills the window and validates directly, without going through the keyboard.
    const auto entra = [](const QString& senha) {
        FrmPedeSenha->editUsuario()->setCurrentText(SenhaUsuario::administrador());
        FrmPedeSenha->EditSenha()->setText(senha);
        FrmPedeSenha->ValidaLogin();
    };
    entra(QStringLiteral("errada"));
    EXPECT_FALSE(FormPrincipal);
    EXPECT_EQ(menus, 0);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Acesso Negado!"));
    entra(QStringLiteral("2468"));
    // Removed only now, because aoCriarPrincipal runs with the accepted login and not during
    // inicia().
    Inicio::etapas().aoCriarPrincipal.remove(menu);
    EXPECT_EQ(EstadoLogin().nmUsuario, SenhaUsuario::administrador());
    ASSERT_TRUE(FormPrincipal);
    EXPECT_EQ(menus, 1);
    EXPECT_TRUE(FormPrincipal->isVisible());
    EXPECT_TRUE(FormPrincipal->windowTitle().contains(QStringLiteral("  Compilação ")));
    EXPECT_EQ(FormPrincipal->painelStatus(0)->text(), SenhaUsuario::administrador());
    // Objects deleted with deleteLater() wait for the event loop, so their deletion is forced here
    // before the login window is looked at.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Either outcome will do: the window destroyed, or still there but hidden.
    EXPECT_TRUE(!FrmPedeSenha || !FrmPedeSenha->isVisible());
    foto(FormPrincipal, QStringLiteral("inicio-principal.png"));
}

// The start-up's login by keys alone, as the keyboard hands them to the window in front: "ADM",
// Enter, the password, Enter (either Enter key) lets the administrator in.
TEST_F(Inicializacao, LoginPorTeclasNomeEnterSenhaEnter)
{
    zv::db::aplicaEsquema(db());
    ASSERT_TRUE(SenhaUsuario::criaAdministrador(db(), QStringLiteral("2468")));
    escreveConfSQL(stringConexao());
    const int login = Inicio::etapas().abreLogin.registra([](TFormPrincipal* p) { AbreLogin(p); });
    const bool iniciou = Inicio::inicia();
    Inicio::etapas().abreLogin.remove(login);
    // The keyboard filter is one object for the whole process. The guard puts it back in SemEnter
    // mode on each way out, a failed ASSERT included.
    const auto semEnter = qScopeGuard([] { zv::FiltroTeclado::instancia().defineModo(zv::FiltroTeclado::Modo::SemEnter); });
    ASSERT_TRUE(iniciou);
    ASSERT_TRUE(FrmPedeSenha);
    // Keys and focus need an active window, which a test run doesn't get from the desktop by
    // itself.
    QApplication::setActiveWindow(FrmPedeSenha);
    processa();
    const auto teclado = [](int k, Qt::KeyboardModifiers mod, const QString& texto) {
        // Sent to the window and not to a field, so the key takes the real way through the filters
        // and on to whichever widget has the focus.
        QWindow* janela = QApplication::focusWindow() ? QApplication::focusWindow() : FrmPedeSenha->windowHandle();
        QKeyEvent aperta(QEvent::KeyPress, k, mod, texto);
        QApplication::sendEvent(janela, &aperta);
        QKeyEvent solta(QEvent::KeyRelease, k, mod, texto);
        QApplication::sendEvent(janela, &solta);
        processa();
    };
    ASSERT_EQ(QApplication::focusWidget(), FrmPedeSenha->editUsuario());
    // For capital letters and digits the character code equals the Qt::Key value, so it serves as
    // the key code too.
    for (QChar c : QStringLiteral("ADM"))
        teclado(c.unicode(), Qt::NoModifier, QString(c));
    teclado(Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"));
    // The keypad Enter in the user box moves on to the password instead of logging in.
    ASSERT_EQ(QApplication::focusWidget(), FrmPedeSenha->EditSenha());
    for (QChar c : QStringLiteral("2468"))
        teclado(c.unicode(), Qt::NoModifier, QString(c));
    EXPECT_EQ(FrmPedeSenha->editUsuario()->currentText(), QStringLiteral("ADM"));
    // The other Enter key, on the main keyboard, confirms the password.
    teclado(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(EstadoLogin().nmUsuario, QStringLiteral("ADM"));
    EXPECT_TRUE(FormPrincipal);
}

// The login window is on the screen before the database opens, empty; it reads the database (the
// user list, the company) once the connection is made, within the start-up.
TEST_F(Inicializacao, JanelaDeLoginApareceAntesDoBancoELeDepois)
{
    zv::db::aplicaEsquema(db());
    ASSERT_TRUE(SenhaUsuario::criaAdministrador(db(), QStringLiteral("2468")));
    escreveConfSQL(stringConexao());
    // Noted while the start-up runs, because the connection and the user list are filled in by the
    // time inicia() returns.
    struct Visto {
        bool janela = false, semBanco = false, semUsuarios = false;
    } visto;
    const int login = Inicio::etapas().abreLogin.registra([](TFormPrincipal* p) { AbreLogin(p); });
    // Registered after the step that opens the window, so it looks at the window as soon as it is
    // up.
    const int olha = Inicio::etapas().abreLogin.registra([&](TFormPrincipal*) {
        visto.janela = FrmPedeSenha && FrmPedeSenha->isVisible();
        // An empty connection text means that the data module hasn't connected yet.
        visto.semBanco = DModulo->stringConexao().isEmpty();
        visto.semUsuarios = FrmPedeSenha && FrmPedeSenha->editUsuario()->count() == 0;
    });
    const bool iniciou = Inicio::inicia();
    Inicio::etapas().abreLogin.remove(login);
    Inicio::etapas().abreLogin.remove(olha);
    ASSERT_TRUE(iniciou) << mensagens().textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(visto.janela);
    EXPECT_TRUE(visto.semBanco);
    EXPECT_TRUE(visto.semUsuarios);
    ASSERT_TRUE(FrmPedeSenha);
    EXPECT_TRUE(FrmPedeSenha->isVisible());
    // The user list has been read by now, with the administrator in first place.
    EXPECT_EQ(FrmPedeSenha->editUsuario()->findText(SenhaUsuario::administrador()), 0);
    // The window's one-time reading takes itself off the list after running, so a later start
    // wouldn't call it again.
    EXPECT_TRUE(Inicio::etapas().aoConectar.vazio());
}

// On an empty database the first access takes the place of the login window shown at start-up: the
// window is off the screen while the first administrator is made, then back with him listed.
TEST_F(Inicializacao, PrimeiroAcessoDoInicioTomaOLugarDaJanelaDeLogin)
{
    zv::db::aplicaEsquema(db());
    escreveConfSQL(stringConexao());
    int acessos = 0;
    bool loginNaTela = true;
    // The first-access screen is modal and holds inicia() until it closes, so it is answered by a
    // timer that fires inside its event loop.
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Other modal windows, or none at all, are left alone until the next tick.
        if (!d || d->objectName() != QLatin1String("FrmPrimeiroAcesso"))
            return;
        ++acessos;
        // Read while the first-access screen is open, the only time at which the login window has
        // to be hidden.
        loginNaTela = FrmPedeSenha && FrmPedeSenha->isVisible();
        acha<QLineEdit>(d, QStringLiteral("EdtNova"))->setText(QStringLiteral("2468"));
        acha<QLineEdit>(d, QStringLiteral("EdtConfirma"))->setText(QStringLiteral("2468"));
        acha<QPushButton>(d, QStringLiteral("BtnSalvar"))->click();
    });
    vigia.start(10);
    const int login = Inicio::etapas().abreLogin.registra([](TFormPrincipal* p) { AbreLogin(p); });
    const bool iniciou = Inicio::inicia();
    Inicio::etapas().abreLogin.remove(login);
    vigia.stop();
    ASSERT_TRUE(iniciou) << mensagens().textos().join(QLatin1Char('|')).toStdString();
    // Exactly one: saving the password closes the screen, and it isn't shown again during the same
    // start.
    EXPECT_EQ(acessos, 1);
    EXPECT_FALSE(loginNaTela);
    ASSERT_TRUE(FrmPedeSenha);
    EXPECT_TRUE(FrmPedeSenha->isVisible());
    EXPECT_EQ(FrmPedeSenha->editUsuario()->findText(SenhaUsuario::administrador()), 0);
}

// On a database already at the program's definition the seed rows (a reference row removed comes
// back) run once the login window is up and painted, not before it; a database that takes no writes still stops
// the start before the login reads it.
TEST_F(Inicializacao, SementesDeBancoEmDiaEsperamAJanelaDeLogin)
{
    escreveConfSQL(stringConexao());
    // The first start brings the database to the program's definition, so the next one takes the
    // path of a database that is already up to date.
    ASSERT_TRUE(Inicio::inicia()) << mensagens().textos().join(QLatin1Char('|')).toStdString();
    Inicio::encerra();
    const auto sequenciais = [this] {
        return zv::db::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM Sequencial WHERE cdCodigo = 1")).toInt();
    };
    ASSERT_EQ(sequenciais(), 1);
    // This row is one of the seeds, so its absence or return tells whether they have run.
    zv::db::executa(db(), QStringLiteral("DELETE FROM Sequencial WHERE cdCodigo = 1"));
    int logins = 0;
    bool loginSemSemente = false;
    // The login's reading of the database comes before the seed rows.
    const int login = Inicio::etapas().aoConectar.registra([&] {
        ++logins;
        loginSemSemente = sequenciais() == 0;
    });
    const bool iniciou = Inicio::inicia();
    ASSERT_TRUE(iniciou) << mensagens().textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(logins, 1);
    EXPECT_TRUE(loginSemSemente);
    // The seeds were left for the event loop; running it once brings the row back.
    QCoreApplication::processEvents();
    EXPECT_EQ(sequenciais(), 1);
    Inicio::encerra();
    {
        // With the login window itself: the rows wait for it to be on the screen (its expose).
        ASSERT_TRUE(SenhaUsuario::criaAdministrador(db(), QStringLiteral("2468")));
        // Taken out again for a second round, this time with a real login window.
        zv::db::executa(db(), QStringLiteral("DELETE FROM Sequencial WHERE cdCodigo = 1"));
        // Stays at -1 if the expose event doesn't come, which fails the check below just as a seed
        // that ran too early would.
        int naExposicao = -1;
        // Installed on the application, so it sees the event before the window handles it and
        // reads the table at that very moment.
        struct Exposicao : QObject {
            std::function<void()> f;
            bool eventFilter(QObject* o, QEvent* e) override
            {
                // std::exchange empties the function before it is called, so only the first expose
                // is measured even though a window can get several.
                if (e->type() == QEvent::Expose && FrmPedeSenha && o == FrmPedeSenha->windowHandle() && f)
                    std::exchange(f, nullptr)();
                return false;
            }
        } exposicao;
        exposicao.f = [&] { naExposicao = sequenciais(); };
        qApp->installEventFilter(&exposicao);
        const int janela = Inicio::etapas().abreLogin.registra([](TFormPrincipal* p) { AbreLogin(p); });
        const bool abriu = Inicio::inicia();
        Inicio::etapas().abreLogin.remove(janela);
        ASSERT_TRUE(abriu) << mensagens().textos().join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(FrmPedeSenha);
        // inicia() has returned, but the seeds are still waiting for the window to be painted.
        EXPECT_EQ(sequenciais(), 0);
        QElapsedTimer relogio;
        relogio.start();
        // Runs the event loop until the row is back, for at most 5 seconds.
        while (sequenciais() == 0 && relogio.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        qApp->removeEventFilter(&exposicao);
        // The row was still missing when the window was exposed, so the seeds ran after it.
        EXPECT_EQ(naExposicao, 0);
        EXPECT_EQ(sequenciais(), 1);
        Inicio::encerra();
    }
    // The reading step is still registered, so any further reading of the database would raise the
    // count.
    const int loginsAntes = logins;
    if (emPostgres()) {
        // A server that takes no writes: the start ends with the message, the login never reads
        // the database. The setting is made and undone from a session of its own, opened before it.
        const QString banco = zv::db::escalar(db(), QStringLiteral("SELECT current_database()")).toString();
        bool abriu = true;
        {
            // The default applies only to sessions opened after it is set, so this one keeps its
            // right to write and can undo the setting.
            QSqlDatabase adm = QSqlDatabase::cloneDatabase(db(), QStringLiteral("zv_teste_leitura"));
            ASSERT_TRUE(adm.open());
            QSqlQuery q(adm);
            ASSERT_TRUE(q.exec(QStringLiteral("ALTER DATABASE \"%1\" SET default_transaction_read_only = on").arg(banco)));
            // Closes the program's connection, so that inicia() opens a new session that comes
            // under the setting.
            zv::db::fecha(QString::fromLatin1(TDModulo::NomeConexao));
            mensagens().limpa();
            abriu = Inicio::inicia();
            Inicio::encerra();
            zv::db::fecha(QString::fromLatin1(TDModulo::NomeConexao));
            EXPECT_TRUE(q.exec(QStringLiteral("ALTER DATABASE \"%1\" RESET default_transaction_read_only").arg(banco)));
            adm.close();
        }
        // Outside the block, once the handle and its query are gone, because Qt wants no user left
        // when a connection is removed.
        QSqlDatabase::removeDatabase(QStringLiteral("zv_teste_leitura"));
        // Checked after the setting is undone, so a failure here doesn't leave the database
        // refusing writes.
        EXPECT_FALSE(abriu);
        EXPECT_EQ(logins, loginsAntes);
        EXPECT_EQ(mensagens().ultimo(),
                  QStringLiteral("Não foi possível conectar com o banco de dados.\n   Entre em contato com o suporte do sistema"));
    }
    Inicio::etapas().aoConectar.remove(login);
}

// A ConfSQL.ini written by an older version (scrambled with the key built into the program)
// still connects, and from then on holds the connection encrypted with the installation's key.
TEST_F(Inicializacao, ConfSQLAntigoConectaEFicaCifrado)
{
    // With no key in the environment, the installation has to make its own and store it, as the
    // last check confirms.
    qunsetenv("ZIVAVIDEZE_CHAVE_SEGREDOS");
    const QString conexao = emPostgres() ? stringConexao() : QStringLiteral("Driver=SQLite;Database=loja.db");
    escreveConfSQL(conexao);
    ASSERT_TRUE(Inicio::inicia()) << mensagens().textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(zv::db::existeTabela(DModulo->Conexao(), QStringLiteral("LogEventos")));
    QFile f(zv::pastas::arquivo(QStringLiteral("ConfSQL.ini")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray conteudo = f.readAll();
    EXPECT_TRUE(conteudo.startsWith("[BD]\r\nPath=zv1:")) << conteudo.toStdString();
    // The old scrambled text must be gone and not just joined by the encrypted one.
    EXPECT_FALSE(conteudo.contains(cifraIndependente(conexao, 200).toLatin1()));
    // Reading the new form gives back exactly the connection text that was written in the old one.
    EXPECT_EQ(LeConexaoConfSQL(), conexao);
    EXPECT_FALSE(LeIniQuillon(QStringLiteral("Seguranca"), QStringLiteral("ChaveSegredos")).isEmpty());
}

// With no file the start-up explains what is needed and opens the connection dialog. Accepting it
// saves the choice in ConfSQL.ini and goes on with the start.
TEST_F(Inicializacao, SemConfSQLPedeAConexaoEGravaOArquivo)
{
    // Answers the connection dialog as soon as it is up.
    QTimer vigia;
    bool viu = false;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        // The dialog is modal inside inicia(), so it is found and accepted from the timer.
        if (auto* dlg = qobject_cast<TFrmConexao*>(QApplication::activeModalWidget())) {
            viu = true;
            foto(dlg, QDir(pasta()).filePath(QStringLiteral("conexao.png")));
            dlg->accept(); // the default: the embedded SQLite file
        }
    });
    vigia.start(10);
    ASSERT_TRUE(Inicio::inicia());
    EXPECT_TRUE(viu);
    EXPECT_EQ(mensagens().textos().value(0),
              QStringLiteral("Configure a conexão com o banco de dados: um banco local (SQLite) ou um servidor PostgreSQL."));
    const QString conexao = LeConexaoConfSQL();
    // The default choice is a file in the program folder, stored with its full path.
    EXPECT_EQ(zv::db::ParametrosConexao::deTexto(conexao).banco, zv::pastas::arquivo(QStringLiteral("zivavideze.db")));
}

// The user gets a general message, while the log names the step that failed without the password
// of the connection text.
TEST_F(Inicializacao, ConexaoQueFalhaEncerraSemExporASenha)
{
    // Port 1 on the local machine is expected to have no server, so the connection is refused.
    escreveConfSQL(QStringLiteral("Driver=PostgreSQL;Host=127.0.0.1;Port=1;Database=x;User ID=u;Password=segredo123"));
    EXPECT_FALSE(Inicio::inicia());
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Não foi possível conectar com o banco de dados.\n   Entre em contato com o suporte do sistema"));
    QFile log(CaminhoLogErro());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray conteudo = log.readAll();
    EXPECT_TRUE(conteudo.contains("TFormPrincipal.AbreConexao"));
    EXPECT_FALSE(conteudo.contains("segredo123"));
}

// Watches for the modal windows of the start-up: the connection dialog and the first-access screen.
struct VigiaInicio {
    // Closes the dialog without a choice unless a test puts its own answer here.
    std::function<void(TFrmConexao*)> naConexao = [](TFrmConexao* d) { d->reject(); };
    int conexoes = 0;
    int primeirosAcessos = 0;
    QTimer timer;
    // The timer calls back through `this`. The QTimer member makes the struct non-copyable, so
    // that pointer holds as long as the object exists.
    VigiaInicio()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (auto* dlg = qobject_cast<TFrmConexao*>(w)) {
                ++conexoes;
                naConexao(dlg);
            } else if (auto* d = qobject_cast<QDialog*>(w); d && d->objectName() == QLatin1String("FrmPrimeiroAcesso")) {
                ++primeirosAcessos;
                // Turned away as well as counted, so a start that reaches this screen by mistake
                // goes on to the checks instead of waiting forever.
                d->reject();
            }
        });
        timer.start(10);
    }
};

// Added to the reason in each message, so the constants below hold only the part that varies.
const QString ConfigureAConexao = QStringLiteral("\nConfigure a conexão com o banco de dados.");
const QString ConfSQLVazio = QStringLiteral("O arquivo de conexão ConfSQL.ini está vazio.");
const QString ConfSQLDanificado = QStringLiteral("O arquivo de conexão ConfSQL.ini está danificado.");

// Whatever is wrong with the file, the start must say why, offer the connection dialog once and
// stop when it is closed, without connecting and without touching the file.
TEST_F(Inicializacao, ConfSQLVazioIlegivelOuDanificadoNuncaAbreBancoNemPrimeiroAcesso)
{
    // With the login registered: a database opened by mistake would lead to the first-access screen.
    const int login = Inicio::etapas().abreLogin.registra([](TFormPrincipal* p) { AbreLogin(p); });
    const QString caminho = zv::pastas::arquivo(QStringLiteral("ConfSQL.ini"));
    const auto grava = [caminho](const QByteArray& conteudo) {
        QFile f(caminho);
        if (f.open(QIODevice::WriteOnly))
            f.write(conteudo);
    };
    // `prepara` creates the bad file and `motivo` is the first part of the message it must lead
    // to.
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        QString motivo;
    };
    // An empty file and a key with no value count as empty; text that can't be read as a
    // connection counts as damaged. The unreadable case makes a folder with the file's name, which
    // can't be opened for reading.
    const Caso casos[] = {
        {"arquivo vazio", [&] { grava({}); }, ConfSQLVazio},
        {"chave sem valor", [&] { grava("[BD]\r\nPath=\r\n"); }, ConfSQLVazio},
        {"hexadecimal qualquer", [&] { grava("[BD]\r\nPath=0123456789ABCDEF0123456789ABCDEF\r\n"); }, ConfSQLDanificado},
        {"texto solto", [&] { grava("[BD]\r\nPath=isto nao e uma conexao\r\n"); }, ConfSQLDanificado},
        {"cadeia sem banco", [&] {
             // Correctly scrambled, with another starting offset, but naming neither a database
             // nor a server, so it is taken as damaged.
             grava("[BD]\r\nPath="
                   + cifraIndependente(QStringLiteral("Provider=SQLOLEDB.1;Password=;Persist Security Info=True;User ID=;"
                                                      "Initial Catalog=;Data Source="), 17).toLatin1() + "\r\n");
         }, ConfSQLDanificado},
        {"ilegível", [&] { QDir().mkpath(caminho); }, QStringLiteral("Não foi possível ler o arquivo de conexão ConfSQL.ini.")},
        {"cifrado com outra chave", [&] {
             // The key exists only while the file is written. Once it is removed from the
             // environment, the station can't open what it has just encrypted.
             qputenv("ZIVAVIDEZE_CHAVE_SEGREDOS", QByteArray(32, 'o').toBase64());
             GravaConexaoConfSQL(stringConexao());
             qunsetenv("ZIVAVIDEZE_CHAVE_SEGREDOS");
         }, QStringLiteral("A conexão do arquivo ConfSQL.ini foi cifrada com uma chave que esta estação não tem "
                           "(ChaveSegredos do Quillon.ini ou a variável ZIVAVIDEZE_CHAVE_SEGREDOS).")},
    };
    for (const Caso& c : casos) {
        // The case before may have left a folder or a file under this name; each of the two calls
        // deals with one of them.
        QDir(caminho).removeRecursively();
        QFile::remove(caminho);
        c.prepara();
        QByteArray antes;
        // Stays empty for the folder, which can't be opened; the comparison after the start passes
        // over that case too.
        if (QFile f(caminho); f.open(QIODevice::ReadOnly))
            antes = f.readAll();
        mensagens().limpa();
        VigiaInicio vigia;
        EXPECT_FALSE(Inicio::inicia()) << c.nome;
        // One dialog, closed without a choice: the start gives up and doesn't ask again.
        EXPECT_EQ(vigia.conexoes, 1) << c.nome;
        EXPECT_EQ(vigia.primeirosAcessos, 0) << c.nome;
        EXPECT_EQ(mensagens().textos(), QStringList{c.motivo + ConfigureAConexao}) << c.nome;
        EXPECT_TRUE(DModulo->stringConexao().isEmpty()) << c.nome;
        // The file is left as it was for whoever repairs it.
        if (QFile f(caminho); f.open(QIODevice::ReadOnly)) {
            EXPECT_EQ(f.readAll(), antes) << c.nome;
        }
        // Ends this attempt, so that the next case begins from nothing.
        Inicio::encerra();
    }
    Inicio::etapas().abreLogin.remove(login);
}

// The same damaged file, but this time the user picks a database: the choice replaces the content
// of the file and the start goes on.
TEST_F(Inicializacao, ConfSQLDanificadoComABaseEscolhidaGravaOArquivoEAbre)
{
    QFile f(zv::pastas::arquivo(QStringLiteral("ConfSQL.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[BD]\r\nPath=0123456789ABCDEF\r\n");
    f.close();
    const QString escolhido = zv::pastas::arquivo(QStringLiteral("escolhido.db"));
    VigiaInicio vigia;
    // Called from the timer while the dialog waits inside inicia(). It tries to confirm without a
    // file first, then with one.
    vigia.naConexao = [&](TFrmConexao* d) {
        auto* arquivo = d->findChild<QLineEdit*>(QStringLiteral("edtArquivo"));
        auto* ok = d->findChild<QDialogButtonBox*>(QStringLiteral("botoes"))->button(QDialogButtonBox::Ok);
        // No file named: the dialog says so and stays.
        arquivo->clear();
        // The recorded message service doesn't block, so the click returns at once and the dialog
        // can be checked and used again.
        ok->click();
        EXPECT_TRUE(d->isVisible());
        arquivo->setText(escolhido);
        ok->click();
    };
    ASSERT_TRUE(Inicio::inicia());
    EXPECT_EQ(mensagens().textos(), QStringList({ConfSQLDanificado + ConfigureAConexao, QStringLiteral("Informe o arquivo do banco de dados.")}));
    EXPECT_EQ(zv::db::ParametrosConexao::deTexto(LeConexaoConfSQL()).banco, escolhido);
    // The open connection, and not only the file, points to the chosen database.
    EXPECT_EQ(zv::db::parametrosDe(QString::fromLatin1(TDModulo::NomeConexao)).banco, escolhido);
    EXPECT_TRUE(zv::db::existeTabela(DModulo->Conexao(), QStringLiteral("LogEventos")));
}

// A database that can be opened but not written has to stop the start with a message naming the
// file, whether the file or its folder is protected.
TEST_F(Inicializacao, BancoQueNaoPodeSerGravadoEhAvisadoEEncerra)
{
    const QString arquivo = zv::pastas::arquivo(QStringLiteral("loja.db"));
    {
        // Creates the database in advance, so that the start finds an existing file and not a
        // missing one.
        const QSqlDatabase db = zv::db::abre(QStringLiteral("zv_cria"), zv::db::ParametrosConexao::deTexto(QStringLiteral("Driver=SQLite;Database=") + arquivo));
        // In this mode SQLite creates a journal beside the database for each write, so protecting
        // the folder alone is enough to prevent writing.
        QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    }
    zv::db::fecha(QStringLiteral("zv_cria"));
    escreveConfSQL(QStringLiteral("Driver=SQLite;Database=loja.db"));
    const QString aviso = QStringLiteral("O banco de dados \"%1\" não pode ser gravado.\n"
                                         "Verifique se o arquivo e a pasta dele permitem gravação.\n"
                                         "O sistema será encerrado.")
                              .arg(QDir::toNativeSeparators(arquivo));
    for (auto modo : {DiscoProtegido::Modo::Arquivo, DiscoProtegido::Modo::Pasta}) {
        mensagens().limpa();
        {
            // The protection lasts for the inner block, so it is lifted before encerra() and the
            // next mode.
            DiscoProtegido disco(modo);
            EXPECT_FALSE(Inicio::inicia());
        }
        EXPECT_EQ(mensagens().textos(), QStringList{aviso}) << int(modo);
        Inicio::encerra();
    }
    QFile log(CaminhoLogErro());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("TFormPrincipal.AbreConexao"));
}

// The about form is the splash from the login window's first paint to the end of the start-up: not
// there when the login window opens, shown beside it without taking its focus while the subsystems
// register and the login reads the database, gone when the start-up ends, whichever way it ends
// (started, a connection that fails, an error).
TEST_F(Inicializacao, SobreEhOSplashDaPinturaDoLoginAteOFimDoInicio)
{
    zv::db::aplicaEsquema(db());
    ASSERT_TRUE(SenhaUsuario::criaAdministrador(db(), QStringLiteral("2468")));
    // Looks the splash up by object name among the top-level windows, and returns null when it
    // doesn't exist.
    const auto splash = []() -> QWidget* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmSobre"))
                return w;
        return nullptr;
    };
    // The values also serve as indexes into the list of expected steps below.
    enum class Fim { Iniciou, ConexaoFalha, Erro };
    for (Fim fim : {Fim::Iniciou, Fim::ConexaoFalha, Fim::Erro}) {
        SCOPED_TRACE(int(fim));
        escreveConfSQL(fim == Fim::ConexaoFalha ? QStringLiteral("Driver=PostgreSQL;Host=127.0.0.1;Port=1;Database=x;User ID=u")
                                                : stringConexao());
        QStringList visto;
        // Notes the step and whether the splash is visible at that moment, then checks its place
        // when both windows exist.
        const auto olha = [&](const QString& etapa) {
            QWidget* s = splash();
            visto << etapa + (s && s->isVisible() ? QStringLiteral(": splash") : QStringLiteral(": sem splash"));
            // Beside the login window, which keeps the focus: neither hides the other.
            if (s && FrmPedeSenha) {
                EXPECT_EQ(QApplication::activeWindow(), FrmPedeSenha.data()) << etapa.toStdString();
                EXPECT_FALSE(s->frameGeometry().intersects(FrmPedeSenha->frameGeometry())) << etapa.toStdString();
            }
        };
        auto& e = Inicio::etapas();
        // Opens the window first; the step registered next looks right after that, before it has
        // been painted.
        const int login = e.abreLogin.registra([](TFormPrincipal* p) { AbreLogin(p); });
        const int noLogin = e.abreLogin.registra([&](TFormPrincipal*) { olha(QStringLiteral("login")); });
        const int conecta = e.aoConectar.registra([&] { olha(QStringLiteral("banco")); });
        bool iniciou = false;
        try {
            // The function passed in is the registration of the subsystems, and an error thrown
            // there reaches the caller of inicia().
            iniciou = Inicio::inicia([&] {
                olha(QStringLiteral("registros"));
                if (fim == Fim::Erro)
                    throw zv::Erro(QStringLiteral("falha no registro"));
            });
        } catch (const zv::Erro&) {
            visto << QStringLiteral("erro");
        }
        // Reached after an error as well, since the catch above lets the test go on.
        e.abreLogin.remove(login);
        e.abreLogin.remove(noLogin);
        e.aoConectar.remove(conecta);
        // With a failed connection the "banco" step is missing, because aoConectar runs only once
        // there is a connection.
        const QStringList esperado[] = {
            {QStringLiteral("login: sem splash"), QStringLiteral("registros: splash"), QStringLiteral("banco: splash")},
            {QStringLiteral("login: sem splash"), QStringLiteral("registros: splash")},
            {QStringLiteral("login: sem splash"), QStringLiteral("registros: splash"), QStringLiteral("erro")},
        };
        EXPECT_EQ(visto, esperado[int(fim)]);
        EXPECT_EQ(iniciou, fim == Fim::Iniciou);
        // Stronger than hidden: after each kind of ending, no such window may be left among the
        // top-level ones.
        EXPECT_EQ(splash(), nullptr);
        Inicio::encerra();
        // The next round starts in the same process, so the instance lock has to be free again.
        LiberaTravaInstancia();
    }
}

TEST_F(Inicializacao, SobreMostraADataDoArquivo)
{
    // Both lines show the running program's file, wherever the program was started from.
    auto* sobre = new TfrmSobre;
    sobre->show();
    // The time at which the executable was last changed, found through its full path and not
    // through the current directory.
    const QString dataPrograma =
        QFileInfo(QCoreApplication::applicationFilePath()).lastModified().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    EXPECT_EQ(sobre->LblData()->text(), dataPrograma);
    EXPECT_NE(sobre->LblData()->text(), QStringLiteral("01/01/1999"));
    EXPECT_EQ(sobre->LblUltCompilacao()->text(), dataPrograma);
    // A label narrower than its size hint would show only part of the date.
    EXPECT_GE(sobre->LblUltCompilacao()->width(), sobre->LblUltCompilacao()->sizeHint().width()); // not cut
    foto(sobre, QDir(pasta()).filePath(QStringLiteral("sobre.png")));
    sobre->close();
}

// Measures the dialog on the screen with a long path, then switches between the two pages to
// compare heights.
TEST_F(Inicializacao, DialogoDeConexaoMostraOCaminhoInteiroSemSobra)
{
    const QString caminho = QStringLiteral("/srv/lojas/matriz/retaguarda/dados/banco-principal-da-loja/zivavideze.db");
    TFrmConexao dlg(QStringLiteral("Driver=SQLite;Database=") + caminho);
    dlg.show();
    processa();
    auto* arquivo = acha<QLineEdit>(&dlg, QStringLiteral("edtArquivo"));
    auto* tipo = acha<QComboBox>(&dlg, QStringLiteral("cbxTipo"));
    // The inside of the field must be at least as wide as the text drawn in the field's own font.
    EXPECT_GE(arquivo->contentsRect().width(), arquivo->fontMetrics().horizontalAdvance(caminho));
    foto(&dlg, QStringLiteral("conexao_sqlite.png"));
    // Only the chosen page takes room: the server's fields make the dialog taller, the local file
    // brings it back.
    const int alturaLocal = dlg.height();
    // Index 1 is the server page and 0 the local file. Events are processed after each change, so
    // the layout has settled before the height is read.
    tipo->setCurrentIndex(1);
    processa();
    EXPECT_GT(dlg.height(), alturaLocal);
    foto(&dlg, QStringLiteral("conexao_postgres.png"));
    tipo->setCurrentIndex(0);
    processa();
    EXPECT_EQ(dlg.height(), alturaLocal);
    // The trip through the server page didn't touch the path typed for the local file.
    EXPECT_EQ(zv::db::ParametrosConexao::deTexto(dlg.stringConexao()).banco, caminho);
}

TEST_F(Inicializacao, DialogoDeConexaoGuardaCamposComPontoEVirgulaInteiros)
{
    // Opening on a server seed picks its page while the dialog is built. A ";" in a field is kept
    // whole in the connection text (quoted), never read as the start of another field.
    TFrmConexao dlg(QStringLiteral("Driver=PostgreSQL;Host=srv;Port=5432;Database=loja;User ID=ana;Password=x"));
    dlg.show();
    processa();
    // If the text were split at the semicolon, the connection would turn into a SQLite one with
    // the password "ab".
    acha<QLineEdit>(&dlg, QStringLiteral("edtSenha"))->setText(QStringLiteral("ab;Driver=SQLite"));
    // Split in the same way, this would send the connection to the host "outro"; the host is
    // checked at the end for that reason.
    acha<QLineEdit>(&dlg, QStringLiteral("edtBanco"))->setText(QStringLiteral("loja;Host=outro"));
    acha<QDialogButtonBox>(&dlg, QStringLiteral("botoes"))->button(QDialogButtonBox::Ok)->click();
    EXPECT_TRUE(mensagens().textos().isEmpty());
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    // Parsing the text the dialog produced shows that writer and reader agree on the quoting.
    const auto p = zv::db::ParametrosConexao::deTexto(dlg.stringConexao());
    EXPECT_EQ(p.motor, zv::db::Motor::PostgreSQL);
    EXPECT_EQ(p.senha, QStringLiteral("ab;Driver=SQLite"));
    EXPECT_EQ(p.banco, QStringLiteral("loja;Host=outro"));
    EXPECT_EQ(p.host, QStringLiteral("srv"));
}
