/*
 * Exercises sending a boleto PDF by e-mail through a configured SMTP relay, with the real sender
 * replaced by a lambda that records the account and message it receives. The tests drive both the
 * immediate send and the background one, then compare the returned result with what was recorded.
 * The internet flag and the sender hook live outside the fixture, so SetUp replaces them and
 * TearDown puts them back. The background send reports through the event loop, which the test has
 * to pump itself.
 */
#include "MotorBoletoTeste.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/store/FuncoesRede.h"
#include "slips/motor/EmailBoleto.h"
#include "slips/motor/NEGBoleto.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

using namespace zv::boletos;

namespace {

// The relay's API key of the tests: any text will do, none is built into the program.
const QString Chave = QStringLiteral("chave-de-teste-0123456789");

class MotorEmail : public MotorBoletoTeste {
protected:
    void SetUp() override
    {
        MotorBoletoTeste::SetUp();
        // Saved before it is overwritten, so that TearDown can hand the next test the value this
        // one found.
        internetAntes = InternetConectada().load();
        InternetConectada() = true;
        // The lambda records before it may throw, so a failed send is stored in both vectors too.
        // It reads `falhar` at each call, which lets a test switch between failure and success
        // without installing it again.
        enviadorEmailBoleto() = [this](const zv::email::ContaSmtp& conta, const zv::email::Mensagem& m) {
            contas.push_back(conta);
            mensagensEnviadas.push_back(m);
            // The error carries the account's password, which gives the failure test something to
            // find if the engine passes the text on unchanged.
            if (falhar)
                throw zv::Erro(QStringLiteral("Envio de e-mail por smtp://relay.exemplo:587: login recusado (") + conta.senha
                               + QStringLiteral(")"));
        };
        pdf = pasta() + QStringLiteral("/boleto.pdf");
        // The file is flushed and closed when `f` goes out of scope at the end of SetUp, so the
        // tests see it complete.
        QFile f(pdf);
        f.open(QIODevice::WriteOnly);
        f.write("%PDF-1.4 boleto");
    }
    void TearDown() override
    {
        // The lambda holds `this`; left installed, it would point at a destroyed fixture.
        enviadorEmailBoleto() = zv::email::envia;
        InternetConectada() = internetAntes;
        MotorBoletoTeste::TearDown();
    }
    void configuraRelay() { gravaContaEmailBoleto(QStringLiteral("relay.exemplo"), QStringLiteral("SMTP_Injection"), Chave,
                                                  QStringLiteral("boletos@lojamodelo.com.br")); }

    // Grows in step with `mensagensEnviadas`: the same index in both belongs to the same send.
    std::vector<zv::email::ContaSmtp> contas;
    std::vector<zv::email::Mensagem> mensagensEnviadas;
    bool falhar = false;
    bool internetAntes = false;
    QString pdf;
};

// A workstation whose login found no internet sends no slip, now or in the background, and says
// why; the same slip goes once the connection is back.
TEST_F(MotorEmail, SemInternetNadaEnviado)
{
    // With account, PDF and address all valid, the missing connection is the one reason left for a
    // refusal.
    configuraRelay();
    InternetConectada() = false;
    const QString semInternet = QStringLiteral("Email não enviado: não há conexão com a internet!");
    const TResultadoEmail r = TNEGBoleto::enviarBoleto_EmailAgora(pdf, QStringLiteral("maria@exemplo.com"), QStringLiteral("MARIA"));
    EXPECT_FALSE(r.enviado);
    EXPECT_EQ(r.mensagem, semInternet);
    QObject contexto;
    bool avisado = false;
    TResultadoEmail recusa;
    // A refusal is known at once: the call returns false and fills `recusa`, and the callback is
    // not used.
    EXPECT_FALSE(TNEGBoleto::enviarBoleto_Email(pdf, QStringLiteral("maria@exemplo.com"), QStringLiteral("MARIA"), &contexto,
                                                [&](const TResultadoEmail&) { avisado = true; }, &recusa));
    EXPECT_EQ(recusa.mensagem, semInternet);
    // Gives a wrongly queued callback the chance to run before `avisado` is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(avisado);
    EXPECT_TRUE(mensagensEnviadas.empty());

    InternetConectada() = true;
    EXPECT_TRUE(TNEGBoleto::enviarBoleto_EmailAgora(pdf, QStringLiteral("maria@exemplo.com"), QStringLiteral("MARIA")).enviado);
    // One message, not three: the two refused sends were not kept to go out later.
    EXPECT_EQ(mensagensEnviadas.size(), 1u);
}

// Without an address, a PDF or the relay account nothing is sent and the reason is told.
TEST_F(MotorEmail, SemContaOuPdfNadaEnviadoComMensagem)
{
    // Runs before configuraRelay(), so the account is missing; each later call has the account and
    // a single bad input.
    TResultadoEmail r = TNEGBoleto::enviarBoleto_EmailAgora(pdf, QStringLiteral("maria@exemplo.com"), QStringLiteral("MARIA"));
    EXPECT_FALSE(r.enviado);
    EXPECT_EQ(r.mensagem, QStringLiteral("Email não enviado: a conta de envio de email dos boletos não está configurada!"));
    configuraRelay();
    r = TNEGBoleto::enviarBoleto_EmailAgora(pasta() + QStringLiteral("/nao-existe.pdf"), QStringLiteral("maria@exemplo.com"),
                                            QStringLiteral("MARIA"));
    EXPECT_EQ(r.mensagem, QStringLiteral("Email não enviado: o PDF do boleto não foi encontrado!"));
    // A lone space counts as no address.
    r = TNEGBoleto::enviarBoleto_EmailAgora(pdf, QStringLiteral(" "), QStringLiteral("MARIA"));
    EXPECT_EQ(r.mensagem, QStringLiteral("Email não enviado: informe o endereço de email do cliente!"));
    EXPECT_TRUE(mensagensEnviadas.empty());
}

// The relay account is a setting: the key is kept encrypted, the server is reached on 587 with
// STARTTLS required; the message carries the PDF and the store's identity.
TEST_F(MotorEmail, EnviaPeloRelayConfiguradoComStartTls)
{
    configuraRelay();
    // Reads the stored text itself, which must differ from the key that the sender later receives
    // decrypted.
    const QString guardada = LeIniQuillon(QStringLiteral("EMAILBOLETO"), QStringLiteral("ChaveApi"));
    EXPECT_FALSE(guardada.contains(Chave));
    EXPECT_TRUE(guardada.startsWith(QStringLiteral("zv1:")));

    GravaIniQuillon(QStringLiteral("EMAILBOLETO"), QStringLiteral("Site"), QStringLiteral("www.exemplo.com.br"));
    GravaIniQuillon(QStringLiteral("EMAILBOLETO"), QStringLiteral("Telefone"), QStringLiteral("(79) 3000-0000"));
    const TResultadoEmail r =
        TNEGBoleto::enviarBoleto_EmailAgora(pdf, QStringLiteral("maria@exemplo.com"), QStringLiteral("MARIA DA SILVA"));
    EXPECT_TRUE(r.enviado);
    EXPECT_EQ(r.mensagem, QStringLiteral("Email enviado com sucesso!"));
    ASSERT_EQ(contas.size(), 1u);
    // The account was saved as "relay.exemplo" without a port, so 587 is filled in.
    EXPECT_EQ(contas[0].servidor, QStringLiteral("smtp://relay.exemplo:587"));
    EXPECT_TRUE(contas[0].exigeTls);
    EXPECT_EQ(contas[0].usuario, QStringLiteral("SMTP_Injection"));
    EXPECT_EQ(contas[0].senha, Chave);
    const zv::email::Mensagem& m = mensagensEnviadas[0];
    EXPECT_EQ(m.assunto, QStringLiteral("Envio de Boleto"));
    EXPECT_EQ(m.remetenteNome, QStringLiteral("LOJA MODELO LTDA"));
    EXPECT_EQ(m.remetenteEndereco, QStringLiteral("boletos@lojamodelo.com.br"));
    EXPECT_EQ(m.destinatarioEndereco, QStringLiteral("maria@exemplo.com"));
    EXPECT_EQ(m.linhas.value(0), QStringLiteral("Esta mensagem refere-se ao envio de boleto emitido para:"));
    EXPECT_EQ(m.linhas.value(1), QStringLiteral("MARIA DA SILVA"));
    EXPECT_TRUE(m.linhas.contains(QStringLiteral("email: contato@lojamodelo.com.br")));
    EXPECT_TRUE(m.linhas.contains(QStringLiteral("E-mail enviado automaticamente pelo Sistema de emissao de boletos da "
                                                 "Quillon Informatica, www.exemplo.com.br (79) 3000-0000.")));
    EXPECT_EQ(m.linhas.last(), QStringLiteral("E-mail enviado automaticamente, favor nao responder. "));
    ASSERT_EQ(m.anexos.size(), 1u);
    EXPECT_EQ(m.anexos[0].nome, QStringLiteral("boleto.pdf"));
    EXPECT_EQ(m.anexos[0].dados, QByteArray("%PDF-1.4 boleto"));

    // A port given with the server is kept: "relay.exemplo:2525" does not become 587.
    EXPECT_EQ(urlRelayBoleto(QStringLiteral("relay.exemplo:2525")), QStringLiteral("smtp://relay.exemplo:2525"));
}

// A failed send is reported with its reason, never with the key; the background send reports
// back on the caller's thread.
TEST_F(MotorEmail, FalhaInformadaSemAChaveEEnvioEmSegundoPlano)
{
    configuraRelay();
    falhar = true;
    const TResultadoEmail r = TNEGBoleto::enviarBoleto_EmailAgora(pdf, QStringLiteral("maria@exemplo.com"), QStringLiteral("MARIA"));
    EXPECT_FALSE(r.enviado);
    EXPECT_TRUE(r.mensagem.startsWith(QStringLiteral("Falha no envio do email!"))) << r.mensagem.toStdString();
    EXPECT_FALSE(r.mensagem.contains(Chave));

    falhar = false;
    QObject contexto;
    std::optional<TResultadoEmail> fim;
    QThread* thread = nullptr;
    // ASSERT, because after a refusal the loop below would wait its full five seconds for nothing.
    ASSERT_TRUE(TNEGBoleto::enviarBoleto_Email(pdf, QStringLiteral("maria@exemplo.com"), QStringLiteral("MARIA"), &contexto,
                                               [&](const TResultadoEmail& x) {
                                                   fim = x;
                                                   thread = QThread::currentThread();
                                               }));
    QElapsedTimer t;
    t.start();
    // The callback is delivered by this thread's event loop, so a plain sleep would never see it;
    // the 5000 ms limit turns a lost callback into a failure instead of a hang.
    while (!fim && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(fim);
    EXPECT_TRUE(fim->enviado);
    EXPECT_EQ(thread, QThread::currentThread());

    // An empty path is refused up front like a missing file, with the same message.
    TResultadoEmail recusa;
    EXPECT_FALSE(TNEGBoleto::enviarBoleto_Email(QString(), QStringLiteral("maria@exemplo.com"), QStringLiteral("MARIA"), &contexto,
                                                [](const TResultadoEmail&) {}, &recusa));
    EXPECT_EQ(recusa.mensagem, QStringLiteral("Email não enviado: o PDF do boleto não foi encontrado!"));
}

} // namespace
