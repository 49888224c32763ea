#pragma once
#include "frame/forms/TelaMdi.h"

class ListaMarcavel;
class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

// "Relatório de Estorno de Crédito de ICMS": the ICMS credit to reverse on goods sold under a
// reduced-base, exempt or non-taxed situation, by product and document, then totalled by product.
class TFormEstornoCreditoICMS : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFormEstornoCreditoICMS(QWidget* parent = nullptr);

    void CbxMarcarTodosClick();
    void btnImprimirClick();
    // The codes of the marked groups, in list order.
    QList<int> gruposMarcados() const;

    QDateEdit* dtInicial;
    QDateEdit* dtFinal;
    QLineEdit* edtAliquota;
    ListaMarcavel* CbxGrupo;
    QCheckBox* CbxMarcarTodos;
    QPushButton* btnImprimir;
    QPushButton* BtnSair;

protected:
    void FormCreate() override;
};
