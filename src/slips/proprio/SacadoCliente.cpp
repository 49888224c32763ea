/*
 * Copies the payer data of a customer into a plain struct, choosing the CPF or CNPJ fields by the
 * kind of person; a missing document record or address leaves empty strings.
 */
#include "slips/proprio/SacadoCliente.h"

#include "domain/pessoas/Cliente.h"
#include "platform/text/CpfCnpj.h"

namespace zv::boletos {

SacadoCliente sacadoDoCliente(const TCliente& cliente)
{
    SacadoCliente s;
    s.pessoaFisica = cliente.isPessoaFisica();
    const auto& doc = cliente.pessoaFisicaJuridica();
    if (s.pessoaFisica) {
        s.mascaraDocumento = zv::documento::mascaraEntradaCpf();
        // Blanks are removed because the input mask supplies the layout, so "123 456" becomes
        // "123456".
        s.documento = doc ? QString(doc->dsCPF()).remove(QLatin1Char(' ')) : QString();
    } else {
        s.razaoSocial = cliente.razaoSocial();
        s.mascaraDocumento = zv::documento::mascaraEntradaCnpj();
        s.documento = doc ? doc->CGC() : QString();
    }
    if (const auto& e = cliente.endereco()) {
        s.logradouro = e->nmLogradouro();
        s.numero = e->nrNumero();
        s.bairro = e->dsBairro();
        s.cidade = e->dsCidade();
        s.uf = e->dsUF();
        s.cep = e->dsCep();
    }
    return s;
}

} // namespace zv::boletos
