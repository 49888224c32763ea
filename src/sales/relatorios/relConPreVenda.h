#pragma once
#include "frame/forms/MdRel.h"

namespace zv::vendas {

// "Relatório de consulta de pré-vendas": the pre-sales the consultation lists, one group per
// pre-sale (or per customer) with its items, the group's total, note and payment, and the count
// and total of the whole list. The consultation sets the title and ADOQryRelDados (columns
// Lançamento, Data, Cliente, cdCliente, cdPessoa, cdProfissional, dsLancamento_1, dsCidade, dsUF,
// valor, Codigo, Descriçao, Quantd, Preço).
class TFrmrelConPreVenda : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TFrmrelConPreVenda(QWidget* parent = nullptr);

    // The consultation orders by customer: the groups run on Cliente and the header leaves out
    // the pre-sale number and date.
    void agrupaPorCliente();
    // MontaSQLSemItens: one line per group with its stored total, no items.
    void semItens();

    zv::rel::Banda* QRBandTitulos;
    zv::rel::Banda* QRGroup;
    zv::rel::Banda* QRBand1;
    zv::rel::Banda* qrGroupFooter;
    zv::rel::Banda* QRBandResumo;
    zv::rel::Elemento* QRLabelValor; // the column title "Valor" (disabled until semItens)
    zv::rel::Elemento* QRExpr1;      // pre-sale number
    zv::rel::Elemento* QreReferencia; // date
    zv::rel::Elemento* QRExpr3;      // customer
    zv::rel::Elemento* QrLTpCliente; // salesman's name
    zv::rel::Elemento* qrlValor;     // the stored total (disabled until semItens)
    zv::rel::Elemento* QrlProfissional;
    zv::rel::Elemento* QRMemo1;      // the pre-sale's note
    zv::rel::Elemento* qrlblRef;
    zv::rel::Elemento* qrlPagamento;
    zv::rel::Elemento* QRLabelListados;
    zv::rel::Elemento* QRExprListados;
    zv::rel::Elemento* QRLabelTotal;

private:
    void QRExpr3Print(const zv::rel::Registro& r);
    void QRGroupBeforePrint(const zv::rel::Registro& r);
    void qrGroupFooterBeforePrint(const zv::rel::Registro& r);

    zv::rel::Grupo* m_grupo = nullptr;
    QList<zv::rel::Elemento*> m_linha2;
    // The title and the header line of the customer, city, sale number and salesman columns: on
    // one line per pre-sale they make room for the stored total.
    QList<std::pair<zv::rel::Elemento*, zv::rel::Elemento*>> m_colunas;
};

} // namespace zv::vendas
