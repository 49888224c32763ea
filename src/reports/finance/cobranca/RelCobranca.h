#pragma once
#include "frame/forms/MdRel.h"

#include <functional>

// "Relatório de Cobrança": the open installments per customer, with the customer's address and
// phones in the group header, the customer's balance in the group footer and the grand total.
class TFrmRelCobranca : public TFrmMdRel {
    Q_OBJECT
public:
    struct Legendas {
        QString de, ate, cobrador, cidade;
    };
    TFrmRelCobranca(zv::rel::Dados dados, const Legendas& legendas, QWidget* parent = nullptr);
};

// "Relação de contas em aberto ordenado por valor devido": one line per customer, largest balance
// first, with the count of lines and the sum.
class TFrmRelDevedores : public TFrmMdRel {
    Q_OBJECT
public:
    TFrmRelDevedores(zv::rel::Dados dados, const QString& de, const QString& ate, const QString& cobrador, QWidget* parent = nullptr);
};
