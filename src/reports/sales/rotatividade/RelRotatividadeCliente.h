#pragma once
#include "frame/forms/MdRel.h"
#include "reports/sales/rotatividade/GradeMeses.h"
#include "reports/sales/rotatividade/RelGradeMeses.h"

#include <QStringList>

// The customers' purchase rotation print: one line per customer with its twelve month cells (the
// largest purchase blue, the smallest red) and the row total, the column totals at the end, in
// landscape.
class TFrmRelRotatividade : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TFrmRelRotatividade(QWidget* parent = nullptr);
    // The twelve month captions, "MM/yyyy".
    void defineMeses(const QStringList& cabecalhos);
    // The column totals under the months and their sum under "TOTAL".
    void defineTotais(const zv::relvendas::ValoresMeses& totais);

    zv::rel::Elemento* QRLTOTAL;
    zv::rel::Elemento* QrlTotGeral;
    QList<zv::rel::Elemento*> totaisMeses; // QrlTotJan .. QrlTotDez

private:
    zv::relvendas::ColunasMesesRel m_meses;
};
