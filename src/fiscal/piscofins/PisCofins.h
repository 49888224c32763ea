#pragma once
#include "fiscal/piscofins/ResumoPisCofins.h"
#include "frame/forms/TelaMdi.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TGrupoOpcoes;

namespace zv::fiscal {

// "Relatorio de PIS e COFINS": the PIS and COFINS totals of outputs and entries with their
// balances, the CFOP totals and the printed reports, over ResumoPisCofins.
class TFrmPisCofins : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmPisCofins(QWidget* parent = nullptr);

    // The filters as the controls stand.
    FiltroPisCofins filtro() const;
    // "Calcular" and every print run: the nine total edits.
    void CalculaTotais();
    void BtnCalcularClick();
    void BtnMdImprimirClick();
    void RadioGroup1Click();

    TGrupoOpcoes* RadioGroup1;
    QDateEdit* DtInicial;
    QDateEdit* DtFinal;
    QLineEdit* EdtCFOP;
    QLineEdit* EdtSerie;
    QComboBox* CbxEstado;
    QGroupBox* FiltroSaidas;
    QGroupBox* FiltroEntradas;
    QCheckBox* CkBNfe;
    QCheckBox* CkBNFCe;
    QCheckBox* CkBNFDevFornecedor;
    QCheckBox* CkBNFENTRADA;
    QCheckBox* CkBNFCOMPRA;
    QCheckBox* CkBNFDEVCLIENTE;
    QCheckBox* CheckBox3;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QCheckBox* CBCancelados;
    QTableWidget* StringGrid1;
    QLabel* Label3;
    QLineEdit* EdtTotPisSaida;
    QLineEdit* EdtTotPisEnt;
    QLineEdit* EdtSaldoPis;
    QLineEdit* EdtTotCofinsSaidas;
    QLineEdit* EdtTotCofinsEnt;
    QLineEdit* EdtSaldoCofins;
    QLineEdit* EdtTotalSaidas;
    QLineEdit* EdtTotalEntradas;
    QLineEdit* EdtTotalSaldo;
    QPushButton* BtnCalcular;
    QPushButton* BtnMdImprimir;
    QPushButton* BtnMdSair;

    // The totals last shown.
    const TotaisPisCofins& totais() const { return m_totais; }

protected:
    void FormCreate() override;

private:
    void mostraCfop(const TotaisCfop& t);
    TotaisPisCofins m_totais;
};

} // namespace zv::fiscal
