#pragma once
#include "frame/forms/MdRel.h"

// "Vendas perdidas": one line per lost sale with the product, the quantity asked, the price and
// its total, the stock now and the period's entries (red when the stock now covers the quantity),
// optionally grouped by seller, in landscape.
class TFrmRelVendasPerdidas : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TFrmRelVendasPerdidas(QWidget* parent = nullptr);
    // Shows or hides the seller groups.
    void agrupaPorVendedor(bool agrupa);

    zv::rel::Elemento* QrLabelFiltro;
    zv::rel::Banda* QRGroup1;
    // The cells that turn red.
    QList<zv::rel::Elemento*> destacadas;
};
