#pragma once
#include "aftersale/creditos/CreditoDevolucao.h"
#include "frame/forms/MdRel.h"

// "Relação de créditos de clientes" (or "de fornecedores"): the listed credits with their value and
// balance, the count and the sum of the balances.
class TFormRelCredito : public TFrmMdRel {
    Q_OBJECT
public:
    TFormRelCredito(const QList<zv::posvenda::TDadosCredito>& linhas, zv::posvenda::LadoCredito lado, QWidget* parent = nullptr);
};

// The one-page receipt of a credit, under the company's title band: number, person, salesperson,
// date, observations, value and remaining balance, and a signature line. `valor` and `saldo` are
// the texts the screen shows.
class TFrmRelCreditoCliente : public TformMDRel3 {
    Q_OBJECT
public:
    TFrmRelCreditoCliente(const zv::posvenda::TDadosCredito& c, zv::posvenda::LadoCredito lado, const QString& valor,
                          const QString& saldo, QWidget* parent = nullptr);
};
