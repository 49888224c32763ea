/*
 * Runs the product search modally and hands back the optional that the dialog was given by
 * address; it stays empty if nothing is written there.
 */
#include "dialogs/busca/BuscaObjeto.h"
#include "dialogs/busca/FrmBuscaProduto.h"

std::optional<TDOMProduto> TBuscaObjeto::BuscaProduto(const QString& cdOperador, const QString& tipoComposicao,
                                                      bool somenteProdutos)
{
    std::optional<TDOMProduto> resultado;
    auto* dialogo = new TFormBuscaProduto(TFormBusca::janelaDona(), &resultado, cdOperador, tipoComposicao,
                                          somenteProdutos);
    FormBuscaProduto = dialogo;
    dialogo->exec(); // the dialog frees itself when it closes
    return resultado;
}
