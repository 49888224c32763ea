#pragma once
#include "aftersale/vasilhames/ControleVasilhames.h"
#include "frame/forms/MdRel.h"

// "Relatório de controle de vasilhames (Detalhado por lançamento)": one group per loan with the
// customer's address, optionally its returns, the lent, returned and still owed quantities, and
// the total still owed.
class TformRelControleCaixas : public TformMDRel3 {
    Q_OBJECT
public:
    TformRelControleCaixas(const QList<zv::posvenda::TLinhaRelVasilhames>& linhas, bool mostraDevolucoes, QWidget* parent = nullptr);
};

// "Relatório de controle de vasilhames (Resumido por cliente)": one line per customer with the
// three sums and the address, the count and the totals.
class TformRelControleCaixasResumido : public TformMDRel3 {
    Q_OBJECT
public:
    TformRelControleCaixasResumido(const QList<zv::posvenda::TLinhaRelVasilhames>& linhas, QWidget* parent = nullptr);
};
