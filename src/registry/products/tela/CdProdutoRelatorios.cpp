// Reports printed from the product screen: price table, validity, composed products, the list.
#include "tela/CdProduto.h"

void TFrmCdProduto::ImprimeTabelaPreco() {}
void TFrmCdProduto::ImprimeValidade() {}
void TFrmCdProduto::ImprimeProdutosCompostos(const QString&) {}
void TFrmCdProduto::ImprimeListaProdutos() {}
