#pragma once
#include "frame/forms/MdRel.h"
#include "products/comum/OpcoesImpressao.h"

// "Inventário" in the accounting layout: the company's identification (name, CNPJ, I.E., address)
// and the inventory date over NCM, quantity, cost and total of each active product; the count, the
// quantity and the value listed. With the page option the numbering starts at page 2.
class TRelInvCont : public TFrmMdRel {
    Q_OBJECT
public:
    // Runs the query. `agregaIpiFrete`: the purchase price with freight and IPI; `custoMedio`: the
    // cost column shows the average cost ("Custo_M"), else the last purchase price ("Ult_Comp").
    TRelInvCont(const zv::cadprodutos::OpcoesImpressao& opcoes, bool agregaIpiFrete, bool custoMedio,
                QWidget* parent = nullptr);

    zv::rel::Elemento* QRLabel4;      // the page number shown with the page option
    zv::rel::Elemento* QRLblCusto;    // the cost column's header
    zv::rel::Elemento* QRDBCusto;     // the cost column

protected:
    void QRMdRelBeforePrint() override;

private:
    zv::rel::Elemento* m_cnpj;
    zv::rel::Elemento* m_inscricao;
    zv::rel::Elemento* m_endereco;
};
