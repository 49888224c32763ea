#pragma once
#include "platform/nfe/Autorizadores.h"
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

struct ConfiguracaoComponente {
    QString pastaCertificados;
    // The stored password of a certificate file (empty: none), and its keeping once it opened the file.
    std::function<QString(const QString& arquivo)> senhaCertificado;
    std::function<void(const QString& arquivo, const QString& senha)> guardaSenhaCertificado;
    // Asks the password of a file the chooser could not read; none when the user gives up.
    std::function<std::optional<QString>(QWidget* pai, const QString& arquivo)> pedeSenha;
    // The address of an NF-e service; an empty answer (or no function) takes the public table.
    std::function<QString(ServicoNfe, const QString& autorizador, int ambiente)> endereco;
    // The national NFS-e API's base address per environment; empty: the public one.
    std::function<QString(int ambiente)> enderecoNfseNacional;
    QString cadeiaCA;           // PEM file of the authorities to trust; empty: the system's
    int segundosPadrao = 30;    // when the configuration gives no time-out
    QString versaoAplicativo;   // verAplic of the NFS-e event
};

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
