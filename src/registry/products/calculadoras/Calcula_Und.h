#pragma once
#include "products/calculadoras/CalculosEntrada.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

// "Calculo do preço da unidade": the goods receipt's purchase price of a package turned into a unit
// price, and the number of packages into the line's quantity in units. Opened modally by a "*" in
// the receipt's purchase price; confirming or cancelling writes the line and focuses its quantity.
class TFrmCalcula_Und : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCalcula_Und(zv::cadprodutos::EntradaCalculo& entrada, QWidget* parent = nullptr);

    QLineEdit* EdtQtd;        // number of packages
    QLineEdit* EdtEmbalagem;  // units per package
    QLineEdit* EdtPrecoEmb;   // price of one package
    QLineEdit* Edit1;         // unit price
    QPushButton* BitBtn1;     // confirm
    QPushButton* BitBtn2;     // cancel

    void BitBtn1Click();
    void BitBtn2Click();

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The edits' texts into the computation and back.
    void leCampos();
    void mostra();

    zv::cadprodutos::EntradaCalculo& m_entrada;
    zv::cadprodutos::CalculoUnidade m_calculo;
};
