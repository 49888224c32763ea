#pragma once
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

// The NFS-e component: asks the municipal service to cancel an electronic service invoice. As with
// the NF-e component, the installation (or a test) gives the implementation; without one the call
// answers that the component is not available.
namespace zv::nfe {

struct PedidoCancelamentoNfse {
    QString codigoMunicipio;
    QString certificado;
    QString numeroSerie;   // of the certificate
    int segundos = 0;      // time-out of the attempt (0: the component's own)
    QString provedor;      // the municipal provider of the configuration ("Nenhum" or empty: none)
    QString nomeMunicipio; // for messages
    int ambiente = 2;
    QString cnpj;
    QString inscricaoMunicipal;
    QString chave;
    QString justificativa; // trimmed
    QString proxyHost;
    QString proxyUsuario;
    QString proxySenha;
};

struct RespostaCancelamentoNfse {
    int status = 0;          // 5000: cancellation accepted
    QString mensagem;        // why it was refused
    QByteArray retorno;      // the component's first output (kept when refused)
    QByteArray xmlResultado; // the XML of an accepted cancellation (UTF-8)
};

inline constexpr int StatusNfseCancelada = 5000;

class NfseCancelService {
public:
    virtual ~NfseCancelService() = default;
    virtual RespostaCancelamentoNfse SolicitarCancelamentoNFSe(const PedidoCancelamentoNfse& pedido) = 0;
};

// Throws zv::Erro(mensagemNfseIndisponivel()).
class NfseCancelIndisponivel : public NfseCancelService {
public:
    RespostaCancelamentoNfse SolicitarCancelamentoNFSe(const PedidoCancelamentoNfse&) override;
};
QString mensagemNfseIndisponivel();

using FabricaNfseCancel = std::function<std::unique_ptr<NfseCancelService>()>;
void defineFabricaNfseCancel(FabricaNfseCancel fabrica);
std::unique_ptr<NfseCancelService> criaNfseCancel();

// A scripted service for tests: answers `resposta` and keeps the requests.
class NfseCancelRoteiro : public NfseCancelService {
public:
    struct Roteiro {
        RespostaCancelamentoNfse resposta;
        QString erro;
        std::vector<PedidoCancelamentoNfse> pedidos;
    };
    explicit NfseCancelRoteiro(std::shared_ptr<Roteiro> roteiro) : m_roteiro(std::move(roteiro)) {}
    RespostaCancelamentoNfse SolicitarCancelamentoNFSe(const PedidoCancelamentoNfse& pedido) override;

private:
    std::shared_ptr<Roteiro> m_roteiro;
};

} // namespace zv::nfe
