// The search facade's registry searches: each creates its dialog over the active window, keeps it
// in the dialog's form variable, shows it modally and answers what was picked (none otherwise).
#include "dialogs/busca/BuscaObjeto.h"
#include "dialogs/busca/FrmBuscaCentroCusto.h"
#include "dialogs/busca/FrmBuscaCliente.h"
#include "dialogs/busca/FrmBuscaConvenio.h"
#include "dialogs/busca/FrmBuscaFornecedor.h"
#include "dialogs/busca/FrmBuscaGrupo.h"
#include "dialogs/busca/FrmBuscaMedico.h"
#include "dialogs/busca/FrmBuscaRegiao.h"
#include "dialogs/busca/FrmBuscaSubGrupo.h"
#include "dialogs/busca/FrmBuscaTipoCliente.h"

namespace {

// The dialog frees itself when it closes; the result lives here, in the caller's frame.
template <class Form, class T, class... Args>
std::optional<T> busca(QPointer<Form>& variavel, Args&&... args)
{
    std::optional<T> resultado;
    variavel = new Form(TFormBusca::janelaDona(), std::forward<Args>(args)..., resultado);
    variavel->executa();
    return resultado;
}

} // namespace

std::optional<TCliente> TBuscaObjeto::BuscaCliente(bool somenteClientesComParcelasAbertas, bool /*desabilitarFiltroAtivos*/)
{
    return busca<TFormBuscaCliente, TCliente>(FormBuscaCliente, somenteClientesComParcelasAbertas);
}

std::optional<TFornecedor> TBuscaObjeto::BuscaFornecedor()
{
    return busca<TFormBuscaFornecedor, TFornecedor>(FormBuscaFornecedor);
}

std::optional<TCentroCusto> TBuscaObjeto::BuscaCentroCusto(const QString& tipoStatus)
{
    return busca<TFormBuscaCentroCusto, TCentroCusto>(FormBuscaCentroCusto, tipoStatus);
}

std::optional<TGrupo> TBuscaObjeto::BuscaGrupo() { return busca<TFormBuscaGrupo, TGrupo>(FormBuscaGrupo); }

std::optional<TSubgrupo> TBuscaObjeto::BuscaSubGrupo()
{
    return busca<TFormBuscaSubGrupo, TSubgrupo>(FormBuscaSubGrupo);
}

std::optional<TDOMTipoCliente> TBuscaObjeto::BuscaTipoCliente()
{
    return busca<TFormBuscaTipoCliente, TDOMTipoCliente>(FormBuscaTipoCliente);
}

std::optional<TRegiao> TBuscaObjeto::BuscaRegiao() { return busca<TFormBuscaRegiao, TRegiao>(FormBuscaRegiao); }

std::optional<TMedico> TBuscaObjeto::BuscaMedico() { return busca<TformBuscaMedico, TMedico>(formBuscaMedico); }

std::optional<TConvenio> TBuscaObjeto::BuscaConvenio()
{
    return busca<TFormBuscaConvenio, TConvenio>(FormBuscaConvenio);
}
