/*
 * Shows the store's tickets in a three-column list and lets a new one be opened from it. The
 * constructor logs in and keeps the token in TokenAcesso() before loading, since the ticket calls
 * go out under it. Loading has two routes that both empty the list first: FetchTickets() asks on a
 * pool thread and queues each row back to the window's thread, while FetchTicketsAqui() blocks and
 * lets failures through to the new-ticket dialog that calls it back.
 */
#include "makerlink/chamados/FormTicketList.h"

#include "frame/data/FuncoesArquivo.h"
#include "makerlink/chamados/Clients.h"
#include "makerlink/chamados/FormNewTicket.h"
#include "platform/core/Erro.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QThreadPool>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <atomic>
#include <memory>

namespace {

// Atomic because it is raised on the window's thread and lowered on a pool thread.
std::atomic<int>& carregamentosEmAndamento()
{
    static std::atomic<int> n{0};
    return n;
}

} // namespace

TFormTicketList::TFormTicketList(QWidget* aOwner, const QString& aCnpj)
    : QDialog(aOwner)
    , FCnpj(aCnpj)
{
    setObjectName(QStringLiteral("FormTicketList"));
    setWindowTitle(QStringLiteral("Tickets"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setMinimumWidth(550);
    resize(640, 420);

    auto* cabecalho = new QFrame(this);
    cabecalho->setObjectName(QStringLiteral("PnlCabecalho"));
    cabecalho->setFixedHeight(70);
    auto* titulo = new QLabel(QStringLiteral("Tickets abertos"), cabecalho);
    titulo->setObjectName(QStringLiteral("LblTitulo"));
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.5);
    titulo->setFont(f);
    BtnNewTicket = new QPushButton(QStringLiteral("Abrir uma nova solicitação"), cabecalho);
    BtnNewTicket->setObjectName(QStringLiteral("BtnNewTicket"));
    BtnNewTicket->setFlat(true);
    BtnNewTicket->setCursor(Qt::PointingHandCursor);
    BtnNewTicket->setAutoDefault(false);
    auto* h = new QHBoxLayout(cabecalho);
    h->addWidget(titulo);
    h->addStretch();
    h->addWidget(BtnNewTicket);

    ListViewTicket = new QTreeWidget(this);
    ListViewTicket->setObjectName(QStringLiteral("ListViewTicket"));
    ListViewTicket->setHeaderLabels({QStringLiteral("Protocolo"), QStringLiteral("Assunto"), QStringLiteral("Status")});
    ListViewTicket->setRootIsDecorated(false);
    ListViewTicket->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListViewTicket->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListViewTicket->setSortingEnabled(false);
    ListViewTicket->setStyleSheet(QStringLiteral("QTreeWidget::item { border-right: 1px solid #d0d0d0; border-bottom: 1px solid #d0d0d0; }"));
    ListViewTicket->header()->setSectionsClickable(false);
    // Must be off, or the last column would stretch past its 220 pixels. The subject takes what is
    // left: in a list 640 wide, about 640 - 100 - 220 = 320.
    ListViewTicket->header()->setStretchLastSection(false);
    ListViewTicket->header()->setSectionResizeMode(0, QHeaderView::Fixed);
    ListViewTicket->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    ListViewTicket->header()->setSectionResizeMode(2, QHeaderView::Fixed);
    ListViewTicket->setColumnWidth(0, 100);
    ListViewTicket->setColumnWidth(2, 220);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(cabecalho);
    v->addWidget(ListViewTicket);

    // Connected before the login, whose failure returns early: the button works in either case.
    connect(BtnNewTicket, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnNewTicketClick(); }));

    // The login, on this thread: a failure is shown and the list stays empty.
    try {
        zv::chamados::TLoggedUser usuario;
        zv::chamados::TUserClient().RequestToLogin(usuario, zv::chamados::credenciaisServico(FCnpj));
        zv::chamados::TokenAcesso() = usuario.data.token;
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("TFormTicketList.FormCreate"), zv::detalheDe(e));
        zv::mensagens().erro(zv::mensagemDe(e));
        return;
    }
    FetchTickets();
}

TFormTicketList::~TFormTicketList() = default;

int TFormTicketList::carregamentos() { return carregamentosEmAndamento().load(); }

void TFormTicketList::limpa() { ListViewTicket->clear(); }

void TFormTicketList::adiciona(const zv::chamados::TTicket& t)
{
    auto* item = new QTreeWidgetItem(ListViewTicket, {QString::number(t.cdAtend), t.assunto, zv::chamados::textoStatus(t.statusTicket)});
    // The row shows the protocol number; the ticket's id travels unseen in the first column's user
    // data.
    item->setData(0, Qt::UserRole, t.solicitacaoId);
}

void TFormTicketList::FetchTickets()
{
    limpa();
    std::unique_ptr<zv::chamados::TTicketClient> cliente;
    try {
        // Made on the calling thread and before the counter goes up, so the early return leaves no
        // load counted.
        cliente = std::make_unique<zv::chamados::TTicketClient>();
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("TFormTicketList.FetchTickets"), zv::detalheDe(e));
        return;
    }
    ++carregamentosEmAndamento();
    // The window is only reached on this thread: each row comes back as a queued call that finds
    // the window gone when it was closed meanwhile.
    QPointer<TFormTicketList> janela(this);
    // The client is held by a shared_ptr because the pool's callable must be copyable, which a
    // captured unique_ptr would prevent; it is freed with the last copy of the callable.
    QThreadPool::globalInstance()->start([janela, c = std::shared_ptr<zv::chamados::TTicketClient>(std::move(cliente))] {
        try {
            zv::chamados::TTickets tickets;
            c->RequestAllTickets(tickets);
            for (const zv::chamados::TTicket& t : tickets.data)
                QMetaObject::invokeMethod(qApp, [janela, t] {
                    // Tested and used on the window's own thread, where the window is also
                    // destroyed, so it cannot vanish between the two.
                    if (janela)
                        janela->adiciona(t);
                }, Qt::QueuedConnection);
        } catch (const std::exception&) {
            // A background refresh that fails leaves the list as it is.
        }
        // Reached after success and after a caught failure alike. Zero means that the requests are
        // over, not that the rows are shown: their calls may still wait in the event queue.
        --carregamentosEmAndamento();
    });
}

void TFormTicketList::FetchTicketsAqui()
{
    limpa();
    zv::chamados::TTickets tickets;
    zv::chamados::TTicketClient().RequestAllTickets(tickets);
    for (const zv::chamados::TTicket& t : tickets.data)
        adiciona(t);
}

TFormNewTicket* TFormTicketList::criaNovoTicket()
{
    // Capturing `this` holds because the dialog is a child of the window and cannot outlive it.
    return new TFormNewTicket(this, [this] { FetchTicketsAqui(); });
}

void TFormTicketList::BtnNewTicketClick()
{
    // Deleting the dialog here also takes it off its parent's list of children, so it is neither
    // deleted twice nor kept until the window closes.
    std::unique_ptr<TFormNewTicket> dialogo(criaNovoTicket());
    dialogo->exec();
}

#include "moc_FormTicketList.cpp"
