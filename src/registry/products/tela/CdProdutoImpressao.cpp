// The product screen's print button, dispatched by the print page.
#include "products/tela/CdProduto.h"
#include "products/tela/paginas/PaginaImpressao.h"

void TFrmCdProduto::BtnMdImprimirClick() { pgImpressao->BtnMdImprimirClick(); }
