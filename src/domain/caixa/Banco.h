#pragma once
#include "platform/core/Currency.h"
#include "platform/core/Propriedade.h"

#include <QString>

// The slip and remittance settings of one of the company's accounts at a bank (table Banco).
// Created empty; every setter only stores.
class TBanco {
public:
    TBanco() = default;

    ZV_PROPRIEDADE(QString, numeroBanco)           // cdBanco formatted "000"
    ZV_PROPRIEDADE(QString, nomeBanco)             // nmBanco
    ZV_PROPRIEDADE(QString, nossoNumero)           // the last slip number issued ("0" when none)
    ZV_PROPRIEDADE(QString, especie)
    ZV_PROPRIEDADE(QString, carteira)
    ZV_PROPRIEDADE(QString, aceite)
    ZV_PROPRIEDADE(QString, moeda)                 // cdMoeda
    ZV_PROPRIEDADE(QString, agencia)               // cdAgencia, split by the bank's rule
    ZV_PROPRIEDADE(QString, digitoAgencia)
    ZV_PROPRIEDADE(QString, conta)                 // ContaCorrente, split by the bank's rule
    ZV_PROPRIEDADE(QString, digitoConta)
    ZV_PROPRIEDADE(QString, agencia_codigoCedente) // AgenciaCedente
    ZV_PROPRIEDADE(QString, cadastroBanco)         // cdCodigoBanco
    ZV_PROPRIEDADE(QString, sequencialRemessa)     // formatted "0000000"
    ZV_PROPRIEDADE(QString, layoutRemessa)         // dsLayoutRemessa
    ZV_PROPRIEDADE(int, layoutBoleto)              // nrLayoutBoleto
    ZV_PROPRIEDADE(QString, nomeCedente)           // nmCliente
    ZV_PROPRIEDADE(QString, localPgto)             // LocalPgt
    ZV_PROPRIEDADE(QString, instrucoes)
    ZV_PROPRIEDADE(zv::Currency, jurosDia)         // vlJuros, four decimals
    ZV_PROPRIEDADE(zv::Currency, multaAtraso)      // vlMulta, four decimals
    ZV_PROPRIEDADE(QString, tipoBoleto)            // tpBoleto
    ZV_PROPRIEDADE(QString, cpfCnpjCedente)        // CPFCNPJCedente
    ZV_PROPRIEDADE(QString, modaliddade)           // dsModalidade
    ZV_PROPRIEDADE(QString, caminhoRemessaBanco)
    ZV_PROPRIEDADE(bool, semRegistro)              // true: registered slips
    ZV_PROPRIEDADE(bool, emiteProtesto)
    ZV_PROPRIEDADE(int, tipoNomeClienteBoleto)
    ZV_PROPRIEDADE(bool, GeraRemessa)
    ZV_PROPRIEDADE(int, diasBaixa)
    ZV_PROPRIEDADE(QString, edi7)
    ZV_PROPRIEDADE(QString, dsTipoCedente)
    // Contract choices some banks leave to the store (empty: the bank's default; slips/motor/ContaBanco.h).
    ZV_PROPRIEDADE(QString, tipoCobranca)          // dsTipoCobranca (Santander, segment P 58)
    ZV_PROPRIEDADE(QString, contaRemessa)          // dsContaRemessa (Sicredi: "C" account, "B" beneficiary code)
    ZV_PROPRIEDADE(QString, digitoAgenciaBanco)    // dsDigitoAgencia (the digit the bank gives the agency)
};
