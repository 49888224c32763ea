#pragma once
#include "frame/forms/MdRel.h"

#include <QDate>

namespace zv::receber { struct SqlRelatorio; }

// "Relatório de Contas a Receber" (Letter, landscape): the instalments grouped by date, debtor,
// cost centre or salesman, one line per instalment (an observation or slip-number line below),
// partial totals per group and the report's totals (overdue, to fall due, values, amounts received
// with their shares). It serves three callers, told apart by `vTipo`: "0" the receivables screen's
// print page, "1" the payables screen, "2" the customer-credit consultation (whose page header
// shows the customer's cheques to clear and returned in place of the period).
//
// A caller fills it with abreConsulta() (or QRMdRel.defineDados), sets the captions it needs,
// chooses the grouping with agrupa() and previews it. The customer-credit screen only calls
// imprimeCreditoCliente().
class TFrmRelReceber : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TFrmRelReceber(QWidget* parent = nullptr);

    // The customer-credit print (kind "2"): the customer's open instalments, the store credits
    // ("Relatório de Créditos") or, with `limiteCredito`, the other documents ("Relatório de Contas a
    // Receber"), grouped by name. Without rows it shows "Não existem dados para o relatório!" and
    // answers false; otherwise previews and answers true.
    static bool imprimeCreditoCliente(int cdCliente, bool limiteCredito);
    // The same, filled and set but not previewed; false when there is no row.
    bool preparaCreditoCliente(int cdCliente, bool limiteCredito);

    // Runs the query and keeps its rows with the computed columns (see leRelReceber); the number of
    // rows read.
    int abreConsulta(const zv::receber::SqlRelatorio& consulta);
    // The grouping of the print page: 0 date (of `data`: 0 due, 1 issue, 2 payment), 1 debtor,
    // 2 cost centre, 3 salesman. Sets the group, its captions and the two date columns; with date
    // kind "Emissão" under grouping 0 the second group by due date prints its totals.
    void agrupa(int agrupamento, int data);
    // The observation line: off, the observation ("OBS: " + text) or the slip number.
    void imprimeObservacao(bool imprime, bool numeroBoleto);
    // The period caption (dd/mm/yyyy).
    void definePeriodo(const QDate& inicial, const QDate& final);

    QString vTipo = QStringLiteral("0");
    bool visualiza_Razao = false; // the company name of legal persons instead of the name
    int cdClienteConsulta = 0;    // kind "2": the consulted customer
    QDate dataBase;               // overdue against this date (the run date unless set)

    zv::rel::Banda* QRBandCabecalho;
    zv::rel::Banda* QRBand2; // detail
    zv::rel::Banda* QRGroup1Cabecalho;
    zv::rel::Banda* QRGroup1Rodape;
    zv::rel::Banda* QRGroup2Rodape;
    zv::rel::Banda* QRBandResumo;
    zv::rel::Elemento* QrLblSubT;
    zv::rel::Elemento* QRLblPeriodo;
    zv::rel::Elemento* QrLblDtInicial;
    zv::rel::Elemento* QRLblA;
    zv::rel::Elemento* QrLblDtFinal;
    zv::rel::Elemento* QRLabel13;
    zv::rel::Elemento* QRLabel14;
    zv::rel::Elemento* QRLabel1;  // "Cód" heading (the date heading under grouping by date)
    zv::rel::Elemento* QRLblDevedor;
    zv::rel::Elemento* QRLabel9;  // first date heading
    zv::rel::Elemento* QRLabel10; // second date heading
    zv::rel::Elemento* QRLblObservacao;
    zv::rel::Elemento* QrCodigo;  // group: code or date
    zv::rel::Elemento* QRExpr1;   // group: name or description
    zv::rel::Elemento* QRLblNome; // detail: name (or company name)
    zv::rel::Elemento* QRExpr7;   // detail: first date
    zv::rel::Elemento* QRExpr8;   // detail: second date
    zv::rel::Elemento* QRLblDiferenca;
    zv::rel::Elemento* QRDBObs;

protected:
    void QRMdRelBeforePrint() override;

private:
    int m_agrupamento = -1;
    bool m_obsLigada = true;
};
