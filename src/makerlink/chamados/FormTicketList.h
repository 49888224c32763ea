#pragma once
#include <QDialog>
#include <QString>

class QPushButton;
class QTreeWidget;
class TFormNewTicket;

namespace zv::chamados {
struct TTicket;
}

// "Tickets": the store's help-desk tickets with the maker ("Fale Conosco" on the main form). It
// logs in to the ticket service with the store's service account and CNPJ while it is made, then
// loads the tickets in the background; "Abrir uma nova solicitação" opens the new-ticket dialog.
class TFormTicketList : public QDialog {
    Q_OBJECT
public:
    // CreateNew: the CNPJ is known before the login.
    TFormTicketList(QWidget* aOwner, const QString& aCnpj);
    ~TFormTicketList() override;

    // Empties the list and loads it again on a pool thread, each row added on this thread in the
    // order received; a failure there is not shown.
    void FetchTickets();
    // The same, waiting here for the answer; a failure reaches the caller.
    void FetchTicketsAqui();
    void BtnNewTicketClick();
    // The new-ticket dialog, owned by this window, that reads this list again after a ticket is taken.
    TFormNewTicket* criaNovoTicket();
    // Background refreshes still running, in every window.
    static int carregamentos();

    QPushButton* BtnNewTicket;
    QTreeWidget* ListViewTicket;

private:
    void limpa();
    void adiciona(const zv::chamados::TTicket& t);
    QString FCnpj;
};
