// The code fields of the product screen, their look-ups, the additional codes and the list
// grid's column order.
#include "tela/CdProduto.h"

bool TFrmCdProduto::ExistemCodigosAdicionaisIguais()
{
    return false;
}

void TFrmCdProduto::ResetaOrdemColunas() {}

void TFrmCdProduto::CarregaOrdemColunas() {}
