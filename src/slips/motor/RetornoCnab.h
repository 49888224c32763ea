#pragma once
#include "slips/motor/ComponenteBoleto.h"

#include <QByteArray>
#include <QList>

namespace zv::boletos {

// The records of a return file of the component's bank (CNAB 400 for 237 and 341, CNAB 240 for
// 001, 047 and 104), in file order. zv::Erro when the file is not a return of that bank.
QList<TRegistroRetorno> leRetorno(const TComponenteBoleto& componente, const QByteArray& conteudo);
// "06-Liquidação Normal": the bank's two-digit code, "-" and its wording.
QString descricaoOcorrenciaRetorno(const QString& numeroBanco, const QString& codigo);

} // namespace zv::boletos
