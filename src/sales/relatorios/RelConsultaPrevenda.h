#pragma once
#include "frame/forms/MdRel.h"

namespace zv::vendas {

// The payment form a pre-sale report prints for a payment code: 0 "À vista" … 11 "Boleto
// bancário"; any other code gives an empty text.
QString textoFormaPagamentoPrevenda(const QVariant& codigo);

// The pre-sales the consultation lists, grouped by salesman (or by customer), with the group's
// and the list's totals. The consultation sets QRLabel8 and adoQryRelDados (Lançamento, Data,
// Cliente, cdPessoa, dsVendaWeb, DsFormatacao, observacao, dsFpagamento, hora, cdProfissional,
// nomeVendedor, dsLancamento_1, valor).
class TfrmRelConsultaPrevenda : public TformMDRel3 {
    Q_OBJECT
public:
    explicit TfrmRelConsultaPrevenda(QWidget* parent = nullptr);

    // The consultation's rows; the calculated Web and formaPagamento are added to each.
    void defineDados(const zv::rel::Dados& adoQryRelDados);
    // The consultation orders by customer: groups on Cliente, without the number and date.
    void agrupaPorCliente();

    // adoQryRelDadosCalcFields: "Web" for a web pre-sale; the payment form's text, a blank and dsFpagamento.
    static QString Web(const QVariant& dsVendaWeb);
    static QString formaPagamento(const QVariant& DsFormatacao, const QVariant& dsFpagamento);

    zv::rel::Banda* QRGroup1;
    zv::rel::Banda* QRBand2;
    zv::rel::Banda* QRBand3;
    zv::rel::Banda* QRBand4;
    zv::rel::Elemento* QRExpr1;
    zv::rel::Elemento* QreReferencia;

private:
    zv::rel::Grupo* m_grupo = nullptr;
};

} // namespace zv::vendas
