/*
 * Saves a person or customer and then logs the registration under the new code.
 */
#include "domain/pessoas/NEGPEssoa.h"

#include "platform/core/Currency.h"
#include "frame/store/NEGLoja.h"

namespace {

// The event-log row of a new person, written once the save has committed.
void registraCadastro(int codigo, int cdUsuarioLogado)
{
    TNEGLoja::SalvaLogEventos(QStringLiteral("Cadastro de cliente"), QString::number(codigo), QString(), zv::Currency(),
                              cdUsuarioLogado, QStringLiteral("1"));
}

} // namespace

// The save must come first: it takes the person by reference, and the code logged is read from it
// afterwards. If it throws, no log row is written.
void TNEGPEssoa::SalvarPessoa(TPessoa& pessoa, int cdUsuarioLogado)
{
    TDAOPessoa::SalvarPessoa(pessoa);
    registraCadastro(pessoa.codigo(), cdUsuarioLogado);
}

void TNEGPEssoa::SalvarPessoa(TCliente& cliente, int cdUsuarioLogado)
{
    TDAOPessoa::SalvarPessoa(cliente);
    registraCadastro(cliente.codigo(), cdUsuarioLogado);
}
