#pragma once
#include "receivables/recibos/ReciboMeiaFolha.h"

// The receipt of the chosen instalments of the customer credit consultation: the half page
// without the increase and discount columns, "CGC: " as tax line and the store as signer with
// document and address. Without the file Logo_Cupom.JPG the header text takes the logo's place.
class TFrmRel_Recibo2 : public TReciboMeiaFolha {
    Q_OBJECT
public:
    explicit TFrmRel_Recibo2(QWidget* parent = nullptr);
    void FormCreate();

    zv::rel::Elemento* RLImage1;
};
