// The change records of a product: the price-change record and the fiscal description history.
#include "tela/CdProduto.h"

void TFrmCdProduto::preencherProdutoAlterado() {}

void TFrmCdProduto::gravarAlteracaoDescricaoSped(int, const QString&) {}
