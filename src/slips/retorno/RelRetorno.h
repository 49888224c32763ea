#pragma once
#include "frame/forms/MdRel.h"

// "Retorno Bancário": the records of a return file (or the stored ones of a period) with the
// received total (paid records "06": value plus interest), the bank's tariffs of every record and
// the net. The caller gives QuickRep1 its rows (zv::boletos::dadosRelRetorno) and sets QRLblPeriodo.
class TfrmRelRetorno : public TformMDRel3 {
    Q_OBJECT
public:
    explicit TfrmRelRetorno(QWidget* parent = nullptr);

    zv::rel::Elemento* QRLblPeriodo;
};
