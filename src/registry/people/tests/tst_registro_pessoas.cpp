#include "RegistroPessoas.h"

#include <gtest/gtest.h>
