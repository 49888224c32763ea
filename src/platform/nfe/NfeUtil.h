#pragma once
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

// The NF-e utility component: talks to the tax authority's NF-e web services and lets the user
// choose the signing certificate. The program works through this interface; the installation (or a
// test) gives the implementation with defineFabricaNfeUtil. Without one, every operation answers
// that the component is not available.
namespace zv::nfe {

// Inputs every call takes, read from the store's settings.
struct ContextoNfe {
    QString uf;          // the authoriser ("SVRS" when the store has none; "SCAN" in SVC contingency)
    int ambiente = 2;    // 1 production, 2 homologation
    QString certificado; // identification of the certificate: its name
    QString numeroSerie; // and its serial number, which tells a renewed certificate of the same name apart
    int segundos = 0;    // time-out of each attempt (0: the component's own)
    QString proxyHost;
    QString proxyUsuario;
    QString proxySenha;
};

// The certificate the user picked.
struct CertificadoNfe {
    QString nome;
    QString numeroSerie;
};

// Answer of the cancellation event.
struct RespostaEventoCancelamento {
    int status = 0;          // 135 or 155 registered, 573 already registered, any other refused
    QString mensagem;        // the authority's or component's message
    QByteArray xmlPedido;    // the event request (handed to gerarXmlDistribuicao on 573)
    QByteArray xmlResultado; // the document to keep on 135/155
};

// Status codes of the cancellation event.
inline constexpr int StatusCancelamentoHomologado = 135;
inline constexpr int StatusCancelamentoForaPrazo = 155;
inline constexpr int StatusEventoJaRegistrado = 573;

class NfeUtil {
public:
    virtual ~NfeUtil() = default;

    // The user picks a certificate; none when cancelled.
    virtual std::optional<CertificadoNfe> EscolherCertificado(QWidget* pai) = 0;
    // Sends the cancellation event (layout "1.00") of the NF-e `chave` with its authorisation
    // protocol, the justification and the event moment ("yyyy-MM-ddThh:mm:ss±hh:mm").
    virtual RespostaEventoCancelamento EnviarEventoCancelamento(const ContextoNfe& ctx, const QString& chave,
                                                                const QString& protocolo, const QString& justificativa,
                                                                const QString& dataHoraEvento) = 0;
    // The distribution XML of an event registered earlier, from its request XML.
    virtual QByteArray GerarXmlDistribuicao(const ContextoNfe& ctx, const QByteArray& xmlPedido, QString& mensagem) = 0;
};

// The message of every operation while no component is installed.
QString mensagemNfeIndisponivel();

// Without an installed component: every operation throws zv::Erro(mensagemNfeIndisponivel()),
// except the certificate choice, which is done by the chooser the program registers
// (defineEscolhaCertificado) when it has one.
class NfeUtilIndisponivel : public NfeUtil {
public:
    std::optional<CertificadoNfe> EscolherCertificado(QWidget* pai) override;
    RespostaEventoCancelamento EnviarEventoCancelamento(const ContextoNfe&, const QString&, const QString&, const QString&,
                                                        const QString&) override;
    QByteArray GerarXmlDistribuicao(const ContextoNfe&, const QByteArray&, QString&) override;
};

using FabricaNfeUtil = std::function<std::unique_ptr<NfeUtil>()>;
// One component instance per operation, as the installation builds it; an empty factory goes back
// to NfeUtilIndisponivel.
void defineFabricaNfeUtil(FabricaNfeUtil fabrica);
std::unique_ptr<NfeUtil> criaNfeUtil();

// The certificate chooser of the program (the configuration's picker), used by NfeUtilIndisponivel.
void defineEscolhaCertificado(std::function<std::optional<CertificadoNfe>(QWidget*)> escolha);

// A scripted component for tests and demonstrations: answers what it was told and keeps the calls.
class NfeUtilRoteiro : public NfeUtil {
public:
    struct Chamada {
        QString operacao; // "EnviarEventoCancelamento", "GerarXmlDistribuicao", "EscolherCertificado"
        ContextoNfe ctx;
        QString chave, protocolo, justificativa, dataHora;
        QByteArray xmlPedido;
    };
    struct Roteiro {
        RespostaEventoCancelamento evento;
        QByteArray xmlDistribuicao;
        QString mensagemDistribuicao;
        std::optional<CertificadoNfe> certificado;
        QString erro; // not empty: every call throws zv::Erro with it
        std::vector<Chamada> chamadas;
    };
    // Instances made by the same factory share one script.
    explicit NfeUtilRoteiro(std::shared_ptr<Roteiro> roteiro) : m_roteiro(std::move(roteiro)) {}
    std::optional<CertificadoNfe> EscolherCertificado(QWidget* pai) override;
    RespostaEventoCancelamento EnviarEventoCancelamento(const ContextoNfe& ctx, const QString& chave, const QString& protocolo,
                                                        const QString& justificativa, const QString& dataHoraEvento) override;
    QByteArray GerarXmlDistribuicao(const ContextoNfe& ctx, const QByteArray& xmlPedido, QString& mensagem) override;

private:
    void falhaSePedido() const;
    std::shared_ptr<Roteiro> m_roteiro;
};

} // namespace zv::nfe
