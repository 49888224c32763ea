#pragma once
#include "frame/forms/MdRel.h"

// "Relatório de aparelhos e ativações": the devices sold in a period (code, serial, reference,
// date, description, cost and sale price, both totalled) or the phone-line activations (launch,
// date, kind and value, the value totalled).
class TFrmRelAtivacao : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TFrmRelAtivacao(QWidget* parent = nullptr);
    // Shapes the columns for the activations (true) or the devices sold (false).
    void defineAtivacoes(bool ativacoes);

    zv::rel::Elemento *QRLabel4, *QRLabel5, *QRExpr1, *QreReferencia, *QRExpr2, *QRExpr3, *QRExpr4, *QRExprVenda;
    zv::rel::Elemento *QRExpr14, *QRExprTotalVenda;
};
