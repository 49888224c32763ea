#pragma once
#include "domain/prevenda/DAOPrevenda.h"

#include <QSqlDatabase>
#include <optional>

namespace zv::vendas::consulta {

// The consultation's writes on one pre-sale, each one transaction on the screens' connection with
// its event row; a refusal throws zv::Erro with the reason and writes nothing. Each claims the
// pre-sale as the list showed it first (TDAOPrevenda::exigeComoMostrada): one deleted, finalised,
// reopened, cancelled or changed by another station since is refused by name.

struct LinhaPrevenda;
// The pre-sale as a list row shows it.
TPrevendaMostrada comoMostrada(const LinhaPrevenda& linha);

// Deletes an open pre-sale (header, note and lines) after taking its in-use mark in one conditional
// write: refused when a sale screen holds it or it is no longer open. Event "Exclusão de pré-venda "
// + the customer code, option "9".
void excluiPrevendaAberta(const TPrevendaMostrada& prevenda, int cdUsuario);
// Opens a launched pre-sale again for a new sale, only while no sale screen holds it. Event
// "Extorno de pre_venda", option "16". The sale that consumed it stays.
void reabrePrevendaLancada(const TPrevendaMostrada& prevenda, int cdUsuario);
// The stamp of the sale made of the pre-sale (launch = the number in six digits, the customer,
// "F"), -1 when there is none: the screen reads it when it shows the pre-sale.
qint64 versaoDoPedido(const QSqlDatabase& db, int nrOrcamento, int cdCliente);
// Reverses that sale with everything it wrote, and opens the pre-sale again (EstornoSaida); with
// `versao`, only while the sale is still as it was when that stamp was read. Event "Extorno de
// Pré-venda e pedido", option "16".
void estornaPrevendaEPedido(const TPrevendaMostrada& prevenda, int cdUsuario, std::optional<qint64> versao = std::nullopt);

} // namespace zv::vendas::consulta
