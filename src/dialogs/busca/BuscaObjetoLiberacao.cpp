// The facade's supervisor release and ingredient search.
#include "dialogs/busca/BuscaObjeto.h"

#include "dialogs/busca/FrmBuscaIngrediente.h"
#include "dialogs/busca/FrmLiberaAutorizacao.h"

std::optional<TIngrediente> TBuscaObjeto::BuscaIngrediente()
{
    std::optional<TIngrediente> resultado;
    FormBuscaIngrediente = new TFormBuscaIngrediente(TFormBusca::janelaDona(), resultado);
    FormBuscaIngrediente->executa(); // a failing first search frees the dialog and reaches the caller
    return resultado;
}

bool TBuscaObjeto::LiberaAutorizacao(const QString& vTag, const QString& vColuna, bool& TemPermissao, int cdfuncionario,
                                     const QString& nomeUsuarioLogado)
{
    // The releasing user's code goes into this call's own copy: callers pass it by value.
    FormLiberaAutorizacao = new TFormLiberaAutorizacao(TFormBusca::janelaDona(), vTag, vColuna, TemPermissao,
                                                       cdfuncionario, nomeUsuarioLogado);
    FormLiberaAutorizacao->exec(); // frees the dialog when it closes
    return TemPermissao;
}
