#pragma once
#include "frame/forms/TelaMdi.h"
#include "reports/sales/analitico/SaidasAnaliticas.h"

#include <functional>
#include <optional>
#include <utility>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

// "Relatório de documentos de saída": the outgoing launches of a period one by one with their
// items, narrowed by an output type, the filter grid (any number of customers, products, groups …
// joined by OR within a kind and by AND between kinds), typed values and options; printed on the
// movement report form, or drawn as the sales-per-hour chart.
class TFrmRelSaidaAnalitica : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmRelSaidaAnalitica(QWidget* parent = nullptr);

    void cbbTipoChange();
    void btnAdicionarClick();
    // A click on a filter row's cell (grid numbering: data rows from 1).
    void sgFiltrosClick(int linha, int coluna);
    void Label3Click();
    void chkbxGraficoVendasClick();
    void chkhoraClick();
    void btn2Click();

    // The filter as the controls hold it (questions not yet answered).
    zv::relvendas::FiltroSaidasAnaliticas filtro() const;

    // The search of a kind of filter row (its index in cbbFiltro's full list): the code and the
    // description chosen, none when cancelled. Tests replace it.
    std::function<std::optional<std::pair<QString, QString>>(int tipo)> buscaFiltro;

    QComboBox* cbbFiltro;
    QPushButton* btnAdicionar;
    QTableWidget* sgFiltros;
    QLabel* Label3;
    QComboBox* cbbTipo;
    QLineEdit* edtEdtLancamento;
    QLineEdit* edtEdtSerie;
    QLineEdit* edtEdtCFOP;
    QComboBox* cbbTributacao;
    QLabel* LblLote;
    QLineEdit* edtLote;
    QComboBox* CbxTipoPessoa;
    QCheckBox* chk2;
    QCheckBox* chkCkbCFOPs;
    QCheckBox* chkhora;
    QCheckBox* chkCkbServicos;
    QCheckBox* CheckBox1;
    QCheckBox* CbxSomentePreVenda;
    QCheckBox* chkCkbCancelados;
    QCheckBox* CbxSomenteCancelados;
    QCheckBox* CbxSomenteOs;
    QCheckBox* CkBxNFeSemFinanceiro;
    QCheckBox* cbxObservacao;
    QCheckBox* ChkSomenteServicos;
    QCheckBox* CkBxSomenteNFeSemFinac;
    QCheckBox* chkbxGraficoVendas;
    QCheckBox* chkExibirDadosHospitalares;
    QDateEdit* DTinicial;
    QDateEdit* DTfinal;
    QLineEdit* MskEdtHora1;
    QLineEdit* MskEdtHora2;
    QPushButton* btn2;
    QPushButton* btn1;

protected:
    void FormCreate() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void ligaRegras();
    bool m_existeOrcamentoObjeto = false;
};
