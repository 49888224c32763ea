#pragma once
#include <QDateTime>
#include <QString>

// The hours typed in the filters of the sales reports ("Considerar o horário").
namespace zv::relvendas {

// A typed hour "hh:mm" from 00:00 to 23:59. Anything else ("24:00", a half-typed "12:3_", "8h")
// throws zv::Erro "Hora <qual> inválida: "<texto>".", so that a period never silently ends at
// midnight. `qual` names the field: "inicial" or "final".
QTime horaFiltro(const QString& texto, const char* qual);

// The day at the typed hour's minute and the given second (0 for a start, 59 for an end).
QDateTime momentoFiltro(const QDate& dia, const QString& texto, const char* qual, int segundo = 0);

} // namespace zv::relvendas
