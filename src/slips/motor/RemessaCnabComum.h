#pragma once
#include "slips/motor/CampoCnab.h"
#include "slips/motor/ComponenteBoleto.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// What the remittance layouts share: the bank's movement and species codes, the registration
// kinds and the payer's address line.
namespace zv::boletos::remessa {

// The bank's movement code of a remittance occurrence kind (its position in the list); a kind the
// bank's layout has no code for is refused.
QString codigoMovimento(const TComponenteBoleto& c, int ocorrencia);

enum class TabelaEspecie { Itau400, Bradesco400, Nordeste400, Febraban240, Santander240, Sicredi240 };
// The account's species of document (Banco.Especie, "DM", "DS" …) as the layout's two-digit code.
// A code already in digits is written as it is; a species the layout has no code for is refused.
QString codigoEspecie(const TComponenteBoleto& c, const TTituloBoleto& t, TabelaEspecie tabela);

QString tipoInscricao2(TTipoInscricao t); // "01" / "02"
QString tipoInscricao1(TTipoInscricao t); // "1" / "2"
QString enderecoSacado(const TSacado& s);
// Days from the due date to the protest, 0 when not protested.
int diasProtesto(const TTituloBoleto& t);

// The CNAB 240 remittance of 001, 047, 104 (FEBRABAN, Caixa's SIGCB), 008/033/053, 748 and 756.
QByteArray remessa240(const TComponenteBoleto& c, int sequencia, const QDateTime& momento);

} // namespace zv::boletos::remessa
