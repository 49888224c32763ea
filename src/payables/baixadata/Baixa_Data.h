#pragma once
#include "payables/baixadata/ListaBaixaData.h"

#include <QDialog>
#include <QPointer>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QPushButton;

namespace zv::pagar {

// "Baixa nas contas a pagar/receber de uma determinada data": the open instalments due in a
// range of days, each a tickable row; "Con&firmar" settles every ticked one in full in one
// transaction. The caller sets `vTipo` and the caption, calls AtualizaCampos and shows it modally.
class TFrmPagar_Data : public QDialog {
    Q_OBJECT
public:
    // `chamador`: the opening screen; in mode "C" its debtor code edit `EdtCdCredDeb` picks the card.
    explicit TFrmPagar_Data(QWidget* chamador = nullptr);
    ~TFrmPagar_Data() override;

    QString vTipo = QStringLiteral("P");

    QLabel *Label1, *Label16, *Label17, *LblSomaCheque, *LblBaixa, *LblDatas, *LblA, *LblDtBaixa;
    QPushButton *BtnMarcarTodas, *Button1, *BtnConfirmar, *BtnCancelar;
    QTableWidget* CheckListBox1;
    QLineEdit *EdtSomaCheque, *EdtBaixa;
    QDateEdit *dtInicial, *DtBaixas, *dtBaixa;
    QGroupBox* RadioGroup1;
    QButtonGroup* GrupoPagoCom;
    QComboBox *CbnmBanco, *CbConta;

    // Fills the list and both sums for the current dates and mode.
    void AtualizaCampos();
    void CarregaBancos();

    void DtBaixasChange();
    void CheckListBox1Click();
    void BtnMarcarTodasClick();
    void Button1Click();
    void CbnmBancoChange();
    void BtnConfirmarClick();

    // "Pago com": the chosen index, -1 when none.
    int formaPagamento() const;
    void escolheForma(int indice);
    // Ticks or unticks one row as the user would.
    void marcaLinha(int linha, bool marcada);
    bool linhaMarcada(int linha) const;
    const QList<LinhaBaixaData>& linhas() const { return m_linhas; }

private:
    void montaTela();
    void liga();
    void mostraSelecionado();
    zv::Currency somaMarcadas() const;
    QString codigoCartao() const;

    QPointer<QWidget> m_chamador;
    QList<LinhaBaixaData> m_linhas;
    bool m_listando = false;
};

} // namespace zv::pagar
