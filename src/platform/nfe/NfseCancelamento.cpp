#include "platform/nfe/NfseCancelamento.h"
#include "platform/core/Erro.h"

#include <QMutex>

namespace zv::nfe {
namespace {

QMutex& travaNfse()
{
    static QMutex t;
    return t;
}
FabricaNfseCancel& fabricaNfse()
{
    static FabricaNfseCancel f;
    return f;
}

} // namespace

QString mensagemNfseIndisponivel()
{
    return QStringLiteral("O componente de Nota Fiscal de Serviço Eletrônica não está disponível nesta estação.");
}

RespostaCancelamentoNfse NfseCancelIndisponivel::SolicitarCancelamentoNFSe(const PedidoCancelamentoNfse&)
{
    throw zv::Erro(mensagemNfseIndisponivel());
}

void defineFabricaNfseCancel(FabricaNfseCancel fabrica)
{
    QMutexLocker l(&travaNfse());
    fabricaNfse() = std::move(fabrica);
}

std::unique_ptr<NfseCancelService> criaNfseCancel()
{
    FabricaNfseCancel f;
    {
        QMutexLocker l(&travaNfse());
        f = fabricaNfse();
    }
    if (f)
        if (auto s = f())
            return s;
    return std::make_unique<NfseCancelIndisponivel>();
}

RespostaCancelamentoNfse NfseCancelRoteiro::SolicitarCancelamentoNFSe(const PedidoCancelamentoNfse& pedido)
{
    m_roteiro->pedidos.push_back(pedido);
    if (!m_roteiro->erro.isEmpty())
        throw zv::Erro(m_roteiro->erro);
    return m_roteiro->resposta;
}

} // namespace zv::nfe
