#pragma once
#include "frame/forms/MdRel.h"
#include "reports/sales/rotatividade/RelGradeMeses.h"

#include <QStringList>

// The regional rotation print: customers grouped by region with their twelve month values and the
// row total, the filter line under the header, the column totals at the end, in landscape.
class TFrmRelRegional : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TFrmRelRegional(QWidget* parent = nullptr);
    void defineMeses(const QStringList& cabecalhos);
    // QRLTotal1 .. QRLTotal12.
    void defineTotais(const QStringList& totais);

    zv::rel::Elemento *QRGrupo, *QRLTotal;
    QList<zv::rel::Elemento*> totais;

private:
    zv::relvendas::ColunasMesesRel m_meses;
};
