#include "admin/RegistroAdmin.h"

#include <gtest/gtest.h>
