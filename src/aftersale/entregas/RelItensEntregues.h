#pragma once
#include "aftersale/entregas/ItensEntregues.h"
#include "frame/forms/MdRel.h"

#include <QDialog>

class QRadioButton;
class QTableWidget;
class QPushButton;

// "Relatório de Itens Entregues": one group per launch with its customer's address and telephone,
// one line per product and place with the sold, delivered and remaining quantities, and the count
// of the lines listed.
class TfrmRelEntregaPedido : public TFrmMdRel {
    Q_OBJECT
public:
    TfrmRelEntregaPedido(const QSqlDatabase& db, const QList<zv::posvenda::TItemEntregue>& linhas, QWidget* parent = nullptr);
};

// The summary "Extrato dos produtos entregues ou a entregar" of one launch; "Visualizar" filters the
// lines shown.
class TFrm_VerEntrega : public QDialog {
    Q_OBJECT
public:
    TFrm_VerEntrega(const QList<zv::posvenda::TItemEntrega>& linhas, QWidget* parent = nullptr);

    QRadioButton* RbTodos;
    QRadioButton* RbFaltaEntregar;
    QRadioButton* RbEntregues;
    QTableWidget* DBGrid1;
    QPushButton* BtnSair;

    void RadioGroup1Click();

private:
    QList<zv::posvenda::TItemEntrega> m_linhas;
};

namespace zv::posvenda {

// Lists and previews the report; with no line, "Não existe dados neste período para impressão!"
// and nothing is shown. The print page's report (origin Impressao) is shown without blocking
// `pai`, the list's modally. Answers whether it was shown.
bool imprimeItensEntregues(QWidget* pai, const QSqlDatabase& db, const TFiltroItensEntregues& filtro);
// Shows the launch's summary modally; with no product "Não existem produtos no extrato!". Answers
// false when it could not be read (the error told to the user).
bool mostraExtratoEntrega(QWidget* pai, const QSqlDatabase& db, const TChaveDocumento& chave);

} // namespace zv::posvenda
