#pragma once
#include <QDialog>
#include <QString>

// "Detalhamento dos Impostos Federais": PIS and COFINS of one product as credits on the purchase
// price and debits on the retail and wholesale prices, with the rest of the federal share as
// IR + CSLL. Built and filled by the constructor; a database failure throws (the caller shows
// nothing).
class TFormConsultaImpFederais : public QDialog {
    Q_OBJECT
public:
    TFormConsultaImpFederais(QWidget* owner, double impFederais, double precoVendaA, double precoVendaV,
                             double precoCompra, const QString& cdNCM);
};
