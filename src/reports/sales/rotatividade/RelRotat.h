#pragma once
#include "frame/forms/MdRel.h"
#include "reports/sales/rotatividade/RelGradeMeses.h"

#include <QStringList>

// "Relatório de rotatividade": one line per product with its stock or reference, its twelve
// month cells (the best month blue, the worst red) and the row total, in landscape.
class TFrmRelRotat : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TFrmRelRotat(QWidget* parent = nullptr);
    // The twelve month captions, "MM/yyyy".
    void defineMeses(const QStringList& cabecalhos);
    // Shows the stock ("Estoque") or the product's reference ("Referência") in the third column.
    void mostraReferencia(bool referencia);

    zv::rel::Elemento *QRLabel17, *QrEstoque, *QRLTOTAL;

private:
    zv::relvendas::ColunasMesesRel m_meses;
};
