#pragma once
#include "frame/forms/MdRel.h"
#include "platform/core/Currency.h"

#include <initializer_list>

// The detailed commission list: one line per sale, instalment, order or return with its value,
// percentage and commission; the totals "Faturamento:" and "Comissão:" and, for a list of every
// salesperson, the supervisor's (3 %) and assistant's (half of it) shares. The screen sets the
// title, the data line QrlDados and the query (columns Código, Nome, dtdata, dsDocumento,
// dtVencimento, dtPagamento, vlValor, Comissao, dsObservacao; codVendedor and Vendedor for the
// grouping; optionally percentualComissao) and previews it.
class TFrmRelComissao : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TFrmRelComissao(QWidget* parent = nullptr);

    // The title whose summary captions read as a returns list.
    static QString tituloDevolucao() { return QStringLiteral("Relatório de Comissões (DEVOLUÇÃO) "); }

    // The list covers every salesperson: the supervisor's and assistant's shares print. Set by the
    // screen from its own choice, never read from the data line (a salesperson may be named so).
    bool TodosVendedores = false;

    // Hides the named elements (headings or values); an unknown name is ignored.
    void ocultaElementos(std::initializer_list<const char*> nomes);
    // The percentage column shows a column of the query (percentualComissao) instead of
    // Comissao / vlValor × 100.
    void percentualDaColuna(const QString& coluna);
    // Switches on the group band on codVendedor (the name upper-cased on grey) and its footer
    // with the group's "Faturamento:" and "Comissão:".
    void agrupaPorVendedor();

    // The shares as the summary prints them: 3 % of the listed total rounded to two decimals, and
    // half of that rounded share.
    static zv::Currency parteSupervisor(zv::Currency totalListado);
    static zv::Currency parteAuxiliar(zv::Currency parteSupervisor);

    zv::rel::Elemento* QrlDados;
    zv::rel::Elemento* QRLabel7;  // "Vencimento"
    zv::rel::Elemento* QRExpr3;   // due date
    zv::rel::Elemento* QRLabel8;  // "Receb."
    zv::rel::Elemento* QRExpr4;   // receipt date
    zv::rel::Elemento* QRExpr9;   // observation
    zv::rel::Elemento* QRExpr10;  // heading "OBS"
    zv::rel::Elemento* QRExpr11;  // percentage
    zv::rel::Elemento* QRExpr5;   // commission
    zv::rel::Elemento* QrlFaturamento;
    zv::rel::Elemento* QrlComissao;
    zv::rel::Elemento* QRLblSupervisor;
    zv::rel::Elemento* QrlSupervisor;
    zv::rel::Elemento* QRLblAuxiliar;
    zv::rel::Elemento* QrlAuxiliar;
    zv::rel::Banda* QRBand2;        // summary
    zv::rel::Banda* QRGroup1 = nullptr;      // group header on codVendedor (after agrupaPorVendedor)
    zv::rel::Banda* QRFooterBand = nullptr;  // its footer

protected:
    void QRMdRelBeforePrint() override;

private:
    zv::Currency m_vlComissao; // running total of the listed values (vVlComissao)
};
