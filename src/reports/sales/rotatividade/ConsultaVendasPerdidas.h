#pragma once
#include "frame/store/ConsultaPreparada.h"

#include <QDate>
#include <QSqlDatabase>
#include <optional>

namespace zv::relvendas {

// The lost sales of a period, of one seller or all: Sequencial, Codigo, dsReferencia,
// Descricao, Quantidade, by Sequencial.
ConsultaPreparada consultaVendasPerdidas(const QDate& inicio, const QDate& fim, std::optional<int> vendedor);

// Deletes one lost sale in its own transaction; false, nothing kept, unless exactly that row went.
bool excluiVendaPerdida(const QSqlDatabase& db, int sequencial);

} // namespace zv::relvendas
