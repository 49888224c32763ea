#pragma once
#include "receivables/receber/ListasReceber.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// The look-ups of the payables screen without widgets: its creditor, carrier and cost-centre
// lists, the settings it reads and the freight-bill link.
namespace zv::pagar {

using zv::receber::ItemCodigo;
using zv::receber::ItemPessoa;

// Which creditors the data page offers.
struct FiltroCredores {
    bool soAtivos = false;
    // "&Listar somente cartão de crédito" ticked: card administrators (kind "T") only.
    bool cartao = false;
    // The configuration's Campo_14 is "1": every person who is not a customer.
    bool todosMenosClientes = false;
};
// Creditors with their address, by name: code, name, kind, active flag, state. Without the two
// options: suppliers without a flag on their supplier row, and every sundry creditor, card
// administrator, carrier, supplier and branch ("D", "T", "P", "F", "I").
QList<ItemPessoa> credores(const QSqlDatabase& db, const FiltroCredores& f);

// Carriers (kind "P" with a carrier row and an address), by name.
QList<ItemPessoa> transportadoras(const QSqlDatabase& db);
// The name of carrier `cdPessoa` (kind "P"); empty when there is none.
QString nomeTransportadora(const QSqlDatabase& db, int cdPessoa);

// Payable cost centres (TpLancto of kind "D") by description, for the list's filter.
QList<ItemCodigo> centrosCustoPagar(const QSqlDatabase& db);

// Whether the card-only list option is offered: the setting ocultaCartaoReceber reads "S".
bool listaCartaoLiberada(const QSqlDatabase& db);

// Whether the freight payable `dsLancamento` of carrier `cdTransportadora` exists (status "A",
// cost type 24).
bool existeConhecimento(const QSqlDatabase& db, const QString& dsLancamento, int cdTransportadora);

// The warning a save shows when the page would break the link of the document selected in the list
// (its freight bill `vinculado` of carrier `transportadora`, null: none) to an existing freight
// payable: the page's freight bill is emptied while a carrier is given, or freight bill and carrier
// are both given and differ from the selected document's. Empty: nothing to say.
QString avisoConhecimento(const QSqlDatabase& db, const QString& vinculado, const QVariant& transportadora,
                          const QString& conhecimento, const QString& codigoTransportadora);

} // namespace zv::pagar
