#pragma once
#include "frame/forms/TelaMdi.h"
#include "reports/finance/recibos/RelatorioRecibos.h"

#include <functional>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

// "Relatório de Recibos ": the receipts to customers or the payments to suppliers, carriers,
// creditors and employees of a period, filtered by person, till operator, launch and means of
// payment, printed with their documents and cash rows.
class TFrmImpRelatRecibos : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmImpRelatRecibos(QWidget* parent = nullptr);

    void RGSelecaoClick(int opcao);
    void BtnMdImprimirClick();

    QButtonGroup* RGSelecao;
    QComboBox* cbxFormaRecebimento;
    QLineEdit* EdtLancamento;
    QLabel* LblPessoa;
    QComboBox* CbxNome;
    QComboBox* CbxCod;
    QComboBox* CBnmVendedor;
    QComboBox* CBcdVendedor;
    QDateEdit* dtInicial;
    QDateEdit* dtFinal;
    QPushButton* BtnMdImprimir;
    QPushButton* BtnMdSair;
    // The report's query (tests put a failing one in its place).
    std::function<zv::relfinanceiro::RelatorioRecibos(const QSqlDatabase&, const zv::relfinanceiro::FiltroRecibos&)> consulta =
        zv::relfinanceiro::relatorioRecibos;

protected:
    void FormCreate() override;

private:
    void imprime();
};
