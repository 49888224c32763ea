#pragma once
#include "frame/forms/MdRel.h"

// "Relatório de Transportadora": the printed list of carriers with their address and documents,
// Letter in landscape. The caller prepares and executes ADOQryRelDados with
// consultaRelatorioTransportadoras (columns cdPessoa, nmPessoa, nmLogradouro, dsBairro, dsCidade,
// dsUf, Existir, dsDocumento, dsDocumento2), sets the two filter labels, previews the report and
// frees the form.
class TFrmRelTransportadora : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TFrmRelTransportadora(QWidget* parent = nullptr);

    // The kind and situation filters, after "Filtro ->".
    zv::rel::Elemento* QRLblPessoa;
    zv::rel::Elemento* QRLblAtivo;
    // Under each row's name and street: the CNPJ and state registration of a legal carrier, the
    // CPF and identity card of a natural one.
    zv::rel::Elemento* QRLblCGC;
    zv::rel::Elemento* QRLblIE;
};
