// Precompiled header of the domain: Qt Core and Sql only. The domain has no screens; its include
// path holds no widget or GUI module, so a widget header included here fails the build.
#pragma once
#ifdef __cplusplus
#include <QtCore>
#include <QtSql>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>
#endif
