#pragma once
#include "frame/forms/TelaMdi.h"
#include "platform/core/Currency.h"
#include "reports/finance/cobranca/DevedoresCarta.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;

// "Carta de Cobrança": a debtor's unpaid sale installments due in a window, their total, and the
// one-page letter whose "@valor" is that total in figures and words; the second page edits the
// store's letter text.
class TfrmCarta : public TTelaMdi {
    Q_OBJECT
public:
    explicit TfrmCarta(QWidget* parent = nullptr);

    void CbxDevedorChange();
    void AtualizaParcelas();
    void BtnMdImprimirClick();
    void BitBtn1Click();
    void BitBtn3Click();
    void btnSalvarClick();
    // The debtor picked in the list (null when the box's text selects no entry).
    const zv::relfinanceiro::DevedorCarta* devedor() const;
    zv::Currency total() const { return m_total; }

    QTabWidget* PageControl1;
    QWidget* tbImpressao;
    QWidget* tbMensagem;
    QComboBox* CbxDevedor;
    QLineEdit* cbCodigo;
    QDateEdit* dtInicial;
    QDateEdit* dtFinal;
    QLabel* Lblend;
    QLabel* LblBairro;
    QLabel* lblCid;
    QLabel* lblUF;
    QLabel* LblCEP;
    QLabel* LblComp;
    QLabel* LblRazao;
    QLabel* LblCPF;
    QLabel* LblRG;
    QLabel* lbListados;
    QLabel* LblTotal;
    QTableView* DbgConsulta;
    QStandardItemModel* modeloParcelas;
    QPushButton* BtnMdImprimir;
    QPushButton* BtnMdSair;
    QLabel* Label1;
    QPlainTextEdit* RichEdit1;
    QPushButton* BitBtn1;
    QPushButton* btnSalvar;
    QPushButton* BitBtn3;
    QPushButton* BitBtn2;

protected:
    void FormCreate() override;

private:
    void CarregaDevedores();
    void HabilitaBotoes(QPushButton* pressionado);

    QList<zv::relfinanceiro::DevedorCarta> m_devedores;
    zv::Currency m_total;
    QString m_textoGuardado;
    // The letter text as loaded: a save writes the one typed over it.
    zv::relfinanceiro::CopiaCarta m_carta;
};
