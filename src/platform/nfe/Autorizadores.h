#pragma once
#include <QString>

// The NF-e authorisers' web services (the public table of the NF-e portal, layout 4.00): the
// states with their own authoriser, the virtual ones (SVRS, SVAN) and the contingency one of Rio
// Grande do Sul (SVC-RS; the national contingency, SVC-AN, is served by SVAN), in production (1) and
// homologation (2).
namespace zv::nfe {

enum class ServicoNfe {
    RecepcaoEvento,    // NFeRecepcaoEvento4
    ConsultaProtocolo, // NFeConsultaProtocolo4
};

// The name of the service in messages and settings ("RecepcaoEvento", "ConsultaProtocolo").
QString nomeServico(ServicoNfe servico);

// The authoriser that answers for `autorizador` as the program keeps it ("SP", "SVRS", "BA3",
// "SCAN" for SVC contingency, …). For "SCAN" the contingency authoriser follows the state of the
// access key (`codigoUf`, its first two digits): SVC-RS, or SVAN for the states of SVC-AN.
// Empty when unknown.
QString autorizadorEfetivo(const QString& autorizador, int codigoUf);

// The address of the service; empty when the authoriser or the environment is unknown.
QString enderecoServico(ServicoNfe servico, const QString& autorizadorEfetivo, int ambiente);

} // namespace zv::nfe
