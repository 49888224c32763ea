#pragma once
#include "cash/resumos/ResumoCaixa.h"
#include "frame/forms/MdRel.h"
#include "frame/forms/TelaMdi.h"

#include <QStringList>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

// "Resumo do Fechamento do Caixa": prints the conference of the daily till closings of a period,
// of one operator or of all.
class TFrmResumoCaixa : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmResumoCaixa(QWidget* parent = nullptr);

    // The operators with summaries in the period (active employees, by name), then "<<(Todos)>>".
    void PreencheCombo();
    void CbxNomeChange();
    void BtnMdImprimirClick();

    QDateEdit* DtInicial;
    QDateEdit* DtFinal;
    QComboBox* CbxNome;
    QLineEdit* CbxCod;
    QPushButton* BtnMdImprimir;
    QPushButton* BtnMdSair;

    QStringList Lista_Codigos;
    QString Codigos_Selecionados = QStringLiteral("0");

protected:
    void FormCreate() override;

private:
    QList<std::pair<QString, int>> m_operadores; // name, code
};

// "Relatório de Conferência do Fechamento do Caixa": for each day and operator what the system
// recorded, what the operator handed in and the differences, with the period's sums.
class TFrmRelFechaCaixa : public TFrmMdRel {
    Q_OBJECT
public:
    // `operador`: the name chosen; with one chosen the per-row operator name is not printed.
    TFrmRelFechaCaixa(const QDate& inicio, const QDate& fim, const QString& operador, bool umOperador,
                      const QList<zv::caixa::TDAOResumoCaixa::Linha>& linhas, QWidget* parent = nullptr);

    zv::rel::Elemento* QRLbPeriodo;
};
