#include "RegistroAdmin.h"

#include <gtest/gtest.h>
