#pragma once
#include <QString>

// The conversions of the transfer of a mapped NF-e into the goods-receipt screen (widget-free).
namespace zv::recebimento::importacao {

// The index of RgFrete ("Emitente CIF", "Destinatário FOB", "Terceiros", "Sem Frete") for the
// NF-e's modFrete: 0 CIF, 1 FOB, 2 third parties, 9 no freight; 3 (the sender's own transport)
// CIF, 4 (the recipient's own) FOB; anything else CIF. The codes are the NF-e's own: taken as
// indexes of the list, 3 (the sender's own transport) would read "Sem Frete" and 9 (no freight)
// "Emitente CIF", and the freight of the cost rules would follow the wrong mode.
int indiceFrete(const QString& modFrete);

// The invoice number as the receipt keeps it: up to 8 characters padded with zeros to 8, 9 kept,
// a longer one cut to the 9 characters the receipt has always taken. A trailing "." (the number
// repeated for the supplier) is kept after the normalisation.
QString numeroNotaEntrada(const QString& numero);

// FormataValor: an empty text gives "0"; otherwise every point and every comma but the last is
// removed ("1.234,56" → "1234,56").
QString FormataValor(const QString& texto);
// The number of FormataValor(texto) (blank is 0); a text that does not read throws zv::Erro.
double valorNum(const QString& texto);
// The same, but a text that does not read throws zv::Erro naming the field.
double valorEstrito(const QString& texto, const QString& campo);

// The unit code of the invoice's uCom: its first 6 characters with "³", "²", "Ç", "ç" as "3", "2", "C", "C".
QString unidadeDaNota(const QString& uCom);

} // namespace zv::recebimento::importacao
