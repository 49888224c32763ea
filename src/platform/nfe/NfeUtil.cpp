#include "platform/nfe/NfeUtil.h"
#include "platform/core/Erro.h"

#include <QMutex>

namespace zv::nfe {
namespace {

QMutex& travaNfe()
{
    static QMutex t;
    return t;
}
FabricaNfeUtil& fabricaNfe()
{
    static FabricaNfeUtil f;
    return f;
}
std::function<std::optional<CertificadoNfe>(QWidget*)>& escolhaCertificado()
{
    static std::function<std::optional<CertificadoNfe>(QWidget*)> e;
    return e;
}

} // namespace

QString mensagemNfeIndisponivel()
{
    return QStringLiteral("O componente de Nota Fiscal Eletrônica não está disponível nesta estação.");
}

std::optional<CertificadoNfe> NfeUtilIndisponivel::EscolherCertificado(QWidget* pai)
{
    std::function<std::optional<CertificadoNfe>(QWidget*)> e;
    {
        QMutexLocker l(&travaNfe());
        e = escolhaCertificado();
    }
    if (!e)
        throw zv::Erro(mensagemNfeIndisponivel());
    return e(pai);
}

RespostaEventoCancelamento NfeUtilIndisponivel::EnviarEventoCancelamento(const ContextoNfe&, const QString&, const QString&,
                                                                         const QString&, const QString&)
{
    throw zv::Erro(mensagemNfeIndisponivel());
}

QByteArray NfeUtilIndisponivel::GerarXmlDistribuicao(const ContextoNfe&, const QByteArray&, QString&)
{
    throw zv::Erro(mensagemNfeIndisponivel());
}

void defineFabricaNfeUtil(FabricaNfeUtil fabrica)
{
    QMutexLocker l(&travaNfe());
    fabricaNfe() = std::move(fabrica);
}

std::unique_ptr<NfeUtil> criaNfeUtil()
{
    FabricaNfeUtil f;
    {
        QMutexLocker l(&travaNfe());
        f = fabricaNfe();
    }
    if (f)
        if (auto c = f())
            return c;
    return std::make_unique<NfeUtilIndisponivel>();
}

void defineEscolhaCertificado(std::function<std::optional<CertificadoNfe>(QWidget*)> escolha)
{
    QMutexLocker l(&travaNfe());
    escolhaCertificado() = std::move(escolha);
}

void NfeUtilRoteiro::falhaSePedido() const
{
    if (!m_roteiro->erro.isEmpty())
        throw zv::Erro(m_roteiro->erro);
}

std::optional<CertificadoNfe> NfeUtilRoteiro::EscolherCertificado(QWidget*)
{
    m_roteiro->chamadas.push_back({QStringLiteral("EscolherCertificado"), {}, {}, {}, {}, {}, {}});
    falhaSePedido();
    return m_roteiro->certificado;
}

RespostaEventoCancelamento NfeUtilRoteiro::EnviarEventoCancelamento(const ContextoNfe& ctx, const QString& chave,
                                                                    const QString& protocolo, const QString& justificativa,
                                                                    const QString& dataHoraEvento)
{
    m_roteiro->chamadas.push_back({QStringLiteral("EnviarEventoCancelamento"), ctx, chave, protocolo, justificativa, dataHoraEvento, {}});
    falhaSePedido();
    return m_roteiro->evento;
}

QByteArray NfeUtilRoteiro::GerarXmlDistribuicao(const ContextoNfe& ctx, const QByteArray& xmlPedido, QString& mensagem)
{
    m_roteiro->chamadas.push_back({QStringLiteral("GerarXmlDistribuicao"), ctx, {}, {}, {}, {}, xmlPedido});
    falhaSePedido();
    mensagem = m_roteiro->mensagemDistribuicao;
    return m_roteiro->xmlDistribuicao;
}

} // namespace zv::nfe
