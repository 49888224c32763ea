// The ingredients page of a product.
#include "tela/CdProduto.h"
