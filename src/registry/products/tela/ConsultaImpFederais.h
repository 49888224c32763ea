#pragma once
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;

// "Detalhamento dos Impostos Federais": PIS and COFINS of one product as credits on the purchase
// price and debits on the retail and wholesale prices, with the rest of the federal share as
// IR + CSLL. Built and filled by the constructor; a database failure throws (the caller shows
// nothing).
class TFormConsultaImpFederais : public QDialog {
    Q_OBJECT
public:
    TFormConsultaImpFederais(QWidget* owner, double impFederais, double precoVendaA, double precoVendaV,
                             double precoCompra, const QString& cdNCM);

    // Credit block: rates, values on the purchase price, totals.
    QLineEdit* edtAliqPisC;
    QLineEdit* edtAliqCofinsC;
    QLineEdit* edtPisCredito;
    QLineEdit* edtCofinsCredito;
    QLineEdit* edtTotalAliqCredito;
    QLineEdit* edtTotalCredito;
    // Debit block: rates, values on the retail (V) and wholesale (A) prices, totals.
    QLineEdit* edtAliqPisD;
    QLineEdit* edtAliqCofinsD;
    QLineEdit* edtAliqIRCSSL;
    QLineEdit* edtTotalFederal;
    QLineEdit* EdtPisDebitoV;
    QLineEdit* EdtPisDebitoA;
    QLineEdit* EdtCofinsDebitoV;
    QLineEdit* EdtCofinsDebitoA;
    QLineEdit* edtIRCSSLV;
    QLineEdit* edtIRCSSLA;
    QLineEdit* edtTotalFederalV;
    QLineEdit* edtTotalFederalA;
    QLabel* LblImpFederais;
};
