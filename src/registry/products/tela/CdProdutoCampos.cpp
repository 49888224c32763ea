// Field handlers of the product screen's data pages.
#include "tela/CdProduto.h"

void TFrmCdProduto::preencherCamposFator() {}
