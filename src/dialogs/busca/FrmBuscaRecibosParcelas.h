#pragma once
#include "frame/forms/TelaMdi.h"

#include <QPointer>
#include <QString>

class QLabel;
class QLineEdit;
class QSqlQueryModel;
class QTabWidget;
class QTableView;

// "Lista de Recibos e Parcelas Relacionadas": for one installment, the receipts that paid it
// (page "Recibos") and, for the chosen receipt, the other installments it paid (page "Lista de
// Parcelas"). A child window of the main window, not modal; it keeps its arguments while it lives
// and frees itself when closed. Several may be open at once.
//
// An installment is "the same" as a receipt item when the documents are equal, or when the
// installment's document is the part of the item's document up to its first "/" followed by "P"
// (an item "123/2" belongs to "123/P") and, for the receipts, the due dates are equal too.
class TformBuscaRecibosParcelas : public TTelaMdi {
    Q_OBJECT
public:
    // The texts as the calling screen shows them: the due date "dd/MM/yyyy" (a time after it is
    // ignored; an unreadable date raises an error), the launch kind letter, the installment's
    // document, the person's code, the paid amount and the launch number.
    TformBuscaRecibosParcelas(QWidget* pai, const QString& dtVencimento, const QString& dsStatus,
                              const QString& dsDocumento, const QString& cdPessoa, const QString& vlParcela,
                              const QString& dsLancamento);

    QLineEdit* EdtLancamento;
    QLineEdit* EdtDocumento;
    QLineEdit* EdtAmortizacao;
    QLineEdit* EdtRecibo;
    QLineEdit* EdtValorRecibo;
    QTabWidget* PageControl1;
    QTableView* DBGrid1;      // receipts
    QLabel* LblParcelas;
    QTableView* DBGrid2;      // installments of the chosen receipt
    QSqlQueryModel* AdoQryConsulta;
    QSqlQueryModel* ADOQryParcelas;

    // Shows the receipt of a row of the receipts list: its number and its total.
    void MostraRecibo(int linha);
    // Lists the other installments the receipt of the current row paid.
    void ListaParcelas();

    QSize sizeHint() const override;

protected:
    void FormCreate() override;

private:
    QString m_dtVencimento;
    QString m_dsStatus;
    QString m_dsDocumento;
    QString m_cdPessoa;
    QString m_vlParcela;
    QString m_dsLancamento;
};

// The last receipts window opened by the search facade (each call opens a new one).
extern QPointer<TformBuscaRecibosParcelas> formBuscaRecibosParcelas;
