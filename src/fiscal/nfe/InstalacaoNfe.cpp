#include "fiscal/nfe/InstalacaoNfe.h"

#include "frame/data/FuncoesArquivo.h"
#include "frame/session/SegredosConfiguracao.h"
#include "platform/core/Pastas.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace zv::fiscal {
namespace {

const QLatin1String SecaoNfe("NFe");
const QLatin1String SecaoSeguranca("Seguranca");

QString caminhoDoPrograma(const QString& valor)
{
    if (valor.isEmpty() || QDir::isAbsolutePath(valor))
        return valor;
    return zv::pastas::arquivo(valor);
}

} // namespace

QString pastaCertificados()
{
    const QString p = LeIniQuillon(SecaoNfe, QStringLiteral("PastaCertificados")).trimmed();
    return caminhoDoPrograma(p.isEmpty() ? QStringLiteral("Certificados") : p);
}

QString chaveSenhaCertificado(const QString& arquivo)
{
    static const QRegularExpression fora(QStringLiteral("[^A-Za-z0-9._-]"));
    return QStringLiteral("SenhaCertificado_") + QFileInfo(arquivo).fileName().toLower().replace(fora, QStringLiteral("_"));
}

std::shared_ptr<const zv::nfe::ConfiguracaoComponente> configuracaoComponente()
{
    auto c = std::make_shared<zv::nfe::ConfiguracaoComponente>();
    c->pastaCertificados = pastaCertificados();
    // The passwords are kept as the other secrets of the workstation: encrypted with the
    // installation key, in the section the key editor neither shows nor writes.
    c->senhaCertificado = [](const QString& arquivo) {
        const QString guardada = LeIniQuillon(SecaoSeguranca, chaveSenhaCertificado(arquivo)).trimmed();
        return guardada.isEmpty() ? QString()
                                  : zv::segredos::decifra(guardada, QStringLiteral("Senha do certificado ") + QFileInfo(arquivo).fileName(),
                                                          zv::segredos::FormaAntiga::Digitada);
    };
    c->guardaSenhaCertificado = [](const QString& arquivo, const QString& senha) {
        GravaIniQuillon(SecaoSeguranca, chaveSenhaCertificado(arquivo), zv::segredos::cifra(senha));
    };
    c->endereco = [](zv::nfe::ServicoNfe servico, const QString& autorizador, int ambiente) {
        return LeIniQuillon(SecaoNfe, QStringLiteral("%1_%2_%3").arg(zv::nfe::nomeServico(servico), autorizador).arg(ambiente)).trimmed();
    };
    c->enderecoNfseNacional = [](int ambiente) {
        return LeIniQuillon(SecaoNfe, QStringLiteral("NfseNacional_%1").arg(ambiente)).trimmed();
    };
    c->cadeiaCA = caminhoDoPrograma(LeIniQuillon(SecaoNfe, QStringLiteral("CadeiaCA")).trimmed());
    c->versaoAplicativo = QStringLiteral("Zivavideze");
    return c;
}

void instalaComponenteNfe()
{
    zv::nfe::defineFabricaNfeUtil([] { return std::make_unique<zv::nfe::NfeUtilComponente>(configuracaoComponente()); });
    zv::nfe::defineFabricaNfseCancel([] { return std::make_unique<zv::nfe::NfseCancelNacional>(configuracaoComponente()); });
}

} // namespace zv::fiscal
