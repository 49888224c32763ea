#pragma once
// The entity property macro is shared with the frame's entities: one definition, in the platform.
#include "platform/core/Propriedade.h"
