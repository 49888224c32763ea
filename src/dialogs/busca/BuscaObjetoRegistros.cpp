// The search facade's registry searches: each creates the dialog of its description over the
// active window, keeps it in the dialog's form variable, shows it modally and answers what was
// picked (none otherwise).
#include "dialogs/busca/BuscaObjeto.h"
#include "dialogs/busca/DescricoesBusca.h"
#include "dialogs/busca/FormBuscaRegistro.h"

namespace {

// The dialog frees itself when it closes; the result lives here, in the caller's frame.
template <class T, class Descreve>
std::optional<T> busca(QPointer<TFormBuscaRegistro>& variavel, Descreve descreve)
{
    std::optional<T> resultado;
    variavel = new TFormBuscaRegistro(TFormBusca::janelaDona(), descreve(resultado));
    variavel->executa();
    return resultado;
}

} // namespace

std::optional<TCliente> TBuscaObjeto::BuscaCliente(bool somenteClientesComParcelasAbertas, bool /*desabilitarFiltroAtivos*/)
{
    return busca<TCliente>(FormBuscaCliente, [&](std::optional<TCliente>& r) {
        return DescricoesBusca::cliente(somenteClientesComParcelasAbertas, r);
    });
}

std::optional<TFornecedor> TBuscaObjeto::BuscaFornecedor()
{
    return busca<TFornecedor>(FormBuscaFornecedor, [](std::optional<TFornecedor>& r) { return DescricoesBusca::fornecedor(r); });
}

std::optional<TCentroCusto> TBuscaObjeto::BuscaCentroCusto(const QString& tipoStatus)
{
    return busca<TCentroCusto>(FormBuscaCentroCusto,
                               [&](std::optional<TCentroCusto>& r) { return DescricoesBusca::centroCusto(tipoStatus, r); });
}

std::optional<TGrupo> TBuscaObjeto::BuscaGrupo()
{
    return busca<TGrupo>(FormBuscaGrupo, [](std::optional<TGrupo>& r) { return DescricoesBusca::grupo(r); });
}

std::optional<TSubgrupo> TBuscaObjeto::BuscaSubGrupo()
{
    return busca<TSubgrupo>(FormBuscaSubGrupo, [](std::optional<TSubgrupo>& r) { return DescricoesBusca::subGrupo(r); });
}

std::optional<TDOMTipoCliente> TBuscaObjeto::BuscaTipoCliente()
{
    return busca<TDOMTipoCliente>(FormBuscaTipoCliente,
                                  [](std::optional<TDOMTipoCliente>& r) { return DescricoesBusca::tipoCliente(r); });
}

std::optional<TRegiao> TBuscaObjeto::BuscaRegiao()
{
    return busca<TRegiao>(FormBuscaRegiao, [](std::optional<TRegiao>& r) { return DescricoesBusca::regiao(r); });
}

std::optional<TMedico> TBuscaObjeto::BuscaMedico()
{
    return busca<TMedico>(formBuscaMedico, [](std::optional<TMedico>& r) { return DescricoesBusca::medico(r); });
}

std::optional<TConvenio> TBuscaObjeto::BuscaConvenio()
{
    return busca<TConvenio>(FormBuscaConvenio, [](std::optional<TConvenio>& r) { return DescricoesBusca::convenio(r); });
}
