#pragma once
#include "aftersale/consignacao/ConsultaConsignados.h"
#include "frame/forms/MdRel.h"

// "Localização dos consignados": the products and batches each customer still holds on
// consignment, grouped by customer, with the listed count.
class TFrmRelClienteProdutoConsignados : public TFrmMdRel {
    Q_OBJECT
public:
    // `produto` is the chosen product's text ("code | description"), empty for every product.
    TFrmRelClienteProdutoConsignados(const QList<zv::posvenda::TConsignadoCliente>& linhas, const QString& produto,
                                     QWidget* parent = nullptr);
};

// "Lançamentos consignados": the consignment invoices of a product, batch, invoice or customer in
// a period and the returns that settle them; a line's balance prints only above zero, the summary
// adds every line's balance.
class TFrmRelDetalheConsignado : public TFrmMdRel {
    Q_OBJECT
public:
    TFrmRelDetalheConsignado(const QList<zv::posvenda::TMovimentoConsignado>& linhas, const QString& produto, const QDate& de,
                             const QDate& ate, QWidget* parent = nullptr);

    zv::rel::Banda* QRBand1;
};
