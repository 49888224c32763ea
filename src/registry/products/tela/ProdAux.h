#pragma once
#include <QDialog>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;
class TFrmCdProduto;

// "Consulta do Custo do Produto": a read-only summary of the product shown on the product screen:
// its supplier, the cost composition of both price columns as the price page shows it, when the
// purchase and sale prices last changed and to what, the theoretical margin and the prices of the
// product's latest competitor survey. Filled when it is created; nothing is written. Closing it
// restores the product screen's window to its normal state.
class TFrmProdAux : public QDialog {
    Q_OBJECT
public:
    explicit TFrmProdAux(TFrmCdProduto* produto);

    // Makes the seven history, margin and competitor-price fields read-only.
    void TravarEdt();
    void BitBtn3Click();
    void done(int resultado) override;

    QLabel* PnlTitulo;
    // Product and supplier.
    QLineEdit *EdtcdProd, *EdtnmProd, *EdtRef, *EditnmForn, *EdtEndForn, *EdtCidForn, *EdtufFon, *EdtCep;
    QLabel* LbcdForn; // hidden: the supplier's code
    // Cost composition, wholesale ("Ata") and retail ("Var") columns.
    QLineEdit *EdtPrCAta, *EdtDesAta, *EdtFreteAta, *EdtICMSEnAta, *EdtICMSSaiAta, *EdtICMSSaiVAr, *EdtIPIAta, *EdtIPIVar,
        *EdtImpFedAta, *EdtImpFedVar, *EdtPrCustAta, *EdtPrCustVar, *EdtMarkAta, *EdtMarkVar, *EdtPvRealAta,
        *EdtPvRealVar, *EdtPvSugAta, *EdtPvSugVar;
    // Price history, theoretical margin, competitors.
    QLineEdit *EdtUltAltPC, *EdtdtAlt, *EdtUltAltPv, *EdtDtUltAltPV, *EdtMgTeorica, *EdtNmConc1, *EdtpvCon1, *EdtNmConc2,
        *EdtpvCon2;
    QPushButton *BtnAlterar, *BtnSalvar, *BitBtn3;

private:
    void montaTela();
    void copiaDaTelaDeProduto();
    void historicoECorrentes();
    QPointer<TFrmCdProduto> m_produto;
};
