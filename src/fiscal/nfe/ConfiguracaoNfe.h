#pragma once
#include "platform/nfe/NfeUtil.h"

#include <QDateTime>
#include <QString>

// What the NF-e and NFS-e calls take from the store's settings (copied at login).
namespace zv::fiscal {

// The component's common inputs: the authoriser (an empty one becomes "SVRS" for the rest of the
// run; "SCAN" in SVC contingency, mode 3), the environment (1 for mode 3, else the mode), the
// certificate (name and serial number), the time-out and the proxy.
zv::nfe::ContextoNfe contextoNfe();
// The environment code of a configured mode (Campo_17).
int ambienteNfe(int modo);

// The store's UTC offset for event times: the setting dsFusoHorario when it reads "+hh:mm" or
// "-hh:mm", else "-03:00".
QString fusoHorarioLoja();
// "yyyy-MM-ddThh:mm:ss" of `momento` followed by `fuso`.
QString dataHoraEvento(const QDateTime& momento, const QString& fuso);

} // namespace zv::fiscal
