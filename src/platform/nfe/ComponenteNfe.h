#pragma once
#include "platform/nfe/ConfiguracaoComponente.h"
#include "platform/nfe/NfeUtil.h"
#include "platform/nfe/NfseCancelamento.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

// The program's own NF-e and NFS-e component: the A1 certificates of the workstation's
// certificate folder, the cancellation events signed with them and sent to the authorities' web
// services over mutual TLS. The installation builds it with the workstation's settings and its
// secret store (the passwords of the certificates are kept there, never by this layer).
namespace zv::nfe {

class CertificadoA1;

class NfeUtilComponente : public NfeUtil {
public:
    explicit NfeUtilComponente(std::shared_ptr<const ConfiguracaoComponente> config) : m_config(std::move(config)) {}
    std::optional<CertificadoNfe> EscolherCertificado(QWidget* pai) override;
    RespostaEventoCancelamento EnviarEventoCancelamento(const ContextoNfe& ctx, const QString& chave, const QString& protocolo,
                                                        const QString& justificativa, const QString& dataHoraEvento) override;
    QByteArray GerarXmlDistribuicao(const ContextoNfe& ctx, const QByteArray& xmlPedido, QString& mensagem) override;

private:
    std::shared_ptr<const ConfiguracaoComponente> m_config;
};

// The national NFS-e standard's cancellation event (event e101101 of the national issuing API).
class NfseCancelNacional : public NfseCancelService {
public:
    explicit NfseCancelNacional(std::shared_ptr<const ConfiguracaoComponente> config) : m_config(std::move(config)) {}
    RespostaCancelamentoNfse SolicitarCancelamentoNFSe(const PedidoCancelamentoNfse& pedido) override;

private:
    std::shared_ptr<const ConfiguracaoComponente> m_config;
};

// The signed cancellation event of an NF-e (envEvento with one evento, layout 1.00), as sent.
// Throws zv::Erro for inputs the schema refuses (key, protocol, justification, moment).
QByteArray eventoCancelamentoNfe(const QString& chave, const QString& protocolo, const QString& justificativa,
                                 const QString& dataHoraEvento, int ambiente, const CertificadoA1& certificado);

} // namespace zv::nfe
