#include "platform/nfe/Autorizadores.h"

#include <array>

namespace zv::nfe {
namespace {

struct Endereco {
    const char* autorizador;
    const char* producao;    // host and path prefix in production
    const char* homologacao; // the same in homologation
    const char* evento;      // the event service's path
    const char* consulta;    // the consultation service's path
};

// Host parts and service paths as the authorisers publish them. Ceará's own services gave way to
// SVRS; the national contingency one (SVC-AN) is answered by SVAN's services since they merged.
constexpr std::array<Endereco, 13> Tabela{{
    {"AM", "nfe.sefaz.am.gov.br/services2/services/", "homnfe.sefaz.am.gov.br/services2/services/", "RecepcaoEvento4",
     "NfeConsulta4"},
    {"BA", "nfe.sefaz.ba.gov.br/webservices/", "hnfe.sefaz.ba.gov.br/webservices/",
     "NFeRecepcaoEvento4/NFeRecepcaoEvento4.asmx", "NFeConsultaProtocolo4/NFeConsultaProtocolo4.asmx"},
    {"GO", "nfe.sefaz.go.gov.br/nfe/services/", "homolog.sefaz.go.gov.br/nfe/services/", "NFeRecepcaoEvento4",
     "NFeConsultaProtocolo4"},
    {"MG", "nfe.fazenda.mg.gov.br/nfe2/services/", "hnfe.fazenda.mg.gov.br/nfe2/services/", "NFeRecepcaoEvento4",
     "NFeConsultaProtocolo4"},
    {"MS", "nfe.sefaz.ms.gov.br/ws/", "hom.nfe.sefaz.ms.gov.br/ws/", "NFeRecepcaoEvento4", "NFeConsultaProtocolo4"},
    {"MT", "nfe.sefaz.mt.gov.br/nfews/v2/services/", "homologacao.sefaz.mt.gov.br/nfews/v2/services/", "RecepcaoEvento4",
     "NfeConsulta4"},
    {"PE", "nfe.sefaz.pe.gov.br/nfe-service/services/", "nfehomolog.sefaz.pe.gov.br/nfe-service/services/",
     "NFeRecepcaoEvento4", "NFeConsultaProtocolo4"},
    {"PR", "nfe.sefa.pr.gov.br/nfe/", "homologacao.nfe.sefa.pr.gov.br/nfe/", "NFeRecepcaoEvento4", "NFeConsultaProtocolo4"},
    {"RS", "nfe.sefazrs.rs.gov.br/ws/", "nfe-homologacao.sefazrs.rs.gov.br/ws/", "recepcaoevento/recepcaoevento4.asmx",
     "NfeConsulta/NfeConsulta4.asmx"},
    {"SP", "nfe.fazenda.sp.gov.br/ws/", "homologacao.nfe.fazenda.sp.gov.br/ws/", "nferecepcaoevento4.asmx",
     "nfeconsultaprotocolo4.asmx"},
    {"SVAN", "www.sefazvirtual.fazenda.gov.br/", "hom.sefazvirtual.fazenda.gov.br/",
     "NFeRecepcaoEvento4/NFeRecepcaoEvento4.asmx", "NFeConsultaProtocolo4/NFeConsultaProtocolo4.asmx"},
    {"SVRS", "nfe.svrs.rs.gov.br/ws/", "nfe-homologacao.svrs.rs.gov.br/ws/", "recepcaoevento/recepcaoevento4.asmx",
     "NfeConsulta/NfeConsulta4.asmx"},
    {"SVC-RS", "nfe.svrs.rs.gov.br/ws/", "nfe-homologacao.svrs.rs.gov.br/ws/", "recepcaoevento/recepcaoevento4.asmx",
     "NfeConsulta/NfeConsulta4.asmx"},
}};

} // namespace

QString nomeServico(ServicoNfe servico)
{
    return servico == ServicoNfe::RecepcaoEvento ? QStringLiteral("RecepcaoEvento") : QStringLiteral("ConsultaProtocolo");
}

QString autorizadorEfetivo(const QString& autorizador, int codigoUf)
{
    const QString a = autorizador.trimmed().toUpper();
    if (a == QLatin1String("SCAN") || a == QLatin1String("SVC")) {
        // The states that fall back on the contingency authoriser of Rio Grande do Sul; the others on
        // the national one, which SVAN's services answer.
        switch (codigoUf) {
        case 13: case 15: case 21: case 22: case 23: case 24: case 26: case 29: case 32: case 41: case 50: case 51: case 52:
            return QStringLiteral("SVC-RS");
        default:
            return codigoUf > 0 ? QStringLiteral("SVAN") : QString();
        }
    }
    if (a == QLatin1String("SVC-AN"))
        return QStringLiteral("SVAN");
    if (a == QLatin1String("BA3"))
        return QStringLiteral("BA");
    for (const Endereco& e : Tabela)
        if (a == QLatin1String(e.autorizador))
            return a;
    return {};
}

QString enderecoServico(ServicoNfe servico, const QString& autorizadorEfetivo, int ambiente)
{
    if (ambiente != 1 && ambiente != 2)
        return {};
    for (const Endereco& e : Tabela) {
        if (autorizadorEfetivo != QLatin1String(e.autorizador))
            continue;
        return QStringLiteral("https://") + QLatin1String(ambiente == 1 ? e.producao : e.homologacao)
               + QLatin1String(servico == ServicoNfe::RecepcaoEvento ? e.evento : e.consulta);
    }
    return {};
}

} // namespace zv::nfe
