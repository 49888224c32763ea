#pragma once
#include "frame/forms/MdRel.h"

// "Relatório de Cheques": the cheque list as the registry's list page chose it (kind, situation,
// filter field and period). Two lines per cheque (dates, person, bank, number, amount, registration;
// seller, invoices, holder and CPF/CNPJ), the observations below when asked, and the total
// the screen shows.
class TFrmRelCheque : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TFrmRelCheque(QWidget* parent = nullptr);

    // Prints the observations memo (a longer band) or not (8,5 mm, two lines).
    void imprimeObservacao(bool imprime);
    // The issued-cheque captions: "Emitente" in place of "Cliente", no "Vendedor", "Titular", "CPF".
    void captionsEmitidos();

    bool visualiza_Razao = false; // the legal name (else the registered name) in the person column

    zv::rel::Banda* QRBandTitulos;
    zv::rel::Banda* QRBand1;
    zv::rel::Elemento* QRLblLan;
    zv::rel::Elemento* QRLblSit;
    zv::rel::Elemento* QRLblCliente;
    zv::rel::Elemento* QRLblVendedor;
    zv::rel::Elemento* QRLblTitular;
    zv::rel::Elemento* QRLblCPF;
    zv::rel::Elemento* QRDBCorrentista;
    zv::rel::Elemento* QrlRazao;
    zv::rel::Elemento* QrlCPFCNPJ;
    zv::rel::Elemento* QRMemo1;
    zv::rel::Elemento* QRLblTotal;
};
