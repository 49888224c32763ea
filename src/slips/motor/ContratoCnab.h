#pragma once
#include "slips/motor/ComponenteBoleto.h"

#include <QString>

namespace zv::boletos {

// The account of Banco do Nordeste (004), Santander (008, 033, 053), Sicredi (748) or Sicoob (756)
// as their remittance files write it: agency and account split from their check digits the way
// these banks' files carry them, and the choices that follow the store's contract with the bank.
// The account's choices come from its set-up with the bank's defaults (ContaBanco.h).
struct ContratoCnab {
    QString agencia;            // digits (748: the cooperative; 756: the cooperative's prefix)
    QString agenciaDigito;      // the digit the bank gives the agency (756: the prefix's)
    QString conta;              // digits, without the check digit (748: or the beneficiary code)
    QString contaDigito;
    QString codigoBeneficiario; // the store's code at the bank (cadastroBanco), digits
    QString codigoTransmissao;  // 033: the transmission code (AgenciaCedente), digits
    QString carteiraNordeste;   // 004: the portfolio letter of the slip's operation code ("4" for 21)
    QString tipoCobrancaSantander; // 033: segment P 58
    QString modalidadeSicoob;   // 756: two digits
    QString carteiraSicoob;     // 756: one digit
};

ContratoCnab contratoCnab(const TComponenteBoleto& componente);

} // namespace zv::boletos
