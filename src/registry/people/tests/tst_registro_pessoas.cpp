#include "people/RegistroPessoas.h"

#include <gtest/gtest.h>
