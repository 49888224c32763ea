#pragma once
#include "frame/forms/MdRel.h"
#include "platform/core/Currency.h"

#include <QHash>
#include <QString>

// "Relatório do Movimento": launches (Lancto) with their items (IteLcto), one group per launch with
// a header line and a footer of totals, one line per item, and a summary of totals, counts and
// averages. It has no query of its own. A caller:
//  1. creates it (its owner's object name "FrmEntrada" makes the batch line read the receipt's batch
//     rows item by item);
//  2. sets TipoMovRelatorio (frame/session/TipoMovRelatorio.h): "0" analytic entries, "1" analytic
//     outgoing (then fills `opcoesSaida` with that screen's three options), empty for any other caller;
//  3. prepares ADOQryRelDados with its SQL, returning every column of `colunasDados()`, binds and
//     executes it;
//  4. may group by launch alone (`agrupaPorLancamento`), sets the captions (QRLblTitulo,
//     QRLblPeriodo, QrlFiltros, QRLabel2, QRLabel13, QRLabel4, QRLabel10, QRLabel12) and turns the
//     optional items on or off (their `visivel`; QRBand1->visivel false leaves the items out);
//  5. previews (Preview()) and frees the form.
class TFrmRelEntSai : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TFrmRelEntSai(QWidget* parent = nullptr);

    // The columns every query must return (a missing one stops the layout with an error).
    static const QStringList& colunasDados();

    // What the analytic outgoing screen hands over while TipoMovRelatorio is "1".
    struct OpcoesSaida {
        bool vendedorObs = false;       // CheckBox1 "Imprimir vendedor / OBS"
        bool dadosHospitalares = false; // chkExibirDadosHospitalares "Dados hospitalares"
        bool observacao = false;        // cbxObservacao "Imprimir Observação"
    };
    OpcoesSaida opcoesSaida;

    // Groups the launches by dsLancamento alone (the receivables screens); the default key is
    // launch, person (cdCliente) and status.
    void agrupaPorLancamento();

    // The item total before discount: quantity × gross unit price, two decimals, halves to even.
    static zv::Currency totalSemDesconto(double nrQtd, const QVariant& vlUnitarioBruto);
    // The launch's discount percentage from its net and gross item totals; never below zero and
    // 0 when the gross total is 0.
    static double percentualDesconto(zv::Currency liquido, zv::Currency bruto);

    // Counters of the print pass (zeroed when the form is made and at the start of every pass).
    int Conta_Lancamentos = 0;
    double Conta_Itens = 0;
    zv::Currency Conta_Real;

    // Page header.
    zv::rel::Elemento *QRLbData, *QRLabel2, *QRLabel13, *QRLabel16, *QRLabel17, *QRLabel4, *QRLblPeriodo, *QrlFiltros,
        *QRLabel14, *QRLabel15, *QRLabel18, *QRLabel19, *QRLabel20, *QRLabel28, *QRLabel27, *QRLblSelecao, *QRLblSelec;
    // Launch group header.
    zv::rel::Grupo* QRGroup1;
    zv::rel::Elemento *QRExpr1, *QRExpr9, *QRExpr2, *QRExpr11, *QRExpr19, *QRExpr24, *QRExpr20, *QRExpr21, *QRExpr22,
        *QrlVendedor, *QRLabel22, *QrlPaciente, *QRLabel23, *QrlMedico, *QRLabel24, *QrlConvenio, *QRLabel25, *QRExpr23;
    // Note group header.
    zv::rel::Grupo* QRGroup2;
    zv::rel::Elemento* QRDBObs;
    // Item detail.
    zv::rel::Banda* QRBand1;
    zv::rel::Elemento *QRExpr18, *QRExpr4, *QRExpr5, *QRExpr17, *QRExpr16, *QRExpr6, *QRExpr7, *QRExpr12, *QRExpr8,
        *QRExpr25, *QRExpr27, *QRExpr26, *QRLabel29, *QRLabel26;
    // Launch group footer.
    zv::rel::Banda* QRBand3;
    zv::rel::Elemento *QRLblTotParc, *QRExpTotParc, *QRExpr13, *QRExpr15, *QRExpr3;
    // Summary.
    zv::rel::Banda* QRBand2;
    zv::rel::Elemento *QRLabel9, *QRExprQtd, *QRExprSemDesc, *QRExprLiquido, *QRLabel21, *QRLabel12b, *QrlMediaReal,
        *QRLabel10b, *QRLabel11, *QRLabel31, *QREAjust, *QRShape2, *QREAjustado;

protected:
    void QRMdRelBeforePrint() override;

private:
    bool lotesPorItem() const;
    bool saidaCom(bool opcao) const;
    QString linhaVendedor(const zv::rel::Registro& r);
    QString linhaLote(const zv::rel::Registro& r);
    QString nomePessoa(const QVariant& cdPessoa);
    // The net and gross totals of the launch whose first row this is, from all its rows; adds them
    // to the report's sums and its quantities and values to the averages' counters.
    void somaDoLancamento(const zv::rel::Registro& primeira);

    // Running figures of the current launch and of the report.
    zv::Currency m_grupoLiquido, m_grupoBruto, m_totalNf;
    zv::Currency m_totalLiquido, m_totalBruto; // every row of the report
    double m_somaQtd = 0;
    double m_ajuste = 0;
    // One look-up per key and print pass, on the main connection.
    QHash<QString, QString> m_nomes, m_lotes, m_obs;
};
