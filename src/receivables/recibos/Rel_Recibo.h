#pragma once
#include "receivables/recibos/ReciboMeiaFolha.h"

// The receipt of settlements, duplicates, reprints and the expense and revenue entries: the half
// page with the increase and discount columns. Its header: the stored logo (else the file
// Logo_Cupom.JPG), company name, "CNPJ: " and state registration, address, the company as signer
// and the store's city and state as place.
class TFrmRel_Recibo : public TReciboMeiaFolha {
    Q_OBJECT
public:
    explicit TFrmRel_Recibo(QWidget* parent = nullptr);
    void FormCreate();
};
