#pragma once
#include "frame/store/ConsultaPreparada.h"

#include <QDate>
#include <QString>

namespace zv::relvendas {

// The daily sales summary without its screen: one row per day of the period that has sales or
// returns (DTVENDA, VLVENDA, CUSTOVENDA, LIQUIDO, VLDEVOLUCAO, PECASDEVOLUCAO, PCVENDA, TOTALPECAS,
// TOTAL), in date order. A day with returns only is dated by its returns.
// `cdFabricante` is handed over and not used: the screen keeps its manufacturer choice hidden.
ConsultaPreparada consultaResumoDiario(const QDate& inicio, const QDate& fim, int cdFabricante = -1);

// The weekday printed on a day's line ("DOMINGO" … "SABADO"); empty for an invalid date.
QString diaSemanaResumo(const QDate& dia);

} // namespace zv::relvendas
