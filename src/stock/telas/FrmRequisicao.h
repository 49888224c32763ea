#pragma once
#include "frame/forms/TelaMdi.h"
#include "stock/requisicao/Requisicoes.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableWidget;

// "Requisição de materiais": the requisitions issued in a period, optionally of one salesman; F2
// ("Exclui item requisitado") deletes the current row's item.
class TFormRequisicao : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFormRequisicao(QWidget* parent = nullptr);

    void CbxVendedorChange();
    void PreencheGrade();
    void Help1Click();

    QDateEdit* DtEntrega;
    QDateEdit* Dt_Final;
    QComboBox* CbxVendedor;
    QTableWidget* DbgDados;
    QLabel* LblListados;
    QPushButton* BtnMdSair;

    QList<zv::estoque::LinhaRequisicao> linhas;

protected:
    void FormCreate() override;

private:
    std::optional<int> m_vendedor;
};
