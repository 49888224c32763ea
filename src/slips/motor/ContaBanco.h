#pragma once
#include "domain/caixa/Banco.h"
#include "slips/motor/ComponenteBoleto.h"

#include <QDate>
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
// rule (slips/chaves); a number already formed (a stored slip read back) keeps its form. `emissao`
// gives Sicredi's year (the slip's processing date).
QString formaNossoNumeroConta(const TBanco& banco, const QString& nossoNumero, const QDate& emissao = {});

// The number's check digit, the barcode and the typeable line of a title of the account (its
// NossoNumero, Vencimento and ValorDocumento set). zv::Erro when a key cannot be made.
void calculaChavesTitulo(const TBanco& banco, TTituloBoleto& titulo);

// ---- the account's choices as the slips and the remittance files take them ----------------------
// Each answers the account's setting, or the bank's default when the account leaves it empty.

// The portfolio (Carteira) of the account's slips: 004 the operation code ("21"), 033 the
// modality ("101"), 748 and 756 "1" by default.
QString carteiraConta(const TBanco& banco);
// The slip number with its check digit as the bank writes it in its files: 004 seven digits and
// the digit, 033 twelve and the digit, 748 the nine digits "AABNNNNND", 756 seven and the digit.
QString nossoNumeroComDigito(const TTituloBoleto& titulo);
// The acceptance letter of the remittance: "A" accepted; not accepted "B" for Banco do Nordeste
// (its manual), "N" for every other bank.
QString letraAceite(const TBanco& banco, TAceite aceite);
// The agency's check digit of the remittance (dsDigitoAgencia as the bank gives it); without it,
// for Sicoob the modulus 11 (weights 2 to 9, "0" above 9) of the four-digit cooperative prefix, for
// Santander "0", for any other bank the digit of the account's split.
QString digitoAgenciaRemessa(const TBanco& banco);

// Banco do Nordeste: the portfolio code of the remittance (position 108) for the operation code of
// the slip: 21 (or the remittance manual's 50) "4" simples, 41 (45) "5" vinculada, 31 (46) "6"
// caucionada, 51 "I" simplificada; a code already in the remittance form is kept.
QString carteiraRemessaNordeste(const TBanco& banco);

// Santander: the "tipo de cobrança" of segment P (position 58): the account's, else "5" (simples
// rápida com registro, the registered slip the store prints itself).
QString tipoCobrancaSantander(const TBanco& banco);

// Sicredi: cooperative (4 digits), posto (2 digits) and beneficiary code (5 digits).
QString cooperativaSicredi(const TBanco& banco);
QString postoSicredi(const TBanco& banco);
QString codigoBeneficiarioSicredi(const TBanco& banco);
// What Sicredi's CNAB 240 carries in its account field (header 59-71, segment P 24-36): the
// current account and its digit ("C", the default), or with "B" the beneficiary code in its place
// (the account's digit kept).
struct ContaRemessa {
    QString numero; // digits, not padded
    QString digito;
};
ContaRemessa contaRemessaSicredi(const TBanco& banco);

// Sicoob: the modality given by the cooperative (two digits, "01" by default) and the client code
// with its digit (seven digits).
QString modalidadeSicoob(const TBanco& banco);
QString codigoClienteSicoob(const TBanco& banco);

} // namespace zv::boletos
