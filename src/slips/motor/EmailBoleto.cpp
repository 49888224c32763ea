/*
 * Prepares and sends the e-mail that carries a slip's PDF to the payer, using a relay account kept
 * in the ini file. preparaEmailBoleto checks the conditions, reads the account and builds the
 * whole message; enviaEmailBoleto then needs nothing but that result. The sender function is
 * shared state, copied under a mutex before each sending.
 */
#include "slips/motor/EmailBoleto.h"

#include "frame/data/FuncoesArquivo.h"
#include "frame/session/SegredosConfiguracao.h"
#include "frame/store/FuncoesRede.h"
#include "frame/store/NEGLoja.h"
#include "platform/core/Erro.h"

#include <QFile>
#include <QFileInfo>
#include <mutex>

namespace zv::boletos {

namespace {

const QString Secao = QStringLiteral("EMAILBOLETO");

// Held while enviaEmailBoleto copies the shared sender function.
std::mutex& travaEnviador()
{
    static std::mutex m;
    return m;
}

// The maker's line: its web address and help-line telephone are settings too (Site, Telefone).
QString rodapeEmailBoleto()
{
    // The outer trim removes the joining space when one of the two settings is blank; with both
    // blank the comma is dropped as well.
    const QString contato = (LeIniQuillon(Secao, QStringLiteral("Site")).trimmed() + QLatin1Char(' ')
                             + LeIniQuillon(Secao, QStringLiteral("Telefone")).trimmed())
                                .trimmed();
    return QStringLiteral("E-mail enviado automaticamente pelo Sistema de emissao de boletos da Quillon Informatica")
           + (contato.isEmpty() ? QString() : QStringLiteral(", ") + contato) + QLatin1Char('.');
}

} // namespace

QString urlRelayBoleto(const QString& servidor)
{
    const QString s = servidor.trimmed();
    if (s.contains(QLatin1String("://")))
        return s;
    return s.contains(QLatin1Char(':')) ? QStringLiteral("smtp://") + s : QStringLiteral("smtp://") + s + QStringLiteral(":587");
}

std::optional<TContaEmailBoleto> contaEmailBoleto()
{
    TContaEmailBoleto c;
    const QString servidor = LeIniQuillon(Secao, QStringLiteral("Servidor")).trimmed();
    c.conta.usuario = LeIniQuillon(Secao, QStringLiteral("Usuario")).trimmed();
    c.remetente = LeIniQuillon(Secao, QStringLiteral("Remetente")).trimmed();
    if (servidor.isEmpty() || c.conta.usuario.isEmpty() || c.remetente.isEmpty())
        return std::nullopt;
    c.conta.servidor = urlRelayBoleto(servidor);
    // The key is not among the values that decide whether an account exists, so an account without
    // one is still answered.
    c.conta.senha = zv::segredos::decifra(LeIniQuillon(Secao, QStringLiteral("ChaveApi")),
                                          QStringLiteral("Quillon.ini EMAILBOLETO ChaveApi"),
                                          zv::segredos::FormaAntiga::Digitada);
    c.conta.exigeTls = true;
    return c;
}

void gravaContaEmailBoleto(const QString& servidor, const QString& usuario, const QString& chaveApi,
                           const QString& remetente)
{
    // These three are written even when empty, and an empty one makes contaEmailBoleto answer
    // none.
    GravaIniQuillon(Secao, QStringLiteral("Servidor"), servidor.trimmed());
    GravaIniQuillon(Secao, QStringLiteral("Usuario"), usuario.trimmed());
    GravaIniQuillon(Secao, QStringLiteral("Remetente"), remetente.trimmed());
    if (!chaveApi.isEmpty())
        GravaIniQuillon(Secao, QStringLiteral("ChaveApi"), zv::segredos::cifra(chaveApi));
}

std::optional<TEnvioEmailBoleto> preparaEmailBoleto(const QString& arquivo, const QString& emailDestinatario,
                                                     const QString& nomeDestinatario, QString& motivo)
{
    // The slip goes out only when this workstation reached the internet (the login's check).
    if (!InternetConectada().load()) {
        motivo = QStringLiteral("Email não enviado: não há conexão com a internet!");
        return std::nullopt;
    }
    if (emailDestinatario.trimmed().isEmpty()) {
        motivo = QStringLiteral("Email não enviado: informe o endereço de email do cliente!");
        return std::nullopt;
    }
    QFile f(arquivo);
    // isFile() turns away a folder, and the open comes last because the same handle is read
    // further down for the attachment.
    if (arquivo.trimmed().isEmpty() || !QFileInfo(arquivo).isFile() || !f.open(QIODevice::ReadOnly)) {
        motivo = QStringLiteral("Email não enviado: o PDF do boleto não foi encontrado!");
        return std::nullopt;
    }
    const auto conta = contaEmailBoleto();
    if (!conta) {
        motivo = QStringLiteral("Email não enviado: a conta de envio de email dos boletos não está configurada!");
        return std::nullopt;
    }
    TEnvioEmailBoleto e;
    e.conta = conta->conta;
    zv::email::Mensagem& m = e.mensagem;
    const QString razao = TNEGLoja::getRazaoSocialConfiguracao();
    m.assunto = QStringLiteral("Envio de Boleto");
    m.remetenteNome = razao;
    m.remetenteEndereco = conta->remetente;
    m.destinatarioNome = nomeDestinatario;
    m.destinatarioEndereco = emailDestinatario.trimmed();
    m.linhas << QStringLiteral("Esta mensagem refere-se ao envio de boleto emitido para:") << nomeDestinatario
             << QStringLiteral(" ") << QStringLiteral(" ") << QStringLiteral("Emitente:") << razao
             << TNEGLoja::getCongiguracaoCNPJ() << QStringLiteral("email: ") + TNEGLoja::getConfiguracaoEnderecoEmail()
             << QString() << QString()
             << rodapeEmailBoleto()
             << QString() << QString() << QStringLiteral("E-mail enviado automaticamente, favor nao responder. ");
    zv::email::Anexo anexo;
    anexo.nome = QFileInfo(arquivo).fileName();
    // The PDF's bytes go into the message here, so the sending no longer depends on the file.
    anexo.dados = f.readAll();
    anexo.tipo = "application/pdf";
    m.anexos.push_back(anexo);
    return e;
}

TResultadoEmail enviaEmailBoleto(const TEnvioEmailBoleto& envio)
{
    TResultadoEmail r;
    try {
        std::function<void(const zv::email::ContaSmtp&, const zv::email::Mensagem&)> enviador;
        {
            // The lock covers just the copy; the sending itself can be slow and runs outside it,
            // so parallel sendings don't wait for each other.
            std::lock_guard<std::mutex> l(travaEnviador());
            enviador = enviadorEmailBoleto();
        }
        enviador(envio.conta, envio.mensagem);
        // Reached only when the sender returns without throwing; otherwise enviado stays false.
        r.enviado = true;
        r.mensagem = QStringLiteral("Email enviado com sucesso!");
    } catch (const std::exception& e) {
        QString motivo = zv::mensagemDe(e);
        // An empty search text would match between all the characters and scatter "***" through
        // the reason.
        if (!envio.conta.senha.isEmpty())
            motivo.replace(envio.conta.senha, QStringLiteral("***"));
        r.mensagem = QStringLiteral("Falha no envio do email!\rMotivo: ") + motivo;
    }
    return r;
}

std::function<void(const zv::email::ContaSmtp&, const zv::email::Mensagem&)>& enviadorEmailBoleto()
{
    // Returned by reference, so assigning to the result changes the sender for later e-mails.
    static std::function<void(const zv::email::ContaSmtp&, const zv::email::Mensagem&)> f = zv::email::envia;
    return f;
}

} // namespace zv::boletos
