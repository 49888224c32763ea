#pragma once
#include "slips/motor/ComponenteBoleto.h"

#include <QString>

namespace zv::boletos {

// The account of Banco do Nordeste (004), Santander (008, 033, 053), Sicredi (748) or Sicoob (756)
// as their remittance files write it: agency and account split from their check digits the way
// these banks' files carry them, and the choices that follow the store's contract with the bank.
struct ContratoCnab {
    QString agencia;            // digits (748: the cooperative; 756: the cooperative's prefix)
    QString agenciaDigito;      // 756: the prefix digit the cooperative gives
    QString conta;              // digits, without the check digit
    QString contaDigito;
    QString codigoBeneficiario; // the store's code at the bank (cadastroBanco), digits
    QString codigoTransmissao;  // 033: the transmission code (AgenciaCedente), digits
    // 004: the operation code printed on the slip ("21" simple, issued by the store); the
    // remittance writes its portfolio letter.
    QString operacaoNordeste = QStringLiteral("21");
    // 033: the kind of collection at segment P 58 ("5" fast collection registered, "1" simple).
    QString tipoCobrancaSantander = QStringLiteral("5");
    // 748: the "conta" of the headers and of segment P carries the beneficiary code instead of
    // the current account.
    bool contaSicrediEhCodigo = false;
    // 756: the modality (two digits) and the portfolio (one digit) of the cooperative's contract.
    QString modalidadeSicoob = QStringLiteral("01");
    QString carteiraSicoob = QStringLiteral("1");
};

ContratoCnab contratoCnab(const TComponenteBoleto& componente);

} // namespace zv::boletos
