#include "RegistroProdutos.h"

#include <gtest/gtest.h>
