#pragma once
#include <QString>

// The supplier's freight kind (column TipoFreteFornecedor of Fornecedor): code 0 is "CIF", 1 "FOB".
namespace zv::dominio {

// The name of a freight code: "CIF" for 0, "FOB" for 1, empty for any other code (-1: none).
QString nomeTipoFrete(int codigo);
// The freight code of a text as read: its number, or -1 when it is empty or not a number.
int codigoTipoFrete(const QString& codigo);

} // namespace zv::dominio
