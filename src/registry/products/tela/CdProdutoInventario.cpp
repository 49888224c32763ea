// Inventory reports of the product screen: the accounting layout and the inventory list.
#include "tela/CdProduto.h"

void TFrmCdProduto::ImprimeInventario() {}
