#pragma once
#include <QString>

namespace zv::dominio {

// The order in which a launch's items were entered, for an ORDER BY over IteLcto (or IteLote, which
// copies its item numbers): cdIteLcto is a text ("1", "2", … "10"), so it orders by its length first
// and "10" comes after "9" on both engines. `alias` names the table ("I" gives "I.cdIteLcto");
// empty, the bare column.
QString sqlOrdemItem(const QString& alias = {});

} // namespace zv::dominio
