#pragma once
#include "slips/motor/ComponenteBoleto.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>

namespace zv::boletos {

// No real return comes near this size; a larger file is refused before it is read.
inline constexpr qint64 TamanhoMaximoRetorno = 256LL * 1024 * 1024;

// The records of a return file of the component's bank in its layout, in file order, read line by
// line. A line shorter than the layout is read as padded with blanks, and blanks past its width
// are padding. zv::Erro when the file is not a return of that bank (a CNAB 400 return of a bank
// read in CNAB 240 is told so), holds no title, has anything but blanks past the layout's width or
// a field of amount, date or slip number that is not one (the message names the line), or is
// larger than TamanhoMaximoRetorno: nothing of such a file is answered.
QList<TRegistroRetorno> leRetorno(const TComponenteBoleto& componente, QIODevice& arquivo);
QList<TRegistroRetorno> leRetorno(const TComponenteBoleto& componente, const QByteArray& conteudo);
// "06-Liquidação Normal": the bank's two-digit code, "-" and its wording.
QString descricaoOcorrenciaRetorno(const QString& numeroBanco, const QString& codigo);

} // namespace zv::boletos
