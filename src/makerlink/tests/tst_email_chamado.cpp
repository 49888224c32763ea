/*
 * Checks the e-mail built for a technical call, first as a message in memory and then as bytes
 * received by a local SMTP server. The message test gives sample fields to mensagemChamado and
 * reads the subject, HTML and addresses it returns. The sending tests go through
 * EnviaEmailChamado, which takes the account from the loaded store settings, obeys the connection
 * flag and calls a replaceable sender function. Settings, login state, flag and sender are shared
 * state, so the fixture fills them before each test and puts the last three back afterwards.
 */
#include "makerlink/chamadostecnicos/email/EnvioEmailChamado.h"

#include "frame/session/Configuracao.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/SegredosConfiguracao.h"
#include "frame/store/FuncoesRede.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"

#include "Espera.h"
#include "LojaTeste.h"
#include "ServidorSmtpTeste.h"

#include <QWidget>

namespace emailct = zv::chamadostecnicos;

namespace {

// The decoded text of the part whose headers contain `marca`.
QString parteEmailChamado(const QByteArray& mime, const QByteArray& marca)
{
    const qsizetype i = mime.indexOf(marca);
    if (i < 0)
        return {};
    // The 4 skips the blank line itself (CR LF CR LF), so the body starts at its first base64
    // character.
    const qsizetype inicio = mime.indexOf("\r\n\r\n", i) + 4;
    // Base64 has no hyphen, so the first "--" after the body can only belong to the boundary line
    // that closes the part.
    const qsizetype fim = mime.indexOf("--", inicio);
    return QString::fromUtf8(QByteArray::fromBase64(mime.mid(inicio, fim - inicio).replace("\r\n", "")));
}

// The values are picked to exercise the message builder: an ampersand and tags that need escaping,
// and an address with spaces around it to be trimmed. The mode and the hours are left as the type
// sets them.
emailct::CamposEmailChamado camposEmailChamadoExemplo()
{
    emailct::CamposEmailChamado c;
    c.nrChamado = QStringLiteral("42");
    c.data = QStringLiteral("15/12/2026");
    c.tecnico = QStringLiteral("JOSE");
    c.tipo = QStringLiteral("Remoto");
    c.cliente = QStringLiteral("CLIENTE & FILHOS");
    c.servicoSolicitado = QStringLiteral("<b>impressora</b> não liga");
    c.solucao = QStringLiteral("<script>x</script>");
    c.emailCliente = QStringLiteral(" cliente@exemplo.com ");
    return c;
}

} // namespace

// First line and subject follow the save; every typed value arrives as text, never as markup.
TEST(EmailChamadoMensagem, ModoEscapaEEnderecos)
{
    // The body's first line is expected without accents and the subject with them, so the two
    // texts are listed apart for each mode.
    const struct {
        emailct::ModoEmailChamado modo;
        const char* primeira;
        const char* assunto;
    } casos[] = {
        {emailct::ModoEmailChamado::Novo, "Inclusao de Chamado Tecnico", "Inclusão de Chamado Técnico"},
        {emailct::ModoEmailChamado::Alterar, "Alteracao de Chamado Tecnico", "Alteração de Chamado Técnico"},
        {emailct::ModoEmailChamado::Baixa, "Baixa de Chamado Tecnico", "Baixa de Chamado Técnico"},
    };
    for (const auto& caso : casos) {
        auto c = camposEmailChamadoExemplo();
        c.modo = caso.modo;
        const auto m = emailct::mensagemChamado(c, QStringLiteral("LOJA TESTE"), QStringLiteral("loja@exemplo.com.br"),
                                       QStringLiteral("suporte@loja.com.br"));
        EXPECT_EQ(m.assunto, QString::fromUtf8(caso.assunto));
        EXPECT_TRUE(m.html.startsWith(QString::fromLatin1(caso.primeira) + QStringLiteral("\r\n<br><Br>\r\nNr do Chamado:42\r\n")))
            << caso.primeira;
    }
    const auto m = emailct::mensagemChamado(camposEmailChamadoExemplo(), QStringLiteral("LOJA TESTE"), QStringLiteral("loja@exemplo.com.br"),
                                   QStringLiteral("suporte@loja.com.br"));
    EXPECT_TRUE(m.html.contains(QStringLiteral("<br><br><hr>Cliente: CLIENTE &amp; FILHOS\r\n")));
    EXPECT_TRUE(m.html.contains(QStringLiteral("<br><br><hr>Servico Solicitado: &lt;b&gt;impressora&lt;/b&gt; não liga\r\n")));
    EXPECT_TRUE(m.html.contains(QStringLiteral("Solucao: &lt;script&gt;x&lt;/script&gt;")));
    // The lines typed in a memo arrive as lines.
    auto linhas = camposEmailChamadoExemplo();
    // A bare LF and a CR LF must each give exactly one <br>; a CR LF counted twice would leave an
    // extra break before "Cliente ciente".
    linhas.solucao = QStringLiteral("Trocado o cabo\nTestada a impressora\r\nCliente ciente");
    EXPECT_TRUE(emailct::mensagemChamado(linhas, {}, {}, {})
                    .html.contains(QStringLiteral("Solucao: Trocado o cabo<br>Testada a impressora<br>Cliente ciente\r\n")));
    // The template's own <br> tags do not match here, because "<b>" needs the bracket right after
    // the b; only an unescaped typed tag would.
    EXPECT_FALSE(m.html.contains(QStringLiteral("<b>")));
    // The sample fills in no leaving time, so the body ends right after the label and its space.
    EXPECT_TRUE(m.html.endsWith(QStringLiteral("<br>Hora de Saida: ")));
    EXPECT_EQ(m.remetenteNome, QStringLiteral("LOJA TESTE"));
    EXPECT_EQ(m.remetenteEndereco, QStringLiteral("loja@exemplo.com.br"));
    EXPECT_EQ(m.destinatarioEndereco, QStringLiteral("suporte@loja.com.br"));
    EXPECT_EQ(m.copias, QStringList{QStringLiteral("cliente@exemplo.com")});
    EXPECT_TRUE(m.linhas.isEmpty());

    auto semCopia = camposEmailChamadoExemplo();
    semCopia.emailCliente = QStringLiteral("  ");
    EXPECT_TRUE(emailct::mensagemChamado(semCopia, {}, {}, {}).copias.isEmpty());
    semCopia.emailCliente = QStringLiteral("a@x.com; b@y.com");
    EXPECT_EQ(emailct::mensagemChamado(semCopia, {}, {}, {}).copias, (QStringList{QStringLiteral("a@x.com"), QStringLiteral("b@y.com")}));
}

// The store's account and address from the settings, the local SMTP server as the mail service.
class EmailChamadoEnvio : public LojaTeste {
protected:
    void SetUp() override
    {
        LojaTeste::SetUp();
        // The server starts first because its port goes into the dsServidorSmtp setting.
        porta = smtp.inicia();
        config(QStringLiteral("dsServidorSmtp"), QStringLiteral("smtp://127.0.0.1:%1").arg(porta));
        config(QStringLiteral("dsEnviaEmail"), QStringLiteral("loja"));
        config(QStringLiteral("dsDominioEmail"), QStringLiteral("exemplo.com.br"));
        config(QStringLiteral("dsSenhaEmail"), zv::segredos::cifra(QStringLiteral("segredo")));
        config(QStringLiteral("dsEmail"), QStringLiteral("suporte@loja.com.br"));
        // Loaded after the last column is written, so that the settings in memory hold all of
        // them.
        ConfiguracaoLoja().carrega(db());
        antes = EstadoLogin();
        EstadoLogin().nmEmpresa = QStringLiteral("LOJA TESTE");
        internetAntes = InternetConectada().load();
        InternetConectada() = true;
        enviadorAntes = emailct::enviadorEmailChamado();
        // The real sender, to the local server without TLS.
        emailct::enviadorEmailChamado() = [](const zv::email::ContaSmtp& conta, const zv::email::Mensagem& m) {
            // The account arrives as const, so the TLS requirement is dropped on a copy; all its
            // other values are used as they came.
            auto c = conta;
            c.exigeTls = false;
            zv::email::envia(c, m);
        };
    }
    void TearDown() override
    {
        emailct::enviadorEmailChamado() = enviadorAntes;
        InternetConectada() = internetAntes;
        EstadoLogin() = antes;
        smtp.para();
        LojaTeste::TearDown();
    }

    // Sends and lets the event loop run until the register is enabled again.
    bool enviaEEspera(QWidget& registro, const emailct::CamposEmailChamado& c)
    {
        // A started send disables the register and enables it again at the end, so waiting for the
        // enabled state is waiting for the send. The wait also keeps the caller's widget alive
        // until then. When nothing started, the register is still enabled and the condition
        // already holds.
        const bool iniciou = emailct::EnviaEmailChamado(&registro, c);
        if (iniciou) {
            EXPECT_FALSE(registro.isEnabled());
        }
        EXPECT_TRUE(zv::teste::esperaAte([&] { return registro.isEnabled(); }));
        return iniciou;
    }

    ServidorSmtpTeste smtp;
    quint16 porta = 0;
    // Shared state as SetUp found it, kept for TearDown to restore.
    TEstadoLogin antes;
    bool internetAntes = true;
    std::function<void(const zv::email::ContaSmtp&, const zv::email::Mensagem&)> enviadorAntes;
};

TEST_F(EmailChamadoEnvio, UmaMensagemHtmlParaALojaComOClienteEmCopia)
{
    QWidget registro;
    ASSERT_TRUE(enviaEEspera(registro, camposEmailChamadoExemplo()));
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Email Enviado com Sucesso!")});
    EXPECT_EQ(mensagens().registros().back().titulo, QStringLiteral("Informação"));
    const auto recebidas = smtp.mensagens();
    // Stops the test here when the count is wrong, since the lines below index the first message.
    ASSERT_EQ(recebidas.size(), 1);
    EXPECT_EQ(recebidas[0].de, QByteArray("<loja@exemplo.com.br>"));
    // The envelope must name both recipients, because the Cc header alone delivers nothing to the
    // client.
    EXPECT_EQ(recebidas[0].para, (QList<QByteArray>{"<suporte@loja.com.br>", "<cliente@exemplo.com>"}));
    const QByteArray& dados = recebidas[0].dados;
    EXPECT_TRUE(dados.contains("\r\nCc: <cliente@exemplo.com>\r\n"));
    EXPECT_FALSE(dados.contains("text/plain"));
    const QString html = parteEmailChamado(dados, "text/html");
    // This also proves that the HTML part was found: on an empty string the check after it would
    // pass without testing anything.
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;b&gt;impressora&lt;/b&gt;")));
    EXPECT_FALSE(html.contains(QStringLiteral("<b>")));
}

// Nothing goes out without the store's account (no account is built in) or without a connection;
// the register is never left disabled.
TEST_F(EmailChamadoEnvio, SemContaOuSemInternetNadaEnviado)
{
    const struct {
        const char* coluna; // the setting emptied; none: the internet is off
        const char* aviso;  // what the user is told; none: nothing
    } casos[] = {
        {"dsEnviaEmail", "Email não enviado: a conta de envio de email da loja não está configurada."},
        {"dsServidorSmtp", "Email não enviado: a conta de envio de email da loja não está configurada."},
        {"dsEmail", "Email não enviado: o email da loja não está configurado."},
        {nullptr, nullptr},
    };
    for (const auto& caso : casos) {
        // The last case has a null column, which is replaced by a text before it reaches the
        // trace.
        SCOPED_TRACE(caso.coluna ? caso.coluna : "sem internet");
        if (caso.coluna) {
            // A column name cannot be a bound parameter, so it is put into the SQL text; the names
            // come only from the table above.
            const QVariant antesColuna = zv::db::escalar(db(), QStringLiteral("SELECT %1 FROM Configuracao").arg(QString::fromLatin1(caso.coluna)));
            config(QString::fromLatin1(caso.coluna), QString());
            ConfiguracaoLoja().carrega(db());
            QWidget registro;
            EXPECT_FALSE(emailct::EnviaEmailChamado(&registro, camposEmailChamadoExemplo()));
            EXPECT_TRUE(registro.isEnabled());
            EXPECT_EQ(mensagens().textos(), QStringList{QString::fromUtf8(caso.aviso)});
            // Put back before the next case, so that each warning is tied to one missing setting;
            // the dsEmail case, for one, needs the account whole again.
            config(QString::fromLatin1(caso.coluna), antesColuna);
            ConfiguracaoLoja().carrega(db());
        } else {
            InternetConectada() = false;
            QWidget registro;
            EXPECT_FALSE(emailct::EnviaEmailChamado(&registro, camposEmailChamadoExemplo()));
            EXPECT_TRUE(registro.isEnabled());
            EXPECT_TRUE(mensagens().textos().isEmpty());
        }
        // The texts are compared as a whole list, so a warning left from one case would fail the
        // next.
        mensagens().limpa();
    }
    // Checked once after the loop, so it covers every case.
    EXPECT_TRUE(smtp.mensagens().isEmpty());
}

// A refused send: the error box with the reason, never the password; the register enabled again.
TEST_F(EmailChamadoEnvio, FalhaMostraOMotivoSemASenha)
{
    // Stands in for the mail service and fails with the user and password in its text, the worst
    // case for the error box. TearDown puts the earlier sender back.
    emailct::enviadorEmailChamado() = [](const zv::email::ContaSmtp& conta, const zv::email::Mensagem&) {
        throw zv::Erro(QStringLiteral("recusado para ") + conta.usuario + QLatin1Char('/') + conta.senha);
    };
    QWidget registro;
    // The call still returns true, because the send did start; the failure only shows up during
    // the wait.
    ASSERT_TRUE(enviaEEspera(registro, camposEmailChamadoExemplo()));
    ASSERT_EQ(mensagens().registros().size(), 1u);
    const auto& r = mensagens().registros().back();
    EXPECT_EQ(r.tipo, zv::Mensagens::Tipo::Erro);
    EXPECT_EQ(r.titulo, QStringLiteral("Erro"));
    // Only the password after the slash is masked as ***; the user name and the rest of the reason
    // stay readable.
    EXPECT_EQ(r.texto, QStringLiteral("Erro ao enviar Email.\nMotivo: recusado para loja@exemplo.com.br/***"));
}
