// Deleting a product.
#include "tela/CdProduto.h"

void TFrmCdProduto::BtnMdExcluirClick()
{
    TFrmMdCadastro::BtnMdExcluirClick();
}
