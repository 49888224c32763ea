#pragma once
#include "frame/forms/TelaMdi.h"
#include "frame/store/RegistrosLoja.h"

#include <QList>
#include <memory>

namespace zv::db {
class Consulta;
}

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QComboBox;

// "Relatório de auxílio a compras": the sales of the three months before a base month, their
// average, the stock and an order suggestion; printed or exported to a spreadsheet.
class TFormMediaMensal : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFormMediaMensal(QWidget* parent = nullptr);
    void BtnImprimirClick();
    void BtnExportarClick();
    // Whether this store prints the suggestion columns and offers the percentage (the installation
    // is listed under [COMPRAS] SugestaoPedido of Quillon.ini by its company name).
    static bool sugestaoDaLoja();

    QComboBox* cbxFornecedor;
    QLabel* lblFormaPagamento;
    QComboBox* cbxGrupo;
    QComboBox* cbxSubGrupo;
    QComboBox* cbxProduto;
    QDateEdit* dtBase;
    QCheckBox* ckbAtivos;
    QLabel* lblPercentual;
    QLineEdit* edtPercentual;
    QProgressBar* pbExportacao;
    QLabel* lblStatus;
    QPushButton* BtnImprimir;
    QPushButton* BtnExportar;
    QPushButton* BtnSair;

protected:
    void FormCreate() override;

private:
    void fornecedorSaiu();
    void preencheProdutos();
    double percentual() const;
    // The monthly-average query of the boxes' choices, executed (printing and export alike).
    std::unique_ptr<zv::db::Consulta> consulta();
    QList<TDadosFornecedor> m_fornecedores;
};
