#pragma once
#include "products/calculadoras/CalculosEntrada.h"

#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;

// "Calcula Margem de Lucro": the sale price of the goods receipt's line for a margin, or the
// margin for a sale price, with the line's cost rules. Opened modally by a "*" in the receipt's
// margin on a purchase invoice. Confirming writes the margin and the sale price into the line;
// cancelling (or Esc) writes nothing. Either way the line's margin gets the focus.
class TFrmCalculaMargem : public QDialog {
    Q_OBJECT
public:
    TFrmCalculaMargem(zv::cadprodutos::EntradaCalculo& entrada, zv::cadprodutos::ConfiguracaoCalculo config,
                      QWidget* parent = nullptr);
    ~TFrmCalculaMargem() override;

    QLineEdit* EdtMargem;
    QLineEdit* EdtPreco;
    QPushButton* BitBtn1;  // confirm
    QPushButton* BitBtn2;  // cancel

    // The working values (the dialog shows only the two inputs).
    const zv::cadprodutos::CalculoMargem& calculo() const { return *m_calculo; }

    void EdtPrecoExit();
    void EdtMargemExit();
    void BitBtn1Click();
    void reject() override;

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void leCampos();
    void mostra();

    zv::cadprodutos::EntradaCalculo& m_entrada;
    std::unique_ptr<zv::cadprodutos::CalculoMargem> m_calculo;
};
