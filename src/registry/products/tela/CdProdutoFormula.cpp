// The formula page of a composed or manufactured product.
#include "tela/CdProduto.h"

void TFrmCdProduto::TabSheFormulaEnter() {}
