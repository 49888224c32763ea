#pragma once
#include "frame/forms/MdRel.h"
#include "reports/finance/posicao/PosicaoFinanceira.h"

// The twelve-month financial position: code, name, the twelve months from the reference month
// and the row total, with the month totals and the grand total (landscape).
class TFrmRelPosFin : public TFrmMdRel {
    Q_OBJECT
public:
    TFrmRelPosFin(const QList<zv::relfinanceiro::LinhaPosicao>& linhas, const zv::relfinanceiro::FiltroPosicao& f,
                  QWidget* parent = nullptr);
};

// The period position: each cost centre of each group with its amount, group subtotals and the
// grand total (portrait).
class TFrmRelPosCusto : public TFrmMdRel {
    Q_OBJECT
public:
    TFrmRelPosCusto(const QList<zv::relfinanceiro::LinhaPosicaoPeriodo>& linhas, const QDate& de, const QDate& ate,
                    QWidget* parent = nullptr);
};
