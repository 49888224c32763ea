#pragma once
#include "domain/caixa/Banco.h"
#include "slips/motor/ComponenteBoleto.h"

#include <QString>

namespace zv::boletos {

// The agency and account of a TBanco as table Banco stores them (cdAgencia, ContaCorrente): the
// account is the key of its row, and the slip keys take the stored forms.
struct ContaBruta {
    QString agencia;
    QString conta;
};
ContaBruta contaBruta(const TBanco& banco);

// The formed slip number of an account's nossoNumero: a counter value is formed by the bank's
// rule (slips/chaves); a number already formed (a stored slip read back) keeps its form.
QString formaNossoNumeroConta(const TBanco& banco, const QString& nossoNumero);

// The number's check digit, the barcode and the typeable line of a title of the account (its
// NossoNumero, Vencimento and ValorDocumento set). zv::Erro when a key cannot be made.
void calculaChavesTitulo(const TBanco& banco, TTituloBoleto& titulo);

} // namespace zv::boletos
