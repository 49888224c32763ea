#pragma once
#include "frame/forms/MdRel.h"

// The settled accounts by bank account (Letter, portrait): one line per instalment paid or received
// through a bank with its means, bank, branch and account, the instalment's observation below when
// asked, and the count and total. Filled by TFrmMdContas::imprimirComAsContasBancarias.
class TFrmRelMovimentacaoConta : public TformMDRel3 {
    Q_OBJECT
public:
    explicit TFrmRelMovimentacaoConta(QWidget* parent = nullptr);

    // The observation line on (the band 8,5 mm high) or off (4 mm).
    void imprimeObservacao(bool imprime);

    zv::rel::Banda* ColumnHeaderBand1;
    zv::rel::Banda* DetailBand1;
    zv::rel::Banda* SummaryBand1;
    zv::rel::Elemento* QRLblDocumento; // the "Documento" heading (hidden)
    zv::rel::Elemento* QRDBDocumento;
    zv::rel::Elemento* QRDBAgencia;
    zv::rel::Elemento* QRDBConta;
    zv::rel::Elemento* QRLblBanco;
    zv::rel::Elemento* QRDBObservacao;
};
