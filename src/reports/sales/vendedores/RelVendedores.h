#pragma once
#include "frame/forms/MdRel.h"
#include "reports/sales/vendedores/VendasVendedor.h"

// "Vendas detalhadas por cliente": the launches of one salesman ("Por cliente") with the sales,
// returns and their difference in the summary, each launch with the invoice made from it; or his
// customers by value bought ("Por melhores clientes": launch, date and status columns and the
// three summary lines disabled, "Total ------>" enabled).
class TFrmRelClienteVendedor : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TFrmRelClienteVendedor(QWidget* parent = nullptr);

    // Reads the rows of `consulta` (executed here); `porCliente` false is the best-customers layout.
    void defineDados(const ConsultaPreparada& consulta, bool porCliente);
    bool vazio() const { return QRMdRel.dados().vazio(); }

    double vVendas = 0;
    double vDevol = 0;
    double vTotal = 0;
    zv::rel::Elemento* QrlNota;
    zv::rel::Elemento* Qrlvenda;
    zv::rel::Elemento* Qrldevol;
    zv::rel::Elemento* qrlfim;
    zv::rel::Elemento* QRExprTotal;

protected:
    void QRMdRelBeforePrint() override;

private:
    bool m_porCliente = true;
    QList<zv::rel::Elemento*> m_soCliente;
};

// "Por valor de venda": one line per salesman or cashier (hidden lines left out of the print but
// counted in "Listados -->"), with the totals.
class TFrmRelRes_Vl_Venda : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TFrmRelRes_Vl_Venda(QWidget* parent = nullptr);
    void defineResumo(const zv::relvendas::ResumoVendedores& resumo);
};

// "Resumo de saídas por vendedor" (per product group, `TFrmRelSai_Vendedor_Grupo`) and "Resumo de
// vendas por vendedor" (per manufacturer, `TFrmRelSai_Vendedor`): one line per group or
// manufacturer with sales, returns, difference, rate and commission, then the salesman's totals.
class TFrmRelSai_Vendedor_Grupo : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TFrmRelSai_Vendedor_Grupo(QWidget* parent = nullptr, bool porFabricante = false);
    // `exibeObs`: the group form's notes about the theoretical commission print.
    void defineResumo(const zv::relvendas::ResumoComissoes& resumo, const QString& vendedor, bool exibeObs);

    zv::rel::Elemento* QRLabel10 = nullptr;
    zv::rel::Elemento* QRLabel5 = nullptr;
    zv::rel::Elemento* QRLabel7 = nullptr;
    zv::rel::Elemento* QrlObs = nullptr;
    zv::rel::Elemento* QrlObs1 = nullptr;

protected:
    bool m_porFabricante;
};

class TFrmRelSai_Vendedor : public TFrmRelSai_Vendedor_Grupo {
    Q_OBJECT
public:
    explicit TFrmRelSai_Vendedor(QWidget* parent = nullptr) : TFrmRelSai_Vendedor_Grupo(parent, true) {}
};
