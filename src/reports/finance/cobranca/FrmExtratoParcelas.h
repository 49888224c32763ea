#pragma once
#include "frame/forms/TelaMdi.h"
#include "platform/core/Currency.h"
#include "reports/finance/cobranca/ExtratoParcelas.h"

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// "Extrato Financeiro de Duplicatas": a customer's open installments due in a window, each with a
// check box; the chosen ones, their total and the signer go into the statement letter.
class TFrmExtrato : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmExtrato(QWidget* parent = nullptr);

    void CbxNomeChange();
    void CbxNomeEdit();
    void CarregaParcelas();
    void CheckListBox1ClickCheck(QListWidgetItem* item);
    void BtnMdImprimirClick();
    zv::Currency total() const { return m_total; }

    QLabel* LblEmpresa;
    QLabel* LblCgc;
    QLabel* LblEndereco;
    QLabel* LblCidade;
    QLabel* LbData;
    QLabel* LblRecebi;
    QComboBox* CbxNome;
    QLineEdit* EdtcdCliente;
    QLabel* LblDiscriminada;
    QLabel* LblClareza;
    QDateEdit* dtInicial;
    QDateEdit* dtFinal;
    QButtonGroup* RGOrdena;
    QListWidget* CheckListBox1;
    QLineEdit* EdtTotal;
    QComboBox* CbxAssinante;
    QLabel* LblDoc;
    QPushButton* BtnMdImprimir;
    QPushButton* BtnMdSair;

protected:
    void FormCreate() override;

private:
    void CarregaAssinantes();
    void recarrega();
    void somaMarcadas();

    QList<zv::relfinanceiro::LinhaExtrato> m_linhas; // the lines after the first, in list order
    zv::Currency m_total;
    bool m_marcando = false;
};
