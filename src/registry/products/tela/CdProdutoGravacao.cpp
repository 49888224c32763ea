// Saving a product: the writes of a new or changed product and the product's branch list.
#include "tela/CdProduto.h"

void TFrmCdProduto::GravaProdutoNovo() {}

void TFrmCdProduto::GravaProdutoAlterado() {}

void TFrmCdProduto::MontarProdutosFiliais() {}
