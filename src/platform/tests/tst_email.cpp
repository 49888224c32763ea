/*
 * Checks how a message becomes MIME text and how it reaches an SMTP server. The tests start from
 * the message of mensagemExemplo and change only what they are about. Some read the output of
 * montaMime directly, with parte decoding one body out of it; others pass the message to envia and
 * read back what a ServidorSmtpTeste received. That server has to start first, because the port
 * returned by inicia goes into the account's address.
 */
#include "platform/mail/Email.h"
#include "platform/http/Transferencia.h"
#include "ServidorSmtpTeste.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

zv::email::Mensagem mensagemExemplo()
{
    zv::email::Mensagem m;
    m.remetenteNome = QStringLiteral("Loja Ação");
    m.remetenteEndereco = QStringLiteral("loja@exemplo.com.br");
    m.destinatarioNome = QStringLiteral("João");
    m.destinatarioEndereco = QStringLiteral(" joao@cliente.com.br ");
    m.assunto = QStringLiteral("Envio de XML");
    // The second line is a single blank and has to survive, so the decoded text ends in "\r\n ".
    m.linhas = {QStringLiteral("Linha com acentuação"), QStringLiteral(" ")};
    m.anexos.push_back({QStringLiteral("000123.xml"), QByteArray("<x>ação</x>"), "application/xml"});
    // A fixed offset of -3 hours gives "-0300" in the Date header whatever the time zone of the
    // machine running the test.
    m.data = QDateTime(QDate(2026, 3, 16), QTime(10, 0), QTimeZone(-3 * 3600));
    return m;
}

// The base64 body of the part whose headers contain `marca`.
QByteArray parte(const QByteArray& mime, const QByteArray& marca)
{
    const qsizetype i = mime.indexOf(marca);
    // An absent marker gives an empty body, which differs from the non-empty texts the tests
    // expect, so the comparison fails.
    if (i < 0)
        return {};
    // The first blank line after the marker ends the part's headers; the 4 skips the bytes of
    // "\r\n\r\n" itself.
    const qsizetype inicio = mime.indexOf("\r\n\r\n", i) + 4;
    // The base64 alphabet has no "-", so the first "--" after the headers can't belong to the
    // body: it opens the next boundary.
    const qsizetype fim = mime.indexOf("--", inicio);
    return QByteArray::fromBase64(mime.mid(inicio, fim - inicio).replace("\r\n", ""));
}

} // namespace

TEST(Email, MimeLevaTextosEAnexoIntactos)
{
    const QByteArray mime = zv::email::montaMime(mensagemExemplo());
    EXPECT_TRUE(mime.contains("Subject: Envio de XML\r\n"));
    // Only the name is encoded, as base64 of its UTF-8 bytes; the address stays readable outside
    // the encoded word.
    EXPECT_TRUE(mime.contains("To: =?UTF-8?B?" + QStringLiteral("João").toUtf8().toBase64() + "?= <joao@cliente.com.br>\r\n"));
    EXPECT_TRUE(mime.contains("Date: Mon, 16 Mar 2026 10:00:00 -0300\r\n"));
    EXPECT_EQ(parte(mime, "text/plain"), QStringLiteral("Linha com acentuação\r\n ").toUtf8());
    EXPECT_EQ(parte(mime, "filename=\"000123.xml\""), QByteArray("<x>ação</x>"));
}

TEST(Email, CabecalhoNaoRecebeLinhaNova)
{
    auto m = mensagemExemplo();
    m.assunto = QStringLiteral("Envio\r\nBcc: outro@exemplo.com");
    m.destinatarioNome = QStringLiteral("X\r\nBcc: y@exemplo.com");
    const QByteArray mime = zv::email::montaMime(m);
    EXPECT_FALSE(mime.contains("\r\nBcc:"));
    // CR and LF each become a blank, hence the two blanks before "Bcc:". The injected text stays,
    // but as part of the subject's own line.
    EXPECT_TRUE(mime.contains("Subject: Envio  Bcc: outro@exemplo.com\r\n"));
}

TEST(Email, EnderecoDoServidor)
{
    const std::pair<const char*, const char*> casos[] = {
        {"smtp.exemplo.com", "smtps://smtp.exemplo.com:465"},
        {" smtp.exemplo.com:2465 ", "smtps://smtp.exemplo.com:2465"},
        {"smtp://smtp.exemplo.com:587", "smtp://smtp.exemplo.com:587"},
        {"smtps://smtp.exemplo.com", "smtps://smtp.exemplo.com"},
    };
    for (const auto& [entrada, url] : casos)
        EXPECT_EQ(zv::email::urlServidor(QString::fromLatin1(entrada)), QString::fromLatin1(url)) << entrada;
}

TEST(Email, EnviaAoServidorComAConta)
{
    ServidorSmtpTeste servidor;
    const quint16 porta = servidor.inicia();
    // With false in the last field, the message is expected to go out over a link without TLS;
    // SemTlsNaoEnviaASenha uses the same account with true and expects a refusal.
    zv::email::ContaSmtp conta{QStringLiteral("smtp://127.0.0.1:%1").arg(porta), QStringLiteral("loja@exemplo.com.br"),
                               QStringLiteral("segredo"), false};
    zv::email::envia(conta, mensagemExemplo());
    const auto recebidas = servidor.mensagens();
    // ASSERT rather than EXPECT: the lines below index the first message, so the test must stop
    // here when there is none.
    ASSERT_EQ(recebidas.size(), 1);
    EXPECT_EQ(recebidas[0].de, QByteArray("<loja@exemplo.com.br>"));
    ASSERT_EQ(recebidas[0].para.size(), 1);
    EXPECT_EQ(recebidas[0].para[0], QByteArray("<joao@cliente.com.br>"));
    EXPECT_FALSE(recebidas[0].autenticacao.isEmpty());
    EXPECT_EQ(parte(recebidas[0].dados, "filename=\"000123.xml\""), QByteArray("<x>ação</x>"));
}

// Over smtp:// the password never goes out unless the server turns the link to TLS.
TEST(Email, SemTlsNaoEnviaASenha)
{
    ServidorSmtpTeste servidor;
    const quint16 porta = servidor.inicia();
    zv::email::ContaSmtp conta{QStringLiteral("smtp://127.0.0.1:%1").arg(porta), QStringLiteral("loja@exemplo.com.br"),
                               QStringLiteral("segredo"), true};
    try {
        zv::email::envia(conta, mensagemExemplo());
        // Reached only if envia returns. An exception of a type other than ErroRede isn't caught
        // here and fails the test as well.
        FAIL() << "enviou sem TLS";
    } catch (const zv::rede::ErroRede& e) {
        EXPECT_FALSE(e.mensagem().contains(QStringLiteral("segredo")));
    }
    // The error alone isn't enough: the server must also hold no message.
    EXPECT_TRUE(servidor.mensagens().isEmpty());
}

// An HTML body goes as text/html (alone, or as the alternative of the plain lines); the copies
// appear in one Cc header, blanks and empty entries left out, and no copy can open a header.
TEST(Email, CorpoHtmlECopias)
{
    auto m = mensagemExemplo();
    // With neither attachments nor plain lines, the HTML is the only body left.
    m.anexos.clear();
    m.linhas.clear();
    m.html = QStringLiteral("<b>Ação</b><br>");
    // Four entries give two addresses: the first is trimmed, the null and the blank ones are
    // dropped, and the line break in the last becomes two blanks inside its angle brackets.
    m.copias = {QStringLiteral(" cliente@exemplo.com "), QString(), QStringLiteral("  "),
                QStringLiteral("outro@exemplo.com\r\nBcc: espiao@exemplo.com")};
    const QByteArray so = zv::email::montaMime(m);
    EXPECT_FALSE(so.contains("text/plain"));
    EXPECT_EQ(parte(so, "text/html"), QStringLiteral("<b>Ação</b><br>").toUtf8());
    EXPECT_TRUE(so.contains("\r\nCc: <cliente@exemplo.com>, <outro@exemplo.com  Bcc: espiao@exemplo.com>\r\n"));
    EXPECT_FALSE(so.contains("\r\nBcc:"));

    m.linhas = {QStringLiteral("Ação")};
    // With no copies the Cc header must be absent altogether, not present and empty.
    m.copias.clear();
    const QByteArray ambos = zv::email::montaMime(m);
    EXPECT_TRUE(ambos.contains("multipart/alternative"));
    EXPECT_EQ(parte(ambos, "text/plain"), QStringLiteral("Ação").toUtf8());
    EXPECT_EQ(parte(ambos, "text/html"), QStringLiteral("<b>Ação</b><br>").toUtf8());
    EXPECT_FALSE(ambos.contains("\r\nCc:"));
}

TEST(Email, CopiasRecebemAMensagem)
{
    ServidorSmtpTeste servidor;
    const quint16 porta = servidor.inicia();
    zv::email::ContaSmtp conta{QStringLiteral("smtp://127.0.0.1:%1").arg(porta), QStringLiteral("loja@exemplo.com.br"),
                               QStringLiteral("segredo"), false};
    auto m = mensagemExemplo();
    m.copias = {QStringLiteral("cliente@exemplo.com"), QString()};
    zv::email::envia(conta, m);
    const auto recebidas = servidor.mensagens();
    ASSERT_EQ(recebidas.size(), 1);
    // A copy is one more recipient of the same message, after the main one, not a second message;
    // the empty entry adds no recipient.
    EXPECT_EQ(recebidas[0].para, (QList<QByteArray>{"<joao@cliente.com.br>", "<cliente@exemplo.com>"}));
}
