#pragma once
#include "frame/forms/MdRel.h"

// "Relatório de Boletos": the issued-slip list as the "Consulta" page shows it, with the totals to
// receive and received. The caller gives QRMdRel its rows (zv::boletos::dadosConsulta).
class TfrmRelConsBoleto : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TfrmRelConsBoleto(QWidget* parent = nullptr);
};

// "Relatório Agrupado de Boletos": one line per slip (zv::boletos::AgruparBoletos) and its total.
class TfrmRelAgrupBoleto : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TfrmRelAgrupBoleto(QWidget* parent = nullptr);
};
