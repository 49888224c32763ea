#include "products/RegistroProdutos.h"

#include <gtest/gtest.h>
