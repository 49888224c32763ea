#pragma once
#include "frame/forms/MdRel.h"
#include "receipt/entrada/VerificacoesEntrada.h"

#include <QList>

namespace zv::recebimento {

// "Conferência de Lançamento de  Entrada - Antes e Depois": per product, the purchase price, retail
// and wholesale prices and markups before the receipt ("_" fields) and after it, from the receipt
// screen's in-memory set.
class TFrmRelEntradaAntesDepois : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TFrmRelEntradaAntesDepois(QWidget* parent = nullptr);

    // The rows of the report: cdProduto, dsReferencia, nmProduto, _vlCompra, vlCompra, _vlPreco,
    // vlPreco, _MarkupV, MarkupV, _vlAtacado, vlAtacado, _MarkupA, MarkupA.
    void defineProdutos(const QList<ProdutoAntesDepois>& produtos);

    zv::rel::Banda* QRBandTitulo;
    zv::rel::Banda* QRBandDetalhe;
    zv::rel::Elemento* QRLabel9;  // caption of the retail markup pair
    // The markup columns (captions, values and their frame), switched off by the receipt screen's print.
    zv::rel::Elemento* QRLabel6;
    zv::rel::Elemento* QRLabel7;
    zv::rel::Elemento* QRLabel8;
    zv::rel::Elemento* QRLabel12;
    zv::rel::Elemento* QRLabel13;
    zv::rel::Elemento* QRLabel14;
    zv::rel::Elemento* QRDBText6;
    zv::rel::Elemento* QRDBText7;
    zv::rel::Elemento* QRDBText8;
    zv::rel::Elemento* QRDBText9;
    zv::rel::Elemento* QRShape5;

protected:
    // Every open preview window is maximised before the layout.
    void QRMdRelBeforePrint() override;
};

} // namespace zv::recebimento
