#pragma once
#include <QDialog>

class QDateEdit;
class QLabel;
class QPushButton;
class QTableWidget;

// "Consulta cotação de preço no concorrente": the surveys registered in a period; a double click
// (or "Sai&r" with rows listed) hands the chosen number back.
class TFormConsultaCotacaoConcorrente : public QDialog {
    Q_OBJECT
public:
    explicit TFormConsultaCotacaoConcorrente(QWidget* parent = nullptr);

    QDateEdit* DtInicial;
    QDateEdit* DtFinal;
    QTableWidget* DBGrid1;
    QLabel* LblListados;
    QPushButton* BtnSair;

    void Lista();
    // The chosen survey number (0 when none).
    int escolhido() const { return m_escolhido; }
    void escolhe(int linha);

private:
    int m_escolhido = 0;
};
